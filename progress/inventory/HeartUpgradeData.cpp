/*
 * Builds one upgrade column and keeps it in step with the store: the level is read from there, the
 * price is worked out from that level, and both go into the labels and jewel sprites.
 * Initialisation creates the button, reads the level, builds the other parts, fills them and
 * settles the button's state. A press runs the purchase, repeats the read, fill and check, and
 * then has the parent panel refresh its columns, because they all draw on the same jewels.
 */
#include "progress/inventory/HeartUpgradeData.h"

#include "core/GameNames.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/DataManager.h"
#include "progress/inventory/InventoryHeart.h"
#include "progress/inventory/InventoryView.h"
#include "progress/inventory/UpgradeShop.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/TextFit.h"

namespace {

const std::string kPictures = "inventory/inventory_heart/";
constexpr float kJewelScale = 0.8f;
constexpr float kNameMaxWidth = 320.0f;  // a column is 364 points wide
// A price starts at the column's middle and ends where the name may end.
constexpr float kAmountMaxWidth = kNameMaxWidth / 2;

struct ItemLook {
    Upgrade upgrade;
    const char* name;
    const char* icon;
};

// By InventoryHeart::Column.
const ItemLook kItems[] = {
    {Upgrade::GainHp, "GAIN H.P", "icon_heart.png"},
    {Upgrade::HorseCarriage, "HORSE CARRIAGE", "icon_horse.png"},
    {Upgrade::Wind, "WIND", "icon_wing.png"},
};

eng::Label* addText(eng::Node* parent, float size, eng::Vec2 at) {
    eng::Label* label = eng::Label::createWithTTF("", kDisplayFont, size);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// The sprite starts without a picture: the kind of jewel depends on the level, so it is known only
// once initDatas has a price.
eng::Sprite* addJewel(eng::Node* parent, eng::Vec2 at) {
    eng::Sprite* jewel = eng::Sprite::create();
    jewel->setScale(kJewelScale);
    jewel->setPosition(at);
    parent->addChild(jewel);
    return jewel;
}

}  // namespace

HeartUpgradeData* HeartUpgradeData::create(InventoryView* inventoryView, int type, int maximum) {
    return eng::initAndAutorelease(new HeartUpgradeData(), &HeartUpgradeData::initWithType,
                                   inventoryView, type, maximum);
}

bool HeartUpgradeData::initWithType(InventoryView* inventoryView, int type, int maximum) {
    store_ = InventoryView::storeFor(inventoryView);
    // The type is tested before it indexes kItems, so a value outside 0 to 2 fails the init
    // instead of reading past the table.
    if (!eng::Node::init() || type < InventoryHeart::kGainHp || type > InventoryHeart::kWind ||
        store_ == nullptr) {
        return false;
    }
    frame_ = inventoryView;
    const ItemLook& look = kItems[type];
    upgrade_ = look.upgrade;
    key_ = UpgradeRules::levelKey(upgrade_);
    iconPath_ = kPictures + look.icon;
    name_ = look.name;
    maximum_ = maximum;

    upgradeButton_ =
        MenuItemImageSound::create(kPictures + "btn_upgrade.png", kPictures + "btn_upgrade_prs.png",
                                   [this](eng::Ref*) { onUpgrade(); });
    upgradeButton_->setPosition(0.0f, 277.0f);
    eng::Menu* menu = eng::Menu::create(upgradeButton_);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    // isAtMaximum compares this level with maximum_, so it is read before the test, and the button
    // must already exist for showMaximum to change it.
    level_ = store_->selectDataTable(key_);
    if (isAtMaximum()) showMaximum();

    createObjects();
    initDatas();
    checkButtonEnabled();
    return true;
}

// Needs iconPath_ and name_ to be set, and must run before initDatas, which writes through the
// priceView_ pointers stored here.
void HeartUpgradeData::createObjects() {
    priceView_.level = addText(this, 66.0f, {0.0f, 943.0f});
    eng::Sprite* icon = eng::Sprite::create(iconPath_);
    icon->setPosition(0.0f, 825.0f);
    addChild(icon);
    eng::Label* name = addText(this, 72.0f, {0.0f, 698.0f});
    name->setString(name_);
    // "HORSE CARRIAGE" is wider than its column at its size: it shrinks to fit.
    TextFit::shrinkToWidth(name, kNameMaxWidth);
    priceView_.jewelA = addJewel(this, {-52.0f, 570.0f});
    priceView_.amountA = addText(this, 79.2f, {0.0f, 580.0f});
    // Anchored at its left edge, the amount grows rightwards from x 0, away from the jewel centred
    // at x -52.
    priceView_.amountA->setAnchorPoint({0.0f, 0.5f});
    priceView_.jewelB = addJewel(this, {-52.0f, 442.0f});
    priceView_.amountB = addText(this, 79.2f, {0.0f, 449.0f});
    priceView_.amountB->setAnchorPoint({0.0f, 0.5f});
}

// At its maximum an item still shows the price its next level would have.
void HeartUpgradeData::initDatas() {
    // The level is read back rather than counted up, so the column shows what the store holds
    // whether or not a purchase went through.
    level_ = store_->selectDataTable(key_);
    price_ = UpgradeRules::priceFor(upgrade_, level_);
    priceView_.show(level_, price_, "x ");
    for (eng::Label* amount : {priceView_.amountA, priceView_.amountB}) {
        TextFit::shrinkToWidth(amount, kAmountMaxWidth);
    }
}

// Short of jewels, the button shows its pressed picture and stays disabled;
// at the maximum it keeps the "max" picture.
void HeartUpgradeData::checkButtonEnabled() {
    // This method only disables. An affordable price leaves the button as it was, so an item at
    // its maximum stays disabled by showMaximum even when the jewels would cover another level.
    if (frame_ != nullptr && frame_->checkData(price_.list())) return;
    upgradeButton_->setEnabled(false);
    if (!isAtMaximum()) upgradeButton_->setNormalImage(kPictures + "btn_upgrade_prs.png");
}

void HeartUpgradeData::showMaximum() {
    upgradeButton_->setEnabled(false);
    upgradeButton_->setNormalImage(kPictures + "img_max.png");
}

// The frame's jewels are refreshed before checkButtonEnabled asks the frame about the new price,
// and initDatas renews the level that isAtMaximum tests. With a maximum of 20, the "max" picture
// appears as soon as the level read back is 20.
void HeartUpgradeData::onUpgrade() {
    const bool bought = UpgradeShop::buy(*store_, upgrade_) == PurchaseResult::Bought;
    if (bought && frame_ != nullptr) frame_->refreshJawelData();
    initDatas();
    checkButtonEnabled();
    if (!bought) return;
    if (isAtMaximum()) showMaximum();
    // The jewels spent here may leave another column short. Under any other kind of parent the
    // cast gives null and only this column is updated.
    if (auto* panel = dynamic_cast<InventoryHeart*>(getParent())) panel->refreshColumns();
}
