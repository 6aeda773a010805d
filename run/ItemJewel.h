#pragma once
// ItemJewel: a jewel of one of the seven kinds (the currency of upgrades).
// It sparkles in its kind's colour and glows; the player collects it by
// striking it or by stopping beside it. The field layer owns it.
//
// create(kind) is handed no manager: the jewel goes to FieldHost (addJewel).

#include "engine/base/Types.h"
#include "run/Item.h"

class ItemJewel : public Item {
public:
    static ItemJewel* create(int kind);
    const char* getTypeName() const override { return "ItemJewel"; }

    void objectDie(bool flag) override;

    void initColor();
    // One sparkle on the edge of the square around the jewel.
    void createEffect();
    eng::Vec2 getRandomPosition() const;

    int getJewelKind() const { return jewelKind_; }
    eng::Color3B getSparkleColor() const { return sparkleColor_; }
    static eng::Color3B sparkleColorForKind(int kind);

private:
    ItemJewel() = default;
    bool initJewel(int kind);

    int jewelKind_ = 1;
    eng::Color3B sparkleColor_;
};
