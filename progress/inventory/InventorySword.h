#pragma once
// InventorySword: the SWORD tab's panel. It shows the treasure boxes and
// keys held, a button that uses one key on one box, a free-key button that
// plays a rewarded video for three keys while the player holds none, and
// the way into the sword collection (InventoryCollection).
//
// Its two shows cannot be interrupted: counting in the keys of a video
// (one every 0.8 s) and opening a box (the key flies to the box, the box
// opens, a white flash grows, and at 2.75 s the prize, RandomBoxItemView,
// appears). While one runs, a touch-cancel node takes every touch and the
// frame is locked, so neither a touch outside the panel nor the back key
// closes it. The key and the box leave the store only with the prize, in
// one transaction, so stopping the game during the show loses nothing.
//
// The inventory frame creates it for the SWORD tab and places it in its
// panel holder. The white flash and the collection are children of the
// game scene (above the frame); the panel removes them when it leaves.
//
// It takes the store from its frame; create() has no room for the sound manager
// and the game scene the flash and the collection go on: those come from HudHost,
// as does the store for the keys of a video that ends after the panel is gone.

#include <memory>

#include "engine/scene/Node.h"

namespace eng {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace eng
class DataManager;
class InventoryCollection;
class InventoryView;
class RandomBoxItemView;

class InventorySword : public eng::Node {
public:
    static constexpr int kKeysFromVideo = 3;
    static constexpr float kKeyCountInterval = 0.8f;
    static constexpr float kReadyAfterCount = 0.5f;  // the use-key button, after the last key
    // The opening show, in seconds from the press.
    static constexpr float kBoxSoundAt = 0.5f;
    static constexpr float kBoxAnimationAt = 2.0f;
    static constexpr float kOpenEffectAt = 2.25f;
    static constexpr float kBoxOpenSoundAt = 2.3f;
    static constexpr float kFlashGrowSeconds = 0.5f;  // the prize comes at 2.75 s
    static constexpr float kEndSoundAfterEffect = 1.0f;
    // In the panel: the prize, the layer that waits for the touch that ends
    // it, and the touch cancel above both.
    static constexpr int kPrizeDepth = 900;
    static constexpr int kEndLayerDepth = 998;
    static constexpr int kTouchCancelDepth = 999;
    static constexpr int kEndLayerRemoveTag = 111;
    static constexpr const char* kEndLayerName = "use key end";
    // In the game scene.
    static constexpr int kFlashDepth = 100;
    static constexpr int kCollectionDepth = 1000;
    static constexpr float kCollectionUnlockAfter = 1.0f;
    static constexpr uint8_t kNoKeyOpacity = 76;

    static InventorySword* create(InventoryView* inventoryView);
    const char* getTypeName() const override { return "InventorySword"; }
    // The frame's store, which the collection opened from this panel uses.
    DataManager* store() const { return store_; }

    // Button states: use-key only with a key and a box, free-key only without a key.
    void checkUseKey();
    // The key count shows while a key is stored.
    void checkKeyLabel();
    void addKeyAction();  // the key icon shakes
    void onUseKey();
    void onAd();
    void onCollection();
    void createRandomItem();
    void createUseKeyEndLayer();
    void endUseKey();
    void createTouchCancel();
    void removeTouchCancel();

    void onExit() override;

    // --- state, for the frame and tests --------------------------------------------------
    eng::MenuItemImage* getUseKeyButton() const { return useKeyButton_; }
    eng::MenuItemImage* getFreeKeyButton() const { return freeKeyButton_; }
    eng::MenuItemImage* getCollectionButton() const { return collectionButton_; }
    eng::Sprite* getKeyIcon() const { return keyIcon_; }
    eng::Sprite* getBoxIcon() const { return boxIcon_; }
    eng::Sprite* getFreeKeyHint() const { return freeKeyHint_; }
    eng::Label* getKeyLabel() const { return keyLabel_; }
    eng::Label* getBoxLabel() const { return boxLabel_; }
    RandomBoxItemView* getPrizeView() const { return prizeView_; }
    eng::Sprite* getFlash() const { return flash_; }
    InventoryCollection* getCollection() const { return collection_; }
    bool hasTouchCancel() const { return touchCancel_ != nullptr; }

protected:
    InventorySword() = default;
    bool initWithFrame(InventoryView* inventoryView);

private:
    void buildTexts();
    void buildIcons();
    void buildButtons();
    void readCounts();
    // A watched video: the keys are counted in on this panel when it is up,
    // else stored at once (the player watched for them).
    bool takeVideoKeys();
    static void storeVideoKeys();
    void countInVideoKeys();
    void addOneKey();
    void playOpenEffect();
    void onCollectionClosed();
    void playSound(const char* name) const;

    InventoryView* frame_ = nullptr;  // the frame that shows this panel; it outlives it
    DataManager* store_ = nullptr;
    eng::MenuItemImage* useKeyButton_ = nullptr;
    eng::MenuItemImage* freeKeyButton_ = nullptr;
    eng::MenuItemImage* collectionButton_ = nullptr;
    eng::Sprite* keyIcon_ = nullptr;
    eng::Sprite* boxIcon_ = nullptr;
    eng::Sprite* freeKeyHint_ = nullptr;  // a child of the free-key button
    eng::Label* boxLabel_ = nullptr;
    eng::Label* keyLabel_ = nullptr;
    RandomBoxItemView* prizeView_ = nullptr;     // a child while a prize is shown
    eng::Node* touchCancel_ = nullptr;           // a child while a show runs
    eng::Sprite* flash_ = nullptr;               // in the game scene during the show
    InventoryCollection* collection_ = nullptr;  // in the game scene while open
    int boxCount_ = 0;
    int keyCount_ = 0;
    int shownKeys_ = 0;  // counts up while the keys of a video come in
    bool videoKeysPending_ = false;
    // What a reward that arrives after the panel has gone finds empty.
    std::shared_ptr<InventorySword*> videoHandle_ = std::make_shared<InventorySword*>(this);
};
