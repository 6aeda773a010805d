/*
 * Builds the popup that sells the next level of one stat, and slides it away once it is dismissed.
 * initWithType turns the type into an Upgrade, builds the children, hooks up input and then places
 * the parts through one of two layouts. initData reads level_ and price_ from the store and
 * checkButtonEnabled judges them, so they run in that order, at creation and again after a press
 * of the button. Closing goes through endPopup, which tells the panel at once but hands the back
 * key over after the slide; onExit covers a popup removed earlier.
 */
#include "progress/inventory/InventoryPopup.h"

#include <string>
#include <utility>

#include "core/GameNames.h"
#include "core/HudHost.h"
#include "core/RunScene.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/DataManager.h"
#include "progress/inventory/InventoryStat.h"
#include "progress/inventory/InventoryView.h"
#include "progress/inventory/UpgradeShop.h"
#include "run/Player.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/TextFit.h"

namespace {

constexpr float kTextSize = 79.2f;
constexpr float kJewelScale = 0.8f;
const std::string kPictures = "inventory/inventory_stat/";

struct StatLook {
    const char* title;
    const char* icon;
};

// By popup type.
const StatLook kStats[] = {
    {"ARMOR", "btn_armor.png"},
    {"DAMAGE", "btn_power.png"},
    {"STRAIGHT", "icon_skillupgrade_straight.png"},
    {"SHIELD", "icon_skillupgarde_shield.png"},
    {"SMASH", "icon_skillupgrade_attack.png"},
};
// Parallel to kStats: the popup type indexes both tables, so their orders must stay the same and
// match InventoryStat::Type.
constexpr Upgrade kUpgradeOfType[] = {Upgrade::Armor, Upgrade::Damage, Upgrade::Straight,
                                      Upgrade::Shield, Upgrade::Smash};

bool isSkill(int type) {
    return type >= InventoryStat::kStraight;
}

}  // namespace

// Where the parts of a popup stand, in its own space, and where it enters.
struct InventoryPopup::Layout {
    eng::Vec2 icon, title, level, jewelA, amountA, jewelB, amountB, button, start;
    // How far left of the window's right edge the popup comes to rest; the panel reads it when it
    // runs the slide in.
    float slideDistance;
};

InventoryPopup* InventoryPopup::create(int type, CloseCallback onClose,
                                       InventoryView* inventoryView) {
    return eng::initAndAutorelease(new InventoryPopup(), &InventoryPopup::initWithType, type,
                                   std::move(onClose), inventoryView);
}

bool InventoryPopup::initWithType(int type, CloseCallback onClose, InventoryView* inventoryView) {
    store_ = InventoryView::storeFor(inventoryView);
    // The range test has to pass before type indexes kUpgradeOfType and kStats. A failure returns
    // here, before input or the back key has been taken, so there is nothing to undo.
    if (!eng::Node::init() || type < InventoryStat::kArmor || type > InventoryStat::kSmash ||
        store_ == nullptr) {
        return false;
    }
    type_ = type;
    upgrade_ = kUpgradeOfType[type];
    onClose_ = std::move(onClose);
    frame_ = inventoryView;
    buildContents();
    installInput();
    scheduleOnce([this](float) { touchClosable_ = true; }, kTouchCloseAfter, "touch");
    checkButtonEnabled();
    takeBackKey();
    if (isSkill(type)) {
        initSetting2();
    } else {
        initSetting1();
    }
    return true;
}

// --- building -------------------------------------------------------------------------------

void InventoryPopup::buildContents() {
    background_ = eng::Sprite::create(
        kPictures + (isSkill(type_) ? "img_skillupgrade_bg.png" : "img_smallbox.png"));
    background_->setAnchorPoint({0.0f, 0.0f});
    addChild(background_);
    setContentSize(background_->getContentSize());

    icon_ = eng::Sprite::create(kPictures + kStats[type_].icon);
    addChild(icon_);
    // Anchored at the middle of the left edge, so a label's x is where its text starts and a
    // longer text grows to the right; fitAmounts counts on that.
    auto text = [this](const std::string& content) {
        eng::Label* label = eng::Label::createWithTTF(content, kDisplayFont, kTextSize);
        label->setAnchorPoint({0.0f, 0.5f});
        addChild(label);
        return label;
    };
    auto jewel = [this] {
        eng::Sprite* sprite = eng::Sprite::create();
        sprite->setScale(kJewelScale);
        addChild(sprite);
        return sprite;
    };
    title_ = text(kStats[type_].title);
    priceView_.level = text("");
    priceView_.jewelA = jewel();
    priceView_.amountA = text("");
    priceView_.jewelB = jewel();
    priceView_.amountB = text("");
    // The button does not exist yet, so initData must not touch it. The amounts have no layout
    // position either; applyLayout fits them again once they do.
    initData();

    upgradeButton_ =
        MenuItemImageSound::create(kPictures + "btn_upgrade.png", kPictures + "btn_upgrade_prs.png",
                                   [this](eng::Ref*) { onUpgrade(); });
    eng::Menu* menu = eng::Menu::create(upgradeButton_);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
}

// Both jewels share one row at y 340, with each amount 52 points right of its jewel: 140 and 192,
// then 378 and 430.
void InventoryPopup::initSetting1() {
    applyLayout({{164, 514},
                 {298, 550},
                 {298, 482},
                 {140, 340},
                 {192, 340},
                 {378, 340},
                 {430, 340},
                 {310, 165},
                 {kOutX, 697},
                 688.0f});
}

void InventoryPopup::initSetting2() {
    applyLayout({{177, 346},
                 {295, 382},
                 {295, 304},
                 {648, 339},
                 {708, 352},
                 {648, 168},
                 {708, 164},
                 {315, 150},
                 {kOutX, 145},
                 972.0f});
}

void InventoryPopup::applyLayout(const Layout& layout) {
    icon_->setPosition(layout.icon);
    title_->setPosition(layout.title);
    priceView_.level->setPosition(layout.level);
    priceView_.jewelA->setPosition(layout.jewelA);
    priceView_.amountA->setPosition(layout.amountA);
    priceView_.jewelB->setPosition(layout.jewelB);
    priceView_.amountB->setPosition(layout.amountB);
    upgradeButton_->setPosition(layout.button);
    setPosition(layout.start);
    slideDistance_ = layout.slideDistance;
    fitAmounts();
}

// A price of six digits and more is wider than the room right of its jewel:
// it shrinks to end inside the popup's picture.
void InventoryPopup::fitAmounts() {
    constexpr float kEdgeMargin = 20.0f;
    // With a picture 700 points wide, right is 680, and an amount that starts at 430 gets 250
    // points.
    const float right = background_->getContentSize().width - kEdgeMargin;
    for (eng::Label* amount : {priceView_.amountA, priceView_.amountB}) {
        TextFit::shrinkToWidth(amount, right - amount->getPositionX());
    }
}

// --- the price --------------------------------------------------------------------------------

void InventoryPopup::initData() {
    level_ = store_->selectDataTable(UpgradeRules::levelKey(upgrade_));
    price_ = UpgradeRules::priceFor(upgrade_, level_);
    // The stored level sets the price as it is; the number shown is first clamped to what a run
    // would use.
    priceView_.show(Player::clampStoredLevel(level_), price_, "x");
    fitAmounts();
}

// Short of jewels, or at the level a run uses at most, the button shows its
// pressed picture and stays disabled; a new popup starts enabled again.
void InventoryPopup::checkButtonEnabled() {
    const bool buyable = level_ < UpgradeRules::highestLevel(upgrade_);
    if (buyable && frame_ != nullptr && frame_->checkData(price_.list())) return;
    upgradeButton_->setEnabled(false);
    upgradeButton_->setNormalImage(kPictures + "btn_upgrade_prs.png");
}

// The price and the button are worked out again whatever buy answers, so after a sale the popup
// shows the price of the level after the new one, and after a refusal what the store holds now.
void InventoryPopup::onUpgrade() {
    if (UpgradeShop::buy(*store_, upgrade_) == PurchaseResult::Bought) {
        if (frame_ != nullptr) frame_->refreshJawelData();
        // The popup is a child of the panel, so its parent is the panel to refresh; under any
        // other parent this step is skipped.
        if (auto* panel = dynamic_cast<InventoryStat*>(getParent())) panel->refreshCharacter();
    }
    initData();
    checkButtonEnabled();
}

// --- input --------------------------------------------------------------------------------------

void InventoryPopup::installInput() {
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->setModal(true);  // and the keys behind it are held back
    touchListener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        // The background stands at the popup's origin, so its bounding box is in popup space and
        // the test holds while the popup is still sliding.
        const eng::Vec2 at = convertToNodeSpace(touch->getLocation());
        if (touchClosable_ && !background_->getBoundingBox().containsPoint(at)) endPopup();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);

    // On the desktop the steering keys also arrive here; only the back key closes.
    keyListener_ = eng::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        // Unlike a touch, the back key does not wait for touchClosable_.
        if (key == eng::KeyCode::BACK) endPopup();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void InventoryPopup::removeInput() {
    if (touchListener_ != nullptr) getEventDispatcher()->removeEventListener(touchListener_);
    if (keyListener_ != nullptr) getEventDispatcher()->removeEventListener(keyListener_);
    touchListener_ = nullptr;
    keyListener_ = nullptr;
}

void InventoryPopup::takeBackKey() {
    if (RunScene* scene = HudHost::getInstance()->getRunScene()) {
        scene->removeKey();
        holdsBackKey_ = true;
    }
}

void InventoryPopup::giveBackKey() {
    if (!holdsBackKey_) return;
    // Dropped before the key goes back, so of the two callers, the end of the slide and onExit,
    // the second does nothing.
    holdsBackKey_ = false;
    RunScene* scene = HudHost::getInstance()->getRunScene();
    if (scene != nullptr && scene->isRunning()) scene->initKey();
}

// --- closing ------------------------------------------------------------------------------------

void InventoryPopup::endPopup() {
    // A second close would run the callback twice and restart the slide.
    if (closing_) return;
    closing_ = true;
    removeInput();
    // The back key can close the popup while its slide in is still running; left alone, that move
    // would pull against the one out.
    stopAllActions();
    runAction(eng::Sequence::create({eng::EaseExponentialOut::create(eng::MoveTo::create(
                                         kSlideSeconds, {kOutX, getPositionY()})),
                                     eng::CallFunc::create([this] { giveBackKey(); }),
                                     eng::RemoveSelf::create()}));
    // Called when the slide out has just begun, so the panel can be used again before the popup is
    // gone. The popup removes itself when the slide ends.
    if (onClose_) onClose_();
}

// A popup that leaves with its panel before it has slid out still gives the
// back key back to the scene.
void InventoryPopup::onExit() {
    giveBackKey();
    eng::Node::onExit();
}
