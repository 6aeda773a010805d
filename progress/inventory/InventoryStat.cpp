/*
 * Draws the stat panel from the levels in the store and runs its exchange with the upgrade popup.
 * Creation builds pictures, buttons and value labels in that order, then starts the glows and
 * fills in the values. A press on a button stops the glows, dims the panel and slides a popup in;
 * a purchase in the popup calls back into refreshCharacter, and its closing into onPopupClosed,
 * which restores the panel. The tables at the top are indexed by popup type, value or glow state,
 * so their rows must follow the enums in the header.
 */
#include "progress/inventory/InventoryStat.h"

#include <cstdio>
#include <string>

#include "core/GameNames.h"
#include "core/HudHost.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/DataManager.h"
#include "progress/UpgradeRules.h"
#include "progress/inventory/InventoryPopup.h"
#include "progress/inventory/InventoryView.h"
#include "run/Player.h"
#include "screens/kit/DoubleLabel.h"
#include "screens/kit/MenuItemImageSound.h"

namespace {

const std::string kPictures = "inventory/inventory_stat/";
const eng::Vec2 kCharacterAt{681.0f, 955.0f};
const eng::Vec2 kSwordOffset{35.0f, 190.0f};  // the sword hangs at the character's left hand
constexpr float kSwordScale = 1.2f;
constexpr float kLevelTextSize = 72.0f;
constexpr float kLevelTextGap = 50.0f;  // between a button's edge and its level text
const eng::Color3B kTitleColour{198, 183, 121};
const eng::Color3B kValueColour{191, 191, 191};
const eng::Color3B kHintTint{252, 234, 129};
// Half of a pulse: the glow goes to white and back to the tint in one second.
constexpr float kHintHalfCycle = 0.5f;

struct ButtonLook {
    const char* name;  // "btn_" + name + ".png" and its "_prs" twin
    float x;           // < 0: measured from the right edge
    float y;
    bool levelBelow;
};

// By popup type: ARMOR, DAMAGE, STRAIGHT, SHIELD, SMASH.
constexpr ButtonLook kButtons[] = {
    {"armor", 988.0f, 1032.0f, true},    {"power", 255.0f, 967.0f, false},
    {"straight", 262.0f, 347.0f, false}, {"powerarmor", 621.0f, 347.0f, false},
    {"attack", -262.0f, 347.0f, false},
};

struct ValueLook {
    const char* title;
    int size;
    float x;  // < 0: measured from the right edge
    float y;
    bool leftAligned;
    float room;  // the widest it may show: its box's width
};

// The values box of the background runs from x 100 to 620: a left-aligned
// value at 152 has room up to 20 points short of its right edge. A skill's
// value has its third of the shelf (60 to 1182), 20 points clear each side.
constexpr float kValuesRoom = 620.0f - 20.0f - 152.0f;
// A third of the shelf is 374 points, and 40 less makes 334; kValuesRoom comes to 448.
constexpr float kSkillRoom = (1182.0f - 60.0f) / 3.0f - 40.0f;

// By InventoryStat::Value.
constexpr ValueLook kValues[] = {
    {"Damage", 48, 152.0f, 1295.0f, true, kValuesRoom},
    {"HP", 48, 152.0f, 1254.0f, true, kValuesRoom},
    {"Sword damage", 40, 152.0f, 1206.0f, true, kValuesRoom},
    {"Damage", 48, 262.0f, 230.0f, false, kSkillRoom},
    {"Shield", 48, 621.0f, 230.0f, false, kSkillRoom},
    {"Damage", 48, -262.0f, 230.0f, false, kSkillRoom},
};

// Upgrade by popup type, and popup type by glow state.
constexpr Upgrade kUpgradeOfType[] = {Upgrade::Armor, Upgrade::Damage, Upgrade::Straight,
                                      Upgrade::Shield, Upgrade::Smash};
// Differs from the type order in the first two rows alone: state 0 is DAMAGE, type 1, and state 1
// is ARMOR, type 0.
constexpr int kTypeOfState[] = {InventoryStat::kDamage, InventoryStat::kArmor,
                                InventoryStat::kStraight, InventoryStat::kShield,
                                InventoryStat::kSmash};

// With a width of 1200, an x of -262 becomes 938, while 255 stays as it is.
float fromEdge(float x, float width) {
    return x < 0.0f ? width + x : x;
}

std::string bigCharacterPicture(int armorLevel) {
    return kPictures + "img_bigcharacter" + std::to_string(Player::lookForArmor(armorLevel)) +
           ".png";
}

// A bonus such as 5 or 12.5, without trailing zeros.
std::string plainNumber(float value) {
    char text[32];
    // %g keeps six significant digits, so 12.50 comes out as 12.5, and its longest result fits
    // easily in the 32 characters.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

InventoryStat* InventoryStat::create(InventoryView* inventoryView) {
    return eng::initAndAutorelease(new InventoryStat(), &InventoryStat::initWithFrame,
                                   inventoryView);
}

bool InventoryStat::initWithFrame(InventoryView* inventoryView) {
    if (!eng::Node::init() || inventoryView == nullptr) return false;
    frame_ = inventoryView;
    store_ = inventoryView->store();
    if (store_ == nullptr) return false;
    // buildPictures comes first because it assigns dimmable_, to which the other two append. The
    // glows need the buttons and the values need their labels, so both follow the building.
    buildPictures();
    buildButtons();
    buildValueLabels();
    checkUpgradeState();
    refreshDamageDatas();
    return true;
}

// The level a run uses: one edited far past play shows as the run holds it.
int InventoryStat::storedLevel(const char* key) const {
    return Player::clampStoredLevel(store_->selectDataTable(key));
}

int InventoryStat::selectedSword() const {
    return store_->selectDataTable(DataManager::kSelectedSwordKey);
}

// --- building -------------------------------------------------------------------------------

void InventoryStat::buildPictures() {
    eng::Sprite* background = eng::Sprite::create(kPictures + "img_stat_bg.png");
    background->setAnchorPoint({0.0f, 0.0f});
    addChild(background);
    setContentSize(background->getContentSize());

    character_ = eng::Sprite::create(
        bigCharacterPicture(storedLevel(UpgradeRules::levelKey(Upgrade::Armor))));
    character_->setPosition(kCharacterAt);
    addChild(character_);

    sword_ = eng::Sprite::create(Player::swordPictureFor(selectedSword()));
    sword_->setScale(kSwordScale);
    // The picture's lower right corner is the point that is placed: 681 - 35 = 646 across and 955
    // - 190 = 765 up.
    sword_->setAnchorPoint({1.0f, 0.0f});
    sword_->setPosition(kCharacterAt - kSwordOffset);
    addChild(sword_);
    dimmable_ = {character_, sword_};
}

void InventoryStat::buildButtons() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    std::vector<eng::MenuItem*> items;
    // One type value picks the look, the slot in buttons_ and the popup to open; the callback
    // captures its own copy, as the loop changes type.
    for (int type = kArmor; type <= kSmash; ++type) {
        const ButtonLook& look = kButtons[type];
        const std::string stem = kPictures + "btn_" + look.name;
        auto* button = MenuItemImageSound::create(
            stem + ".png", stem + "_prs.png", [this, type](eng::Ref*) { onButtonSelect(type); });
        button->setPosition(fromEdge(look.x, width), look.y);
        buttons_[type] = button;
        items.push_back(button);
        dimmable_.push_back(button);
    }
    menu_ = eng::Menu::createWithArray(items);
    menu_->setPosition(0.0f, 0.0f);
    addChild(menu_);
    buildLevelTexts();
}

void InventoryStat::buildLevelTexts() {
    for (int type = kArmor; type <= kSmash; ++type) {
        initLevelText(type, buttons_[type], kButtons[type].levelBelow);
    }
}

void InventoryStat::initLevelText(int type, eng::MenuItemImage* button, bool below) {
    const int level = storedLevel(UpgradeRules::levelKey(kUpgradeOfType[type]));
    eng::Label* text =
        eng::Label::createWithTTF("Lv." + std::to_string(level), kDisplayFont, kLevelTextSize);
    const eng::Size size = button->getContentSize();
    // Positions are in the button's space, whose origin is its lower left corner. For a button 120
    // high the text sits at y -50 below it or at 170 above it.
    text->setPosition(size.width / 2.0f, below ? -kLevelTextGap : size.height + kLevelTextGap);
    button->addChild(text);
    // Overwrites the slot without removing an older text, so onPopupClosed takes the old ones away
    // before it builds anew.
    levelTexts_[type] = text;
}

void InventoryStat::buildValueLabels() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    for (int value = 0; value < kValueCount; ++value) {
        const ValueLook& look = kValues[value];
        DoubleLabel* label = DoubleLabel::create(look.title, "", kDisplayFont, look.size);
        label->first->setColor(kTitleColour);
        label->second->setColor(kValueColour);
        if (look.leftAligned) label->setAnchorPoint({0.0f, 0.5f});
        label->setMaxWidth(look.room);
        label->setPosition(fromEdge(look.x, width), look.y);
        addChild(label);
        values_[value] = label;
        dimmable_.push_back(label);
    }
}

// --- values -------------------------------------------------------------------------------------

void InventoryStat::refreshData(DoubleLabel* label, const std::function<int(int)>& valueFunction,
                                int level, const std::string& title) {
    label->setString(title, std::to_string(valueFunction(level)));
}

void InventoryStat::refreshDamageDatas() {
    const int damageLevel = storedLevel(UpgradeRules::levelKey(Upgrade::Damage));
    const int straight = storedLevel(UpgradeRules::levelKey(Upgrade::Straight));
    const int shield = storedLevel(UpgradeRules::levelKey(Upgrade::Shield));
    const int smash = storedLevel(UpgradeRules::levelKey(Upgrade::Smash));
    // The base for STRAIGHT and SMASH too, so a DAMAGE upgrade also changes those two values.
    const int damage = Player::damageForLevel(damageLevel);

    refreshData(values_[kDamageValue], Player::damageForLevel, damageLevel,
                kValues[kDamageValue].title);
    refreshData(values_[kHealthValue], Player::maxHealthForArmor,
                storedLevel(UpgradeRules::levelKey(Upgrade::Armor)), kValues[kHealthValue].title);
    const float bonus = DataManager::getSwordDamageBonus(selectedSword());
    // The bonus can have a fraction, which refreshData's whole numbers would cut off, so its text
    // is written directly.
    values_[kSwordValue]->setString(kValues[kSwordValue].title, plainNumber(bonus) + "%");
    refreshData(
        values_[kStraightValue],
        [damage](int level) { return Player::straightDamageFor(damage, level); }, straight,
        kValues[kStraightValue].title);
    refreshData(values_[kShieldValue], UpgradeRules::shownShield, shield,
                kValues[kShieldValue].title);
    refreshData(
        values_[kSmashValue], [damage](int level) { return Player::smashDamageFor(damage, level); },
        smash, kValues[kSmashValue].title);

    // A skill's value shows once the skill is learned.
    values_[kStraightValue]->setVisible(straight != 0);
    values_[kShieldValue]->setVisible(shield != 0);
    values_[kSmashValue]->setVisible(smash != 0);
}

// The popup calls this after a purchase. The Lv. texts on the buttons are left as they are until
// the popup closes.
void InventoryStat::refreshCharacter() {
    character_->setTexture(
        bigCharacterPicture(storedLevel(UpgradeRules::levelKey(Upgrade::Armor))));
    if (Player* player = HudHost::getInstance()->getPlayer()) player->refreshTexture();
    refreshDamageDatas();
}

// --- button hints
// -----------------------------------------------------------------------------------

void InventoryStat::checkUpgradeState() {
    // Starts glows but stops none: a button that already glows would get a second endless action.
    // It is called at creation and once a popup closes, when resetGlow has already stilled the
    // buttons.
    for (int state = kDamageState; state <= kSmashState; ++state) {
        const Upgrade upgrade = kUpgradeOfType[kTypeOfState[state]];
        const int level = storedLevel(UpgradeRules::levelKey(upgrade));
        if (frame_->checkData(UpgradeRules::priceFor(upgrade, level).list())) {
            onUpgradeState(state);
        }
    }
}

void InventoryStat::onUpgradeState(int state) {
    // The first half goes to white, so a button that is already white stays so for half a second
    // before the tint rises.
    buttons_[kTypeOfState[state]]->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::TintTo::create(kHintHalfCycle, 255, 255, 255),
         eng::TintTo::create(kHintHalfCycle, kHintTint.r, kHintTint.g, kHintTint.b)})));
}

void InventoryStat::resetGlow() {
    for (eng::MenuItemImage* button : buttons_) {
        button->stopAllActions();
        // Stopping leaves the tint wherever the pulse was, so the colour is put back by hand.
        button->setColor({255, 255, 255});
    }
}

// --- the popup ----------------------------------------------------------------------------------

void InventoryStat::setDimmed(bool dimmed) {
    // The popup is not in dimmable_, so it keeps its own opacity.
    for (eng::Node* element : dimmable_) element->setOpacity(dimmed ? kDimmed : 255);
}

void InventoryStat::onButtonSelect(int type) {
    // popup_ is set from the opening until the popup starts to leave, which makes it the mark of
    // an open popup.
    if (popup_ != nullptr) return;
    InventoryPopup* popup = InventoryPopup::create(
        type, [this] { onPopupClosed(); }, frame_);
    // Nothing has been changed up to here, so a failed creation leaves the panel as it was.
    if (popup == nullptr) return;
    resetGlow();
    setDimmed(true);
    menu_->setEnabled(false);
    popup_ = popup;
    addChild(popup);
    const float width = eng::Director::getInstance()->getWinSize().width;
    // In a window 1200 wide a small box with its 688 points stops at x 512; y stays as the popup's
    // layout set it.
    popup->runAction(eng::EaseExponentialOut::create(eng::MoveTo::create(
        kPopupSlideSeconds, {width - popup->getSlideDistance(), popup->getPositionY()})));
}

// The popup has started to leave: the panel comes back with its levels as stored now.
void InventoryStat::onPopupClosed() {
    // The popup is still a child and still sliding out, and removes itself. Forgetting it here
    // lets the next button press open another.
    popup_ = nullptr;
    setDimmed(false);
    menu_->setEnabled(true);
    for (eng::Label*& text : levelTexts_) {
        text->removeFromParent();
        text = nullptr;
    }
    buildLevelTexts();
    // Resumes the glows that resetGlow stopped on opening, now judged by the levels as they stand
    // after any purchase.
    checkUpgradeState();
}
