/*
 * Builds the title's decoration and buttons once, in init(), and from then on lets engine actions
 * move them; nothing here updates per frame. The logo and buttons enter through menuAction, the
 * best-score labels through fadeAction, and the dragon loops by itself. The rating badge depends
 * on a count kept in the settings store across displays. The button handlers hand over to the
 * device and game-service bridges and keep no state.
 */
#include "screens/TitleView.h"

#include <string>

#include "bridge/DeviceCommunicator.h"
#include "bridge/GSCommunicator.h"
#include "core/GameNames.h"
#include "core/HudHost.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/DataManager.h"
#include "screens/OptionsView.h"
#include "screens/kit/MenuItemImageSound.h"

namespace {

constexpr float kMenuY = 1970.0f;
constexpr float kOptionsX = 1170.0f;  // right of the ranking button (999 + 85), to the edge
constexpr float kEntranceRise = 200.0f;
constexpr float kEntranceDrop = 0.2f;  // seconds to fall back into place
constexpr float kFadeSeconds = 0.35f;

// Dragon: enters at the right edge, leaves past the left one in 15 s.
constexpr float kDragonY = 1850.0f;
constexpr float kDragonStartX = eng::kDesignSize.width;
// With the left-edge anchor set in initDragon, a picture up to 300 wide is wholly off screen at
// this x.
constexpr float kDragonEndX = -300.0f;
constexpr float kDragonFlight = 15.0f;
constexpr float kDragonFrame = 0.2f;
constexpr uint8_t kDragonOpacity = 183;

// Reads the store anew on each call and gives 0 when there is no data manager, so the label then
// shows "0m" and sharing passes 0.
int bestScore() {
    DataManager* data = HudHost::getInstance()->getDataManager();
    return data != nullptr ? data->selectDataTable(DataManager::kBestDistanceKey) : 0;
}

eng::Label* addLabel(eng::Node* parent, const std::string& text, float size, eng::Color3B colour,
                     eng::Vec2 position) {
    eng::Label* label = eng::Label::createWithTTF(text, kDisplayFont, size);
    label->setTextColor(eng::Color4B(colour));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

TitleView* TitleView::create() {
    return eng::initAndAutorelease(new TitleView(), &TitleView::init);
}

bool TitleView::init() {
    if (!eng::Node::init()) return false;
    initDragon();
    initLogo();
    initMenus();
    initBestScore();
    initRatingReminder();
    return true;
}

// Leaving the parent may free the view, so the caller should not use its pointer afterwards.
void TitleView::endTitle() {
    removeFromParent();
}

// --- entrance animations ------------------------------------------------------------------

void TitleView::menuAction(eng::Node* node, float delay) {
    // The present position is taken as the resting place, so callers must place the node before
    // calling.
    const eng::Vec2 home = node->getPosition();
    node->setPosition(home.x, home.y + kEntranceRise);
    node->setOpacity(0);
    // delay serves twice, as the wait and as the length of the fade, while the drop takes 0.2 s.
    // With 0.4 the ranking button starts at 0.4 s, lands at 0.6 s and is fully opaque at 0.8 s.
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay),
                               eng::Spawn::create({eng::FadeIn::create(delay),
                                                   eng::MoveTo::create(kEntranceDrop, home)})}));
}

void TitleView::fadeAction(eng::Node* node, float delay) {
    node->setOpacity(0);
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeIn::create(kFadeSeconds)}));
}

// --- construction -------------------------------------------------------------------------

void TitleView::initDragon() {
    dragon_ = eng::Sprite::create("titlepage/img_dragon1.png");
    dragon_->setAnchorPoint({0.0f, 0.5f});
    dragon_->setPosition(kDragonStartX, kDragonY);
    dragon_->setOpacity(kDragonOpacity);
    addChild(dragon_);

    // Wings down and up again: 1 2 3 4 3 2.
    eng::Animation* wings = eng::Animation::createWithFiles(
        {"titlepage/img_dragon1.png", "titlepage/img_dragon2.png", "titlepage/img_dragon3.png",
         "titlepage/img_dragon4.png", "titlepage/img_dragon3.png", "titlepage/img_dragon2.png"},
        kDragonFrame);
    dragon_->runAction(eng::RepeatForever::create(eng::Animate::create(wings)));
    // The zero-length move puts the dragon back at the right edge. Without it the second flight
    // would start where the first ended, and the dragon would stay there.
    dragon_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(kDragonFlight, {kDragonEndX, kDragonY}),
                               eng::MoveTo::create(0.0f, {kDragonStartX, kDragonY})})));
}

void TitleView::initLogo() {
    logo_ = eng::Sprite::create("titlepage/img_logo.png");
    logo_->setAnchorPoint({0.5f, 0.0f});
    logo_->setPosition(621.0f, 1430.0f);
    addChild(logo_);
    menuAction(logo_, 0.23f);
}

MenuItemImageSound* TitleView::addTitleItem(const char* name, float x, float delay,
                                            void (TitleView::*handler)()) {
    const std::string base = std::string("titlepage/btn_") + name;
    MenuItemImageSound* item = MenuItemImageSound::create(
        base + ".png", base + "_prs.png", [this, handler](eng::Ref*) { (this->*handler)(); });
    item->setPosition(x, kMenuY);
    menuAction(item, delay);
    return item;
}

void TitleView::initMenus() {
    // The buttons stand 189 apart around x 621, and each delay is 0.05 s longer than the one
    // before, so the row drops in from left to right.
    rateItem_ = addTitleItem("rate", 243.0f, 0.2f, &TitleView::onRating);
    likeItem_ = addTitleItem("like", 432.0f, 0.25f, &TitleView::onFacebook);
    shareItem_ = addTitleItem("share", 621.0f, 0.3f, &TitleView::onShare);
    achievementItem_ = addTitleItem("achievement", 810.0f, 0.35f, &TitleView::onAcheve);
    rankingItem_ = addTitleItem("ranking", 999.0f, 0.4f, &TitleView::onRanking);
    eng::Menu* menu =
        eng::Menu::create(rateItem_, likeItem_, shareItem_, achievementItem_, rankingItem_);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    // The desktop's options, right of the row, where the title has nothing.
    OptionsView::attachOpener(this, {kOptionsX, kMenuY});
}

void TitleView::initBestScore() {
    bestCaption_ = addLabel(this, "BEST SCORE", 120.0f, {16, 84, 102}, {621.0f, 942.0f});
    // The score is read once, at creation. This label does not follow a later record; the next
    // title display shows it.
    bestValue_ =
        addLabel(this, std::to_string(bestScore()) + "m", 114.0f, {7, 146, 153}, {621.0f, 855.0f});
    fadeAction(bestCaption_, 0.3f);
    fadeAction(bestValue_, 0.3f);
}

// --- rating reminder ----------------------------------------------------------------------

// Counts title displays under "rating"; the fourth shows the badge (and, the
// first time ever, the native popup) and starts the count again.
void TitleView::initRatingReminder() {
    eng::Settings* settings = eng::Settings::getInstance();
    // A missing count reads as 0. Stored values 0, 1 and 2 become 1, 2 and 3 with no badge; a
    // stored 3 becomes 4, which exceeds 3, so the badge shows and 0 is stored.
    int count = settings->getInt(kRatingKey, 0) + 1;
    if (count > kRatingEvery - 1) {
        addRatingBadge();
        // This flag is not reset here, so later badges come without the popup.
        if (settings->getInt(kRatingPopKey, 0) == 0) {
            DeviceCommunicator::onPopup(kRatingPopupText);
            settings->setInt(kRatingPopKey, 1);
        }
        count = 0;
    }
    // The game's own count: a power loss may take it back one display.
    settings->setInt(kRatingKey, count, eng::Settings::Sync::Later);
}

void TitleView::addRatingBadge() {
    const float top = eng::Director::getInstance()->getWinSize().height;
    ratingBadge_ = eng::Sprite::create("titlepage/img_rateus.png");
    ratingBadge_->setAnchorPoint({0.0f, 1.0f});
    ratingBadge_->setPosition(160.0f, top - 60.0f);
    ratingBadge_->setOpacity(0);
    addChild(ratingBadge_);
    // Runs alongside the hops, which start at the same moment. One round of hops takes 0.5 + 0.3 +
    // 0.2 + 3.0 = 4 s, and with zero displacement each hop lands where it began.
    ratingBadge_->runAction(eng::FadeIn::create(0.3f));
    // Three hops, each lower and quicker, then a rest.
    ratingBadge_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::JumpBy::create(0.5f, {0.0f, 0.0f}, 50.0f, 1),
         eng::JumpBy::create(0.3f, {0.0f, 0.0f}, 30.0f, 1),
         eng::JumpBy::create(0.2f, {0.0f, 0.0f}, 10.0f, 1), eng::DelayTime::create(3.0f)})));
}

// --- buttons ------------------------------------------------------------------------------

void TitleView::onRating() {
    DeviceCommunicator::goUrlLink(kStoreLink);
}

void TitleView::onFacebook() {
    DeviceCommunicator::goUrlLink(kSocialLink);
}

void TitleView::onShare() {
    // Shares the best distance as stored now, not the text of the label.
    DeviceCommunicator::initShare(bestScore());
}

void TitleView::onAcheve() {
    GSCommunicator::openAchievement();
}

void TitleView::onRanking() {
    GSCommunicator::openLeaderboard();
}
