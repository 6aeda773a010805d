/*
 * Puts a heading and three upgrade columns on a background picture. Each column is created with
 * its own number and the highest level the rules allow for its upgrade. The panel keeps a pointer
 * to each, so that a purchase in one can make all three test their buttons again.
 */
#include "progress/inventory/InventoryHeart.h"

#include "core/GameNames.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "progress/UpgradeRules.h"
#include "progress/inventory/HeartUpgradeData.h"

namespace {

constexpr float kSideColumnX = 257.0f;  // GAIN H.P; WIND mirrors it from the right
constexpr float kHeadingSize = 98.0f;
const eng::Vec2 kHeadingAt{621.0f, 1056.0f};
const eng::Color3B kHeadingColour{240, 238, 188};
// Indexed by Column, so the order must match that enum: column 1 is kHorseCarriage and takes its
// maximum level from Upgrade::HorseCarriage.
constexpr Upgrade kUpgradeOfColumn[] = {Upgrade::GainHp, Upgrade::HorseCarriage, Upgrade::Wind};

}  // namespace

InventoryHeart* InventoryHeart::create(InventoryView* inventoryView) {
    return eng::initAndAutorelease(new InventoryHeart(), &InventoryHeart::initWithFrame,
                                   inventoryView);
}

bool InventoryHeart::initWithFrame(InventoryView* inventoryView) {
    if (!eng::Node::init()) return false;
    eng::Sprite* background = eng::Sprite::create("inventory/inventory_heart/img_items_bg.png");
    background->setAnchorPoint({0.0f, 0.0f});
    addChild(background);
    setContentSize(background->getContentSize());

    eng::Label* heading = eng::Label::createWithTTF("ITEMS", kDisplayFont, kHeadingSize);
    heading->setPosition(kHeadingAt);
    heading->setColor(kHeadingColour);
    addChild(heading);

    const float width = eng::Director::getInstance()->getWinSize().width;
    // On a window 1242 wide the columns stand at 257, 621 and 985.
    const float xs[] = {kSideColumnX, width / 2.0f, width - kSideColumnX};
    for (int column = kGainHp; column <= kWind; ++column) {
        HeartUpgradeData* data = HeartUpgradeData::create(
            inventoryView, column, UpgradeRules::maximumLevel(kUpgradeOfColumn[column]));
        // One missing column fails the whole panel, so after a successful init columns_ holds no
        // null and refreshColumns can call every entry unchecked.
        if (data == nullptr) return false;
        data->setPosition(xs[column], 0.0f);
        addChild(data);
        columns_[column] = data;
    }
    return true;
}

void InventoryHeart::refreshColumns() {
    for (HeartUpgradeData* column : columns_) column->checkButtonEnabled();
}
