#pragma once
// RandomBoxItemView: the prize of an opened treasure box, shown over the
// sword panel under a dark veil: a sword with its rank, or a handful of
// jewels of one kind, with bursts of coloured particles every 0.3 s.
//
// Building it opens the box: the prize is drawn (BoxPrize) and one key,
// one box and the prize go into the store in one transaction, so a box is
// never opened without its prize nor a prize given twice. When the store
// cannot take them, nothing is built. The sword panel creates it when the
// opening show reaches the prize and removes it at the player's touch.
//
// It takes the store from its frame, or from HudHost when made without one
// (the crash driver).

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "progress/BoxPrize.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class DataManager;
class InventoryView;

class RandomBoxItemView : public eng::Node {
public:
    static constexpr float kWidth = eng::kDesignSize.width;
    static constexpr float kHeight = 1366.0f;  // the sword panel's
    static constexpr int kPrizeDepth = 111;
    static constexpr float kEffectInterval = 0.3f;

    // Null when there is no store or it could not open the box.
    static RandomBoxItemView* create(InventoryView* inventoryView);
    const char* getTypeName() const override { return "RandomBoxItemView"; }

    // Draw, store and show; false when the store refused the opening.
    bool createSword();
    bool createJewel();
    void createEffect();

    // --- what was given, for the panel and tests --------------------------------------
    const BoxPrize& getPrize() const { return prize_; }
    eng::Sprite* getPrizePicture() const { return picture_; }
    eng::Label* getPrizeText() const { return text_; }  // "+ amount", or the rank name

protected:
    RandomBoxItemView() = default;
    bool initWithFrame(InventoryView* inventoryView);

private:
    void showSword();
    void showJewels();

    InventoryView* frame_ = nullptr;  // the frame of the panel that shows this; it outlives it
    DataManager* store_ = nullptr;
    BoxPrize prize_;
    eng::Sprite* picture_ = nullptr;  // children of this view
    eng::Label* text_ = nullptr;
};
