/*
 * Runs the in-game HUD from a hidden layout through play to the ending titles. Touches and
 * RunControls both feed one direction code, which the scheduled uiUpdate turns into timed grid
 * moves on HudHost; skill presses from either source meet in fireSkill. gameStart shows the
 * elements and starts the updates, while gameOver records the run, fades the HUD and schedules
 * createEnding. Overlays, shadows and listeners are tracked by member pointers where null means
 * absent, so whatever removes one must also clear its pointer.
 */
#include "hud/GameUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bridge/IronSourceCommunicator.h"
#include "core/GameNames.h"
#include "core/HudHost.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "hud/EndingTitles.h"
#include "hud/GameOverRecord.h"
#include "hud/Joystick.h"
#include "hud/RunControls.h"
#include "hud/SkillButton.h"
#include "progress/DataManager.h"
#include "run/Player.h"
#include "screens/PauseView.h"
#include "screens/kit/LabelNumberUpdate.h"
#include "screens/kit/MenuItemImageSound.h"

namespace {

constexpr const char* kStickImage = "joystick/img_joystick.png";
constexpr const char* kStickPressedImage = "joystick/img_joystick_prs.png";
constexpr const char* kBaseImage = "joystick/img_joystick_bg.png";
// Settings key for the layout side: 0 or unset keeps the stick on the right, another value mirrors
// it to the left.
constexpr const char* kLayoutKey = "setting key";
constexpr float kJoystickInset = 410.0f;  // from the screen's side edge
constexpr float kJoystickY = 440.0f;
const eng::Color3B kRed{220, 59, 59};
const eng::Color3B kBlue{0, 0, 255};
const eng::Color3B kWhite{255, 255, 255};

// The base picture shown while each direction's move is made.
constexpr const char* kMoveImages[8] = {
    "joystick/img_joystick_left.png",    "joystick/img_joystick_leftunder.png",
    "joystick/img_joystick_right.png",   "joystick/img_joystick_rightunder.png",
    "joystick/img_joystick_under.png",   "joystick/img_joystick_leftup.png",
    "joystick/img_joystick_rightup.png", "joystick/img_joystick_up.png"};

// Can be null, so gameStart and createEnding fall back to zeros, and GameOverRecord makes its own
// check.
DataManager* store() {
    return HudHost::getInstance()->getDataManager();
}

eng::FiniteTimeAction* easeOut(eng::ActionInterval* action) {
    return eng::EaseExponentialOut::create(action);
}

// A new game scene, opening at the title, replaces the old one; then an
// interstitial when the promotion client's interval allows one.
void changeToNewScene() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(0.5f, HudHost::getInstance()->createGameScene()));
    if (CrossMarketing::getInstance()->checkIntervalTime()) {
        IronSourceCommunicator::playInterstitial([] {
            CrossMarketing::getInstance()->loggingAdvertising(CMAdvertisingType::Interstitial);
        });
    }
}

}  // namespace

GameUI* GameUI::create() {
    return eng::initAndAutorelease(new GameUI(), &GameUI::init);
}

GameUI::~GameUI() = default;

// The order matters. windowSize_ is read by the builders, setRunElementsVisible dereferences what
// they create, and activeUIPosition needs the joystick and the three skill buttons. The skill
// buttons are not among the elements hidden here.
bool GameUI::init() {
    if (!Node::init()) return false;
    // The callbacks send keyboard and controller style input through the same methods as touch, so
    // skill cooldowns and the pause rules hold for both.
    runControls_ = std::make_unique<RunControls>(
        this,
        RunControls::Actions{.fireSkill = [this](RunControls::Skill skill) { applySkill(skill); },
                             .pause = [this] { pauseWhereBackKeyWould(); },
                             .letGo = [this] { letGoOfSteering(); }});
    windowSize_ = eng::Director::getInstance()->getVisibleSize();
    buildJoystick();
    buildHealthBar();
    buildLabelsAndPause();
    setRunElementsVisible(false);
    initSkillbutton();
    activeUIPosition();
    return true;
}

void GameUI::buildJoystick() {
    joystick_ = Joystick::create(kBaseImage, kStickImage, eng::Vec2{});
    // A starting place on the right; activeUIPosition sets it again at the end of init from the
    // stored layout.
    joystick_->setPosition(windowSize_.width - kJoystickInset, kJoystickY);
    joystick_->setRecentreOnRelease(true);
    addChild(joystick_, 10);
}

// Both bars are children of the frame, so their positions are relative to it. Their anchor is the
// left edge, which lets updateHealthPoint shrink them towards the left by scaling x alone.
void GameUI::buildHealthBar() {
    barFrame_ = eng::Sprite::create("gamepage_ui/img_hpbar.png");
    barFrame_->setAnchorPoint({0.0f, 0.5f});
    barFrame_->setPosition(72.0f, 1967.0f);
    addChild(barFrame_, 10);
    const float middle = barFrame_->getContentSize().height * 0.5f;

    blueBar_ = eng::Sprite::create("gamepage_ui/img_hp.png");
    blueBar_->setColor(kBlue);
    blueBar_->setAnchorPoint({0.0f, 0.5f});
    blueBar_->setPosition(10.0f, middle);
    barFrame_->addChild(blueBar_, 10);

    redBar_ = eng::Sprite::create("gamepage_ui/img_hp.png");
    redBar_->setColor(kRed);
    redBar_->setAnchorPoint({0.0f, 0.5f});
    redBar_->setPosition(10.0f, middle);
    barFrame_->addChild(redBar_, 10);

    healthCaption_ = eng::Label::createWithTTF("H.P", kDisplayFont, 72);
    healthCaption_->setAnchorPoint({0.0f, 0.5f});
    healthCaption_->setPosition(30.0f, middle);
    barFrame_->addChild(healthCaption_, 10);
}

void GameUI::buildLabelsAndPause() {
    pauseButton_ =
        MenuItemImageSound::create("gamepage_ui/btn_pause.png", "gamepage_ui/btn_pause_prs.png",
                                   [this](eng::Ref*) { onPause(); });
    pauseButton_->setAnchorPoint({0.0f, 1.0f});
    pauseButton_->setPosition(72.0f, 2136.0f);

    distanceLabel_ = eng::Label::createWithTTF("0M", kDisplayFont, 198);
    distanceLabel_->setAnchorPoint({0.5f, 0.5f});
    distanceLabel_->setPosition(621.0f, 2087.0f);
    addChild(distanceLabel_, 10);

    // The menu takes the button made above, so the button has to exist first. With the menu at the
    // origin, the button's position reads as a HUD position.
    pauseMenu_ = eng::Menu::create(pauseButton_);
    pauseMenu_->setPosition(0.0f, 0.0f);
    addChild(pauseMenu_, 10);
}

// Dereferences seven members without a check, so it can run only after the joystick, the health
// bar, the labels and the pause button are built.
void GameUI::setRunElementsVisible(bool visible) {
    for (eng::Node* node : std::vector<eng::Node*>{joystick_, redBar_, barFrame_, blueBar_,
                                                   healthCaption_, pauseButton_, distanceLabel_}) {
        node->setVisible(visible);
    }
}

// --- phases --------------------------------------------------------------------------

void GameUI::gameStart() {
    // The three skill levels, read at once.
    DataManager* data = store();
    // The result is used by index below, in the order of the keys asked for: straight, shield,
    // smash. Without a store the three zeros leave each skill locked.
    const std::vector<int> levels =
        data != nullptr
            ? data->selectDataTables({DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                                      DataManager::kSmashLevelKey})
            : std::vector<int>(3, 0);
    enabledSkillButton(levels[0], straightButton_, "skillui/img_enable_straight.png");
    enabledSkillButton(levels[1], shieldButton_, "skillui/img_enable_shield.png");
    enabledSkillButton(levels[2], powerAttackButton_, "skillui/img_enable_attack.png");
    setRunElementsVisible(true);
    schedule([this](float dt) { uiUpdate(dt); }, "ui update");
    scheduleOnce([this](float) { showBottomShadow(); }, 0.5f, "shadow create");
}

// Starts at opacity 0 and fades in over one second. The pointer is kept so that gameOver can fade
// the shadow out again.
void GameUI::showBottomShadow() {
    bottomShadow_ = eng::Sprite::create("gamepage_ui/img_shadow_buttom.png");
    bottomShadow_->setScale(2.0f);
    bottomShadow_->setAnchorPoint({0.0f, 0.0f});
    bottomShadow_->setPosition(0.0f, 0.0f);
    bottomShadow_->setOpacity(0);
    bottomShadow_->runAction(eng::FadeIn::create(1.0f));
    addChild(bottomShadow_, 0);
}

void GameUI::initTouch() {
    // A listener that is already there makes this a no-op, so repeated calls do not register the
    // HUD twice and handle one touch two times.
    if (touchListener_ != nullptr) return;
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    // Touches are left unswallowed so that other listeners can still receive them.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](eng::Touch* t, eng::Event*) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](eng::Touch* t, eng::Event*) { onTouchEnded(t); };
    // A cancelled touch ends like a lifted one; otherwise trackedTouch_ would keep its id and no
    // later finger could steer.
    touchListener_->onTouchCancelled = [this](eng::Touch* t, eng::Event*) { onTouchEnded(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    runControls_->install();
}

// The listener doubles as the sign that pausing is allowed: onPause takes it away, resumeFromPause
// puts it back, and pauseWhereBackKeyWould tests for it.
void GameUI::initBackkey() {
    if (keyListener_ != nullptr) return;
    keyListener_ = eng::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::BACK) onPause();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

// Returns false and does nothing while the back key is not being listened for or a modal covers
// the HUD. That keeps a pause asked for by RunControls within the limits of the key itself.
bool GameUI::pauseWhereBackKeyWould() {
    if (keyListener_ == nullptr || getEventDispatcher()->isBehindModal(this)) return false;
    onPause();
    return true;
}

void GameUI::removeTouch() {
    if (touchListener_ != nullptr) getEventDispatcher()->removeEventListener(touchListener_);
    // Clearing the pointer lets a later initTouch register a new listener.
    touchListener_ = nullptr;
    runControls_->remove();
}

void GameUI::removeKey() {
    if (keyListener_ != nullptr) getEventDispatcher()->removeEventListener(keyListener_);
    keyListener_ = nullptr;
}

// --- touch routing ---------------------------------------------------------------------

bool GameUI::onTouchBegan(eng::Touch* touch) {
    // The fills are children of the HUD, so the touch is converted to HUD space before it is
    // compared with their boxes. At most one skill fires for a touch, with straight tested first,
    // then shield, then the power attack.
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (straightButton_->getFill()->getBoundingBox().containsPoint(point)) {
        applyStraight();
    } else if (shieldButton_->getFill()->getBoundingBox().containsPoint(point)) {
        applyGuard();
    } else if (powerAttackButton_->getFill()->getBoundingBox().containsPoint(point)) {
        applyPowerAttack();
    }
    // The first finger down steers, even one that landed on a skill button.
    if (trackedTouch_ == -1) {
        trackedTouch_ = touch->getId();
        joystick_->touchBegan(touch);
        joystick_->getStick()->setTexture(kStickPressedImage);
    }
    // Claiming the touch is what brings its later move and end events here, for fingers that do
    // not steer as well.
    return true;
}

void GameUI::onTouchMoved(eng::Touch* touch) {
    if (touch->getId() == trackedTouch_) joystick_->touchMoved(touch);
}

void GameUI::onTouchEnded(eng::Touch* touch) {
    resetJoystickImages();
    if (touch->getId() != trackedTouch_) return;
    trackedTouch_ = -1;
    joystick_->touchEnded(touch);
    // moveUpdate leaves the code as it was when nothing steers, so the release has to clear it or
    // the last direction would go on being played.
    directionCode_ = Joystick::kNone;
    moveTimer_ = kMoveIdle;
}

// Letting go of the keys or the stick closes the cycle like lifting the finger.
void GameUI::letGoOfSteering() {
    // A finger on the stick outranks the other controls: while one is tracked, releasing a key
    // must not stop its movement.
    if (trackedTouch_ != -1) return;
    directionCode_ = Joystick::kNone;
    moveTimer_ = kMoveIdle;
}

// Goes through the same methods as a touch on the button, so a locked or cooling skill is refused
// here too.
void GameUI::applySkill(RunControls::Skill skill) {
    switch (skill) {
        case RunControls::Skill::Straight:
            applyStraight();
            break;
        case RunControls::Skill::Shield:
            applyGuard();
            break;
        case RunControls::Skill::Smash:
            applyPowerAttack();
            break;
    }
}

void GameUI::resetJoystickImages() {
    joystick_->getStick()->setTexture(kStickImage);
    joystick_->getBase()->setTexture(kBaseImage);
}

// --- the move step ---------------------------------------------------------------------

void GameUI::uiUpdate(float dt) {
    attackUpdate(dt);
    moveUpdate(dt);
}

// Adds up frame time until kMoveCycle is reached, makes one move and starts again from zero, so
// time beyond the cycle is not carried over. The timer stops growing at kMoveIdle, the value a
// release sets. A code that is no direction makes no move but still restarts the timer.
void GameUI::attackUpdate(float dt) {
    if (moveTimer_ < kMoveIdle) moveTimer_ += dt;
    if (moveTimer_ < kMoveCycle) return;
    performMove(directionCode_);
    moveTimer_ = 0.0f;
}

// The on-screen stick wins over RunControls. With neither active the old code stays, which is why
// onTouchEnded and letGoOfSteering reset it.
void GameUI::moveUpdate(float /*dt*/) {
    if (joystick_->isActive()) {
        directionCode_ = Joystick::directionCodeFor(joystick_->getDirection());
    } else if (runControls_->isSteering()) {
        directionCode_ = Joystick::directionCodeFor(runControls_->direction());
    }
}

void GameUI::performMove(int code) {
    // The range test relies on the eight codes being contiguous from kLeft to kUp. The count goes
    // up before contectCheck is called, so it counts attempts, whatever comes of them.
    if (code >= Joystick::kLeft && code <= Joystick::kUp) ++moveCount_;
    switch (code) {
        case Joystick::kLeft:
            moveLeft();
            break;
        case Joystick::kLeftDown:
            moveLeftDown();
            break;
        case Joystick::kRight:
            moveRight();
            break;
        case Joystick::kRightDown:
            moveRightDown();
            break;
        case Joystick::kDown:
            moveDown();
            break;
        case Joystick::kLeftUp:
            moveLeftUp();
            break;
        case Joystick::kRightUp:
            moveRightUp();
            break;
        case Joystick::kUp:
            moveUp();
            break;
        default:
            break;
    }
}

namespace {

// Turns a code into a grid step and passes it to HudHost. The code also indexes kMoveImages, so
// that table must keep the order of the Joystick codes, and a code outside its eight entries must
// not get here. The direction picture stays on the base until another move or resetJoystickImages
// replaces it.
void gridMove(Joystick* joystick, int code) {
    int dx = 0;
    int dy = 0;
    bool notUp = false;
    Joystick::stepFor(code, &dx, &dy, &notUp);
    joystick->getBase()->setTexture(kMoveImages[code]);
    HudHost::getInstance()->contectCheck(dx, dy, notUp);
}

}  // namespace

void GameUI::moveLeft() {
    gridMove(joystick_, Joystick::kLeft);
}
void GameUI::moveLeftDown() {
    gridMove(joystick_, Joystick::kLeftDown);
}
void GameUI::moveRight() {
    gridMove(joystick_, Joystick::kRight);
}
void GameUI::moveRightDown() {
    gridMove(joystick_, Joystick::kRightDown);
}
void GameUI::moveDown() {
    gridMove(joystick_, Joystick::kDown);
}
void GameUI::moveLeftUp() {
    gridMove(joystick_, Joystick::kLeftUp);
}
void GameUI::moveRightUp() {
    gridMove(joystick_, Joystick::kRightUp);
}
void GameUI::moveUp() {
    gridMove(joystick_, Joystick::kUp);
}

// --- distance and health -----------------------------------------------------------------

void GameUI::setScore(int distance) {
    // Kept as a number besides the label, because the pause screen, the run record and the ending
    // titles read it later.
    distance_ = distance;
    distanceLabel_->setString(std::to_string(distance) + "M");
}

// Turns both values into shares of maxHealth and animates the bars to them. With health 60, guard
// 30 and a maximum of 100, red scales to 0.6 and blue to 0.3, starting where red ends. A maximum
// of 0 gives empty bars instead of a division by zero, and negative values are raised to 0.
void GameUI::updateHealthPoint(int health, int guard, int maxHealth) {
    const float max = static_cast<float>(maxHealth);
    const float h = std::max(0.0f, max != 0.0f ? static_cast<float>(health) / max : 0.0f);
    const float g = std::max(0.0f, max != 0.0f ? static_cast<float>(guard) / max : 0.0f);
    // Earlier animations are stopped first, so that two updates in quick succession do not pull a
    // bar towards different targets.
    redBar_->stopAllActions();
    blueBar_->stopAllActions();
    redBar_->runAction(easeOut(eng::ScaleTo::create(0.3f, h, 1.0f)));
    blueBar_->runAction(easeOut(eng::ScaleTo::create(0.3f, g, 1.0f)));
    // Compared with the values of the last call, so a bar flashes just when its own value has
    // changed.
    if (health != lastHealth_) flashBar(redBar_, kRed);
    if (guard != lastGuard_) flashBar(blueBar_, kBlue);
    // The guard part starts where the health part ends.
    const float guardX = redBar_->getContentSize().width * h + 10.0f;
    blueBar_->runAction(easeOut(eng::MoveTo::create(0.3f, {guardX, blueBar_->getPositionY()})));
    lastHealth_ = health;
    lastGuard_ = guard;
}

// A tint of zero seconds switches at once, so this is a hard flash: white for 0.1 s, then the
// given colour.
void GameUI::flashBar(eng::Sprite* bar, eng::Color3B colour) {
    bar->runAction(eng::Sequence::create(
        {eng::TintTo::create(0.0f, kWhite.r, kWhite.g, kWhite.b), eng::DelayTime::create(0.1f),
         eng::TintTo::create(0.0f, colour.r, colour.g, colour.b)}));
}

// --- overlays --------------------------------------------------------------------------------

void GameUI::onDangerEffect() {
    // Repeated calls while health stays low keep the one overlay and its pulse, which takes 0.6 s
    // from fade in to fade out.
    if (dangerOverlay_ != nullptr) return;
    dangerOverlay_ = eng::Sprite::create("effect/img_nohp.png");
    dangerOverlay_->setScale(2.0f);
    dangerOverlay_->setPosition(windowSize_.width / 2, windowSize_.height / 2);
    addChild(dangerOverlay_, 0);
    dangerOverlay_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeIn::create(0.3f), eng::FadeOut::create(0.3f)})));
}

void GameUI::offDangerEffect() {
    if (dangerOverlay_ == nullptr) return;
    dangerOverlay_->removeFromParent();
    dangerOverlay_ = nullptr;
}

void GameUI::onBoostEffect(eng::Color3B colour) {
    // Unlike the danger overlay, a running boost is replaced, so a second boost shows its own
    // colour.
    offBoostEffect();
    boostOverlay_ = eng::Sprite::create("effect/img_boostereffect1.png");
    boostOverlay_->setPosition(windowSize_.width / 2, windowSize_.height / 2);
    boostOverlay_->setColor(colour);
    addChild(boostOverlay_, 0);
    auto* frames = eng::Animation::createWithFiles(
        {"effect/img_boostereffect1.png", "effect/img_boostereffect2.png"}, 0.2f);
    boostOverlay_->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
}

void GameUI::offBoostEffect() {
    if (boostOverlay_ == nullptr) return;
    boostOverlay_->removeFromParent();
    boostOverlay_ = nullptr;
}

// Does nothing while a top shadow is present. The top left anchor at the design height makes the
// picture hang down from the upper edge.
void GameUI::onShadow() {
    if (topShadow_ != nullptr) return;
    topShadow_ = eng::Sprite::create("gamepage_ui/img_shadow_up.png");
    topShadow_->setScale(2.0f);
    topShadow_->setAnchorPoint({0.0f, 1.0f});
    topShadow_->setPosition(0.0f, eng::kDesignSize.height);
    topShadow_->setOpacity(0);
    topShadow_->runAction(eng::FadeIn::create(1.0f));
    addChild(topShadow_, 0);
}

// Shows one notice at a time, for kinds 3, 4 and 5. Another kind still removes the present notice
// and then shows nothing. With stay set, the notice remains until removeSkillPopup or the next
// call.
void GameUI::createSkillPopup(int kind, bool stay) {
    if (skillNotice_ != nullptr) {
        skillNotice_->stopAllActions();
        skillNotice_->removeFromParent();
        skillNotice_ = nullptr;
    }
    const char* image = kind == 3   ? "skillpopup/img_gainhp.png"
                        : kind == 4 ? "skillpopup/img_wingbooster.png"
                        : kind == 5 ? "skillpopup/img_horsecarriage.png"
                                    : nullptr;
    if (image == nullptr) return;
    eng::Sprite* notice = eng::Sprite::create(image);
    skillNotice_ = notice;
    notice->setPosition(621.0f, 1778.0f);
    notice->setScale(0.0f);
    addChild(notice, 0);
    auto* grow = eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, 1.0f));
    if (stay) {
        notice->runAction(grow);
        return;
    }
    // A passing notice lasts 0.3 + 0.5 + 1.0 = 1.8 s. The pointer is cleared before RemoveSelf so
    // that it does not outlive the sprite, and the comparison protects a newer notice that may
    // have taken its place.
    notice->runAction(
        eng::Sequence::create({grow, eng::DelayTime::create(0.5f), eng::FadeOut::create(1.0f),
                               eng::CallFunc::create([this, notice] {
                                   if (skillNotice_ == notice) skillNotice_ = nullptr;
                               }),
                               eng::RemoveSelf::create()}));
}

void GameUI::removeSkillPopup() {
    if (skillNotice_ == nullptr) return;
    eng::Sprite* notice = skillNotice_;
    // Cleared before the fade begins, so a popup created during that second leaves the fading
    // sprite to finish by itself.
    skillNotice_ = nullptr;
    notice->runAction(
        eng::Sequence::create({eng::FadeOut::create(1.0f), eng::RemoveSelf::create()}));
}

// --- pause and layout ---------------------------------------------------------------------

void GameUI::onPause() {
    removeKey();
    pauseButton_->setEnabled(false);
    openPauseScreen();
}

void GameUI::openPauseScreen() {
    PauseView* pause = PauseView::create(distance_, [this] { resumeFromPause(); });
    if (pause == nullptr) {
        // With no pause screen there is nothing that would call back later, so the input is
        // restored at once.
        resumeFromPause();
        return;
    }
    addChild(pause, kPauseDepth);
}

void GameUI::resumeFromPause() {
    initBackkey();
    pauseButton_->setEnabled(true);
}

// Reads the stored layout and moves the skill buttons and the stick to match. The stick's centre
// lies 410 points from the left edge when mirrored, otherwise 410 from the right. It can be called
// again whenever the setting changes.
void GameUI::activeUIPosition() {
    const bool mirrored = eng::Settings::getInstance()->getInt(kLayoutKey, 0) != 0;
    for (SkillButton* button : {straightButton_, shieldButton_, powerAttackButton_}) {
        if (mirrored) {
            button->setLeftPosition();
        } else {
            button->setRightPosition();
        }
    }
    joystick_->setPosition(mirrored ? kJoystickInset : windowSize_.width - kJoystickInset,
                           kJoystickY);
}

void GameUI::changeButton() {
    auto* settings = eng::Settings::getInstance();
    // Flips between 0 and 1: a stored 1 becomes 0, and another value becomes 1.
    settings->setInt(kLayoutKey, settings->getInt(kLayoutKey, 0) != 1 ? 1 : 0);
    activeUIPosition();
}

// --- skill buttons --------------------------------------------------------------------------

namespace {

// What sets one skill button apart from the next. The y value is the bottom edge of its pictures,
// and the cooldown is handed on to the button.
struct SkillLook {
    const char* icon;
    const char* glow;
    const char* fill;
    float y;
    float cooldown;
};

// The fill and icon are added to the HUD, not to the button, with the icon drawn above the fill.
// The button only receives pointers to them, so the three nodes have to stay in the HUD together.
SkillButton* buildSkillButton(eng::Node* hud, const SkillLook& look, float x) {
    eng::Sprite* fill = eng::Sprite::create(look.fill);
    eng::Sprite* icon = eng::Sprite::create(look.icon);
    // The sprite's name carries the path of its glow picture, which travels with the icon into
    // settingData.
    icon->setName(look.glow);
    for (eng::Sprite* sprite : {fill, icon}) {
        sprite->setAnchorPoint({0.5f, 0.0f});
        sprite->setPosition(x, look.y);
    }
    hud->addChild(icon, 2);
    hud->addChild(fill, 1);
    SkillButton* button = SkillButton::create();
    hud->addChild(button, 0);
    button->settingData(fill, icon, look.cooldown);
    return button;
}

}  // namespace

void GameUI::initSkillbutton() {
    // On a screen 1242 wide this gives x = 210. The three buttons stand 220 points apart, at
    // heights 610, 390 and 170.
    const float x = windowSize_.width - 1032.0f;
    straightButton_ =
        buildSkillButton(this,
                         {"skillui/img_straight.png", "effect/skil_glow/img_straight_glow.png",
                          "skillui/img_straight_bg.png", 610.0f, 10.0f},
                         x);
    shieldButton_ =
        buildSkillButton(this,
                         {"skillui/img_shield.png", "effect/skil_glow/img_shield_glow.png",
                          "skillui/img_shield_bg.png", 390.0f, 20.0f},
                         x);
    powerAttackButton_ =
        buildSkillButton(this,
                         {"skillui/img_attack.png", "effect/skil_glow/img_attack_glow.png",
                          "skillui/img_attack_bg.png", 170.0f, 10.0f},
                         x);
}

// Level 0 means the skill is not owned: its button is switched off and given the locked picture. A
// level other than 0 turns the button on and starts its updates.
void GameUI::enabledSkillButton(int level, SkillButton* button, const std::string& lockedImage) {
    if (level != 0) {
        button->onButton();
        button->onUpdate();
    } else {
        button->offButton();
        button->buttonEnabledFalse(lockedImage);
    }
}

namespace {

// Fires a skill when its button allows it; true when the player started it.
bool fireSkill(SkillButton* button, bool (HudHost::*skill)()) {
    // The button is asked first and HudHost second, and the cooldown begins only when both agree.
    // A skill that HudHost turns down therefore costs the player no waiting time.
    if (button->isLocked() || !button->isReady()) return false;
    if (!(HudHost::getInstance()->*skill)()) return false;
    button->cooldownInit();
    button->onUpdate();
    return true;
}

}  // namespace

void GameUI::applyStraight() {
    fireSkill(straightButton_, &HudHost::applyStraight);
}
void GameUI::applyGuard() {
    fireSkill(shieldButton_, &HudHost::applyGuard);
}
void GameUI::applyPowerAttack() {
    fireSkill(powerAttackButton_, &HudHost::applyPowerAttack);
}

// --- end of a run -----------------------------------------------------------------------------

void GameUI::gameOver(float scrollTime) {
    // Recorded before the ending is built, because createEnding reads the best distance from the
    // store and should show a new best from this very run.
    GameOverRecord::record(store(), distance_);
    // Goes through the addresses of the members so that each can be set to null here; the sprites
    // then fade and remove themselves.
    for (eng::Sprite** shadow : {&topShadow_, &bottomShadow_}) {
        if (*shadow == nullptr) continue;
        (*shadow)->runAction(
            eng::Sequence::create({eng::FadeOut::create(1.0f), eng::RemoveSelf::create()}));
        *shadow = nullptr;
    }
    pauseButton_->setEnabled(false);
    // Runs before the skip picture is added below, so that picture is not caught by the fade.
    fadeOutEverything();
    for (SkillButton* button : {straightButton_, shieldButton_, powerAttackButton_}) {
        button->offUpdate();
    }
    // Waits for the scroll plus 1.5 s: with a scrollTime of 4 the titles appear after 5.5 s.
    scheduleOnce([this](float) { createEnding(); }, scrollTime + 1.5f, "create ending view");

    skipImage_ = eng::Sprite::create("gamepage_ui/img_scroll_skip.png");
    skipImage_->setAnchorPoint({1.0f, 0.0f});
    skipImage_->setPosition(1142.0f, 200.0f);
    skipImage_->setOpacity(0);
    addChild(skipImage_, 100);
    // Stays invisible for three seconds and then fades in over one.
    skipImage_->runAction(
        eng::Sequence::create({eng::DelayTime::create(3.0f), eng::FadeIn::create(1.0f)}));
}

void GameUI::fadeOutEverything() {
    // Loops over a copy of the list, so that a change to the children meanwhile cannot upset the
    // iteration.
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* child : children) child->runAction(eng::FadeOut::create(0.8f));
    // The caption is a child of the bar frame, not of the HUD, so the loop above does not reach
    // it. The base and the stick are likewise given their own fade through the joystick.
    healthCaption_->runAction(eng::FadeOut::create(0.8f));
    joystick_->getBase()->runAction(eng::FadeOut::create(0.8f));
    joystick_->getStick()->runAction(eng::FadeOut::create(0.8f));
}

// Removes the skip picture, drops in the titles and sets up the rest of the sequence: the distance
// counts from 0.4 s, the best from 1.2 s, and the scene changes at 3 s, 1.8 s after the best
// begins.
void GameUI::createEnding() {
    if (skipImage_ != nullptr) {
        skipImage_->removeFromParent();
        skipImage_ = nullptr;
    }
    DataManager* data = store();
    const int best = data != nullptr ? data->selectDataTable(DataManager::kBestDistanceKey) : 0;
    const EndingTitles::Counters counters = EndingTitles::addTo(this, distance_, best);
    LabelNumberUpdate* distanceCounter = counters.distance;
    LabelNumberUpdate* bestCounter = counters.best;
    // Holds a bare pointer to the label. The label is a child of this HUD and the timer is
    // scheduled on the HUD too, so the label must not be removed before its count starts.
    scheduleOnce([distanceCounter](float) { distanceCounter->startLabel(0.1f); },
                 EndingTitles::kDistanceStart, "start score");
    scheduleOnce([bestCounter](float) { bestCounter->startLabel(0.1f); }, EndingTitles::kBestStart,
                 "start high score");
    scheduleOnce([](float) { changeToNewScene(); }, 3.0f, "change scene");
}
