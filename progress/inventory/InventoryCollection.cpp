/*
 * Lays out the whole sword catalogue in one tall scrolling node and lets the player view and equip
 * swords from it. Opening first settles what is owned, then builds the scroll area, buttons and
 * sections, and finally chooses the equipped sword. Each sword sprite carries its number as its
 * tag, and taps, question marks and the equipped sword are all matched through that tag. Choosing
 * a sword sets viewed_, which the select button later writes to the store as the equipped one.
 * Both the select button and the two ways back end in onBack, which runs the close callback once
 * and removes the node.
 */
#include "progress/inventory/InventoryCollection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "bridge/DeviceCommunicator.h"
#include "bridge/GSCommunicator.h"
#include "core/GameNames.h"
#include "core/HudHost.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "progress/DataManager.h"
#include "progress/inventory/InventorySword.h"
#include "run/Player.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/TextFit.h"

namespace {

const std::string kPictures = "inventory/inventory_sword/collection/";
const std::string kSelectOn = kPictures + "btn_select.png";
const std::string kSelectOff = kPictures + "btn_select_off.png";
const eng::Vec2 kTitleAt{621.0f, 2108.0f};
constexpr float kTitleSize = 132.0f;
constexpr float kBackgroundStretch = 3.0f;
const eng::Vec2 kSelectAt{621.0f, 245.0f};
const eng::Vec2 kBackAt{91.0f, 2102.0f};
constexpr float kDamageTextSize = 55.0f;
const eng::Color3B kDamageTextColour{54, 255, 245};
// Within the content, boxes and swords lie at depth 0, question marks at 2 and the bonus text at
// 10, so the text stays on top although it is added before the sections.
constexpr int kDamageTextDepth = 10;
constexpr int kQuestionMarkDepth = 2;
const char* const kQuestionMark = "swordcollection_ui/img_swordquestionmark.png";

// Sections: the box hangs from the running offset at the middle.
constexpr float kMiddleX = 621.0f;
constexpr float kSectionGap = 20.0f;
constexpr float kSuperLegendaryGap = 50.0f;
// The grid of a rank: three swords to a row.
constexpr int kGridColumns = 3;
constexpr float kGridFirstX = 271.0f;
constexpr float kGridColumnStep = 350.0f;
constexpr float kGridFirstDrop = 295.0f;
constexpr float kGridRowStep = 290.0f;
// The super legendary swords stand in one column, the ultimate one alone.
constexpr float kSuperLegendaryFirstDrop = 342.0f;
constexpr float kSuperLegendaryStep = 365.0f;
constexpr float kUltimateDrop = 716.0f;

// How far under a chosen sword its bonus shows: bigger swords, deeper text.
float damageTextDrop(int number) {
    // The drop is measured from the sprite's centre: a sword numbered 23 at y 3000 has its text at
    // y 2860, and sword 28 at the same height would have it at 2800.
    if (number >= 25 && number <= 27) return 170.0f;
    if (number == InventoryCollection::kUltimateSword) return 200.0f;
    if (number >= 22 && number <= 24) return 140.0f;
    return 100.0f;
}

// A grid sword's bonus keeps to its cell (a column, 350 wide, less 10 each
// side); the swords that stand alone have the width of their box.
float damageTextRoom(int number) {
    // A cell leaves 350 - 20 = 330 points for the text.
    return number < 25 ? kGridColumnStep - 20.0f : 1000.0f;
}

// A bonus such as 5 or 12.5, without trailing zeros.
std::string plainNumber(float value) {
    char text[32];
    // %g keeps at most six significant digits, so 5.0 prints as 5 and 12.5 as 12.5, and the result
    // fits the buffer easily.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The black tint doubles as the record that a sword is not owned: swordBlack sets it and
// onTouchEnded reads it back. Another tint for missing swords would make them count as owned here,
// and so open to equipping.
bool isBlack(const eng::Sprite* sprite) {
    return sprite->getColor() == eng::Color3B::black();
}

}  // namespace

InventoryCollection* InventoryCollection::create(CloseCallback onClose,
                                                 InventorySword* swordPanel) {
    return eng::initAndAutorelease(new InventoryCollection(), &InventoryCollection::initWithPanel,
                                   std::move(onClose), swordPanel);
}

// The steps depend on each other: the bonus text needs the content node from initScrollView, the
// sections need owned_ to decide which swords are black, and chooseSelectedSword needs the
// sprites, the text and the select button.
bool InventoryCollection::initWithPanel(CloseCallback onClose, InventorySword* swordPanel) {
    if (!eng::Node::init()) return false;
    store_ = swordPanel != nullptr ? swordPanel->store() : HudHost::getInstance()->getDataManager();
    if (store_ == nullptr) return false;
    onClose_ = std::move(onClose);
    swordPanel_ = swordPanel;
    setContentSize(eng::Director::getInstance()->getWinSize());

    // The ultimate sword is granted before the achievements are counted and before owned_ is read,
    // so a sword won by this opening counts at once and shows in colour.
    checkUltimateSword();
    unlockSwordAchievements(*store_);
    buildTitle();
    initScrollView();
    buildButtons();
    owned_ = store_->selectSwordTable();
    selected_ = store_->selectDataTable(DataManager::kSelectedSwordKey);
    viewed_ = selected_;
    damageText_ = eng::Label::createWithTTF("", kDisplayFont, kDamageTextSize);
    damageText_->setColor(kDamageTextColour);
    content_->addChild(damageText_, kDamageTextDepth);
    initTouch();
    buildSections();
    chooseSelectedSword();
    installBackKey();
    return true;
}

// The count is the number of rows in the sword table. With 9 nothing is unlocked, with 10 to 26
// the first achievement, and from 27 both. The calls are repeated at each opening that meets the
// count.
void InventoryCollection::unlockSwordAchievements(const DataManager& store) {
    const size_t owned = store.selectSwordTable().size();
    if (owned < kSwordsForTenAchievement) return;
    GSCommunicator::unLockAchievements(kTenSwordsAchievement);
    if (owned >= kSwordsForAllAchievement)
        GSCommunicator::unLockAchievements(kAllSwordsAchievement);
}

// The first test keeps the popup and the insert from happening again once the sword is in the
// table. After that, a single missing super legendary sword is enough to stop the grant.
void InventoryCollection::checkUltimateSword() {
    if (store_->isHaveSword(kUltimateSword)) return;
    for (int number : DataManager::getSwordSuperLegendaryIndex()) {
        if (!store_->isHaveSword(number)) return;
    }
    DeviceCommunicator::onPopup(kUltimatePopup);
    store_->insertSwordTable(kUltimateSword);
}

// --- building -------------------------------------------------------------------------------

void InventoryCollection::buildTitle() {
    const eng::Size window = getContentSize();
    eng::Sprite* background = eng::Sprite::create("inventory/img_inventory_bg.png");
    background->setPosition(window.width / 2.0f, window.height / 2.0f);
    background->setScaleY(kBackgroundStretch);
    addChild(background);

    eng::Label* title = eng::Label::createWithTTF("COLLECTION", kDisplayFont, kTitleSize);
    title->setPosition(kTitleAt);
    addChild(title);
}

void InventoryCollection::initScrollView() {
    const float width = getContentSize().width;
    content_ = eng::Node::create();
    content_->setContentSize({width, kContentHeight});
    // The list ends above the select button, which stays over its bottom:
    // the last swords scroll clear of it instead of under it.
    const float height = kViewHeight - kListBottom;
    scroll_ = eng::ScrollView::create({width, height}, content_);
    scroll_->setDirection(eng::ScrollView::Direction::VERTICAL);
    scroll_->setPosition(0.0f, kListBottom);
    // The content's origin is its bottom edge, so showing the top means shifting it down by the
    // part that does not fit: the view is 2005 - 340 = 1665 high, and 1665 - 5872 gives an offset
    // of -4207.
    scroll_->setContentOffset({0.0f, height - kContentHeight});  // the top shows first
    addChild(scroll_);
}

// The buttons are added to this node after the scroll area and not to its content, so they are
// drawn over the list and stay put while it scrolls.
void InventoryCollection::buildButtons() {
    selectButton_ = MenuItemImageSound::create(kSelectOn, kPictures + "btn_select_prs.png",
                                               [this](eng::Ref*) { selectOn(); });
    eng::Menu* selectMenu = eng::Menu::create(selectButton_);
    selectMenu->setPosition(kSelectAt);
    addChild(selectMenu);

    backButton_ =
        MenuItemImageSound::create(kPictures + "btn_back.png", kPictures + "btn_back_prs.png",
                                   [this](eng::Ref*) { onBack(); });
    backButton_->setPosition(kBackAt);
    eng::Menu* backMenu = eng::Menu::create(backButton_);
    backMenu->setPosition(0.0f, 0.0f);
    addChild(backMenu);
}

// The order of these calls is the order on screen, because each section starts at the offset_ the
// one before it left behind. It also fixes the order of swords_, which the indexes given to
// choiceSword refer to.
void InventoryCollection::buildSections() {
    createScrollLayout(kPictures + "img_normalbox.png", DataManager::getSwordNormalIndex());
    createScrollLayout(kPictures + "img_uniquebox.png", DataManager::getSwordUniqueIndex());
    createScrollLayout(kPictures + "img_legendarybox.png", DataManager::getSwordLegendaryIndex());
    createSuperLegendaryLayout();
    createUltimateLegendaryLayout();
}

// offset_ counts down from the top while y counts up from the bottom, hence the subtraction from
// kContentHeight. The box hangs by its top edge and is added before its swords, so that they are
// drawn over it at the same depth.
float InventoryCollection::addSectionBox(const std::string& boxImage) {
    eng::Sprite* box = eng::Sprite::create(boxImage);
    box->setAnchorPoint({0.5f, 1.0f});
    box->setPosition(kMiddleX, kContentHeight - offset_);
    content_->addChild(box);
    return box->getContentSize().height;
}

void InventoryCollection::createScrollLayout(const std::string& boxImage,
                                             const std::vector<int>& swordNumbers) {
    const float height = addSectionBox(boxImage);
    // The swords are placed from the section's own top, so offset_ may move on only after this
    // call.
    createSword(offset_, swordNumbers);
    offset_ += height + kSectionGap;
}

// Whole-number division and remainder turn the position in the list into a cell. The fifth sword,
// i = 4, falls in column 1 and row 1: x is 271 + 350 = 621, and y lies 295 + 290 = 585 below the
// section's top.
void InventoryCollection::createSword(float offset, const std::vector<int>& swordNumbers) {
    for (size_t i = 0; i < swordNumbers.size(); ++i) {
        const auto column = static_cast<float>(i % kGridColumns);
        const auto row = static_cast<float>(i / kGridColumns);
        addSword(swordNumbers[i],
                 {kGridFirstX + kGridColumnStep * column,
                  kContentHeight - (offset + kGridFirstDrop + kGridRowStep * row)});
    }
}

void InventoryCollection::createSuperLegendaryLayout() {
    const float height = addSectionBox(kPictures + "img_superlegendarybox.png");
    const std::vector<int> swords = DataManager::getSwordSuperLegendaryIndex();
    for (size_t i = 0; i < swords.size(); ++i) {
        // The first three swords stand 342, 707 and 1072 points below the section's top.
        const float drop = kSuperLegendaryStep * static_cast<float>(i) + kSuperLegendaryFirstDrop;
        addSword(swords[i], {kMiddleX, kContentHeight - (offset_ + drop)});
    }
    offset_ += height + kSuperLegendaryGap;
}

void InventoryCollection::createUltimateLegendaryLayout() {
    const float height = addSectionBox(kPictures + "img_ultimatelegendary.png");
    addSword(kUltimateSword, {kMiddleX, kContentHeight - offset_ - kUltimateDrop});
    offset_ += height + kSectionGap;
}

// The sword's number becomes its tag, the only link from a sprite back to the catalogue. The
// position is set before swordBlack runs, because the question mark copies it.
eng::Sprite* InventoryCollection::addSword(int number, eng::Vec2 at) {
    eng::Sprite* sword = eng::Sprite::create(Player::swordPictureFor(number));
    sword->setPosition(at);
    sword->setFocusable(true);  // a tap on it chooses it, so keys may too
    content_->addChild(sword, 0, number);
    swords_.push_back(sword);
    if (!checkSwordHave(number)) swordBlack(sword, number);
    return sword;
}

void InventoryCollection::swordBlack(eng::Sprite* sprite, int number) {
    sprite->setColor(eng::Color3B::black());
    eng::Sprite* mark = eng::Sprite::create(kQuestionMark);
    mark->setPosition(sprite->getPosition());
    mark->setOpacity(kQuestionMarkOpacity);
    // The mark is a sibling of the sword, not its child, and is found again by its tag: the one
    // for sword 12 has tag 112. This keeps the two sets of tags apart as long as sword numbers
    // stay within 100.
    content_->addChild(mark, kQuestionMarkDepth, number + kQuestionMarkTagOffset);
}

bool InventoryCollection::checkSwordHave(int number) const {
    return std::find(owned_.begin(), owned_.end(), number) != owned_.end();
}

eng::Sprite* InventoryCollection::getSwordSprite(int number) const {
    for (eng::Sprite* sword : swords_) {
        if (sword->getTag() == number) return sword;
    }
    return nullptr;
}

// The equipped sword is passed as owned without a look at owned_. If no sprite carries its number,
// nothing is chosen and the bonus text stays empty.
void InventoryCollection::chooseSelectedSword() {
    for (size_t i = 0; i < swords_.size(); ++i) {
        if (swords_[i]->getTag() != selected_) continue;
        choiceSword(static_cast<int>(i), true);
        swords_[i]->setFocusPreferred(true);
    }
}

// --- choosing -------------------------------------------------------------------------------

void InventoryCollection::choiceSword(int index, bool owned) {
    if (index < 0 || static_cast<size_t>(index) >= swords_.size()) return;
    eng::Sprite* chosen = swords_[index];
    const int number = chosen->getTag();
    if (owned) {
        onSelectButton(number == selected_);
    } else {
        offSelectButton();
    }
    // A sword that is not owned becomes the viewed one too. It cannot be equipped with the button,
    // which offSelectButton has just hidden and disabled.
    viewed_ = number;
    // All swords are dimmed first and the chosen one is then restored to full opacity; the other
    // way round it would be dimmed with the rest.
    allSwordOpacity();
    chosen->setOpacity(255);

    damageText_->setString("Critical Damage +" +
                           plainNumber(DataManager::getSwordDamageBonus(number)));
    damageText_->setPosition(chosen->getPositionX(),
                             chosen->getPositionY() - damageTextDrop(number));
    TextFit::shrinkToWidth(damageText_, damageTextRoom(number));

    // Owned swords have no question mark, so the lookup finds nothing for them and they are
    // skipped. The other marks return to their faint opacity, which also resets the one chosen
    // before.
    for (eng::Sprite* sword : swords_) {
        const int tag = sword->getTag() + kQuestionMarkTagOffset;
        if (eng::Node* mark = content_->getChildByTag(tag)) {
            mark->setOpacity(sword == chosen ? 255 : kQuestionMarkOpacity);
        }
    }
}

void InventoryCollection::allSwordOpacity() {
    for (eng::Sprite* sword : swords_) sword->setOpacity(kOtherSwordOpacity);
}

// The equipped sword keeps the button in view but disabled, with its "off" picture. Visibility is
// set each time because a missing sword chosen earlier may have hidden it.
void InventoryCollection::onSelectButton(bool isSelected) {
    selectButton_->setVisible(true);
    selectButton_->setEnabled(!isSelected);
    selectButton_->setNormalImage(isSelected ? kSelectOff : kSelectOn);
}

void InventoryCollection::offSelectButton() {
    selectButton_->setVisible(false);
    selectButton_->setEnabled(false);
}

// Equipping a sword closes the collection.
void InventoryCollection::selectOn() {
    // The choice is stored before onBack runs the close callback, so whatever the callback reads
    // from the store already names the new sword.
    store_->updateDataTable(DataManager::kSelectedSwordKey, viewed_);
    selected_ = viewed_;
    onSelectButton(true);
    onBack();
}

void InventoryCollection::onBack() {
    // The flag lets the callback run once even if a second press of a button or the back key
    // arrives while the collection is closing.
    if (closed_) return;
    closed_ = true;
    eng::RefPtr<eng::Node> keep(this);  // the callback may let the panel forget it
    if (onClose_) onClose_();
    removeFromParent();
}

// --- touches and keys -----------------------------------------------------------------------

void InventoryCollection::initTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);  // full screen: the keys behind it wait too
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](eng::Touch* touch, eng::Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool InventoryCollection::onTouchBegan(eng::Touch* touch) {
    touchStart_ = touch->getLocation();
    // Taking every touch is what brings its end to onTouchEnded, where a tap is told from a
    // scroll.
    return true;
}

// Moves need no work here, since a tap is judged from the start and end points alone.
void InventoryCollection::onTouchMoved(eng::Touch* /*touch*/) {}

// A tap chooses the sword under it; a touch that travelled further up or
// down scrolled the list. Only what the scroll area shows can be tapped.
void InventoryCollection::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 end = touch->getLocation();
    // Only vertical travel counts, and exactly 100 points is still a tap.
    if (std::fabs(end.y - touchStart_.y) > kTapSlop) return;
    // The scroll area's box is in this node's coordinates and the swords' boxes are in the
    // content's, so the point is converted once for each. The first test keeps swords scrolled out
    // of view from being chosen by a tap outside the list.
    if (!scroll_->getBoundingBox().containsPoint(convertToNodeSpace(end))) return;
    const eng::Vec2 at = content_->convertToNodeSpace(end);
    // The loop does not stop at the first hit: where two boxes overlap, the sword later in display
    // order ends up chosen.
    for (size_t i = 0; i < swords_.size(); ++i) {
        if (swords_[i]->getBoundingBox().containsPoint(at)) {
            choiceSword(static_cast<int>(i), !isBlack(swords_[i]));
        }
    }
}

// On the phone the back key is the only key; the desktop's other keys
// (steering, focus) leave the collection open.
void InventoryCollection::installBackKey() {
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::BACK) onBack();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}
