#include "app/AutoPlayer.h"

#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "core/GameNames.h"
#include "crossmarketing/CMView.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "hud/GameUI.h"
#include "hud/Joystick.h"
#include "hud/SkillButton.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"

namespace {

constexpr int kStickFinger = 0;
constexpr int kSkillFinger = 1;
constexpr int kSkipFinger = 2;
constexpr float kTitlePause = 0.6f;  // seconds before each title tap
constexpr float kSkillPause = 1.0f;  // between looks at the skill buttons
constexpr float kSkipAfter =
    1.6f;  // the scroll back (and its skip) starts 1.5 s into the game over
constexpr float kStickReach = 150.0f;  // finger distance from the joystick's centre
// Both points repeat the positions GameScene gives its TAP and PLAY buttons; moving a button there
// means changing the point here.
const eng::Vec2 kTapButton{621.0f, 693.0f};
const eng::Vec2 kPlayButton{621.0f, 820.0f};

eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance()->getEventDispatcher();
}

// Unit vectors of the direction codes 0..7.
eng::Vec2 vectorFor(int code) {
    // Indexed directly by the code with no range check, so -1, the "no direction" value of
    // stickCode_, must not reach it. The entries do not run round the circle in order: 0 is left
    // and 2 is right.
    static const eng::Vec2 kVectors[8] = {{-1, 0},
                                          {-0.7071f, -0.7071f},
                                          {1, 0},
                                          {0.7071f, -0.7071f},
                                          {0, -1},
                                          {-0.7071f, 0.7071f},
                                          {0.7071f, 0.7071f},
                                          {0, 1}};
    return kVectors[code];
}

// A null object, as from a cell with nothing in it, counts as no pickup.
bool isPickup(const Enemy* object) {
    if (object == nullptr) return false;
    const int type = object->getType();
    return (type >= 101 && type <= 107) || type == Enemy::kHeartType || type == Enemy::kBoxType ||
           type == Enemy::kHorseType;
}

// The node as an object of that final class, or null. An exact type test
// finds what a dynamic_cast would (nothing derives from the class), for a
// fraction of the cost of a failed cast, which every frame pays on every
// child of the scene.
template <typename View>
View* asFinal(eng::Node* node) {
    static_assert(std::is_final_v<View>);
    return node != nullptr && typeid(*node) == typeid(View) ? static_cast<View*>(node) : nullptr;
}

}  // namespace

AutoPlayer* AutoPlayer::getInstance() {
    static AutoPlayer instance;
    return &instance;
}

void AutoPlayer::startIfAsked() {
    eng::Application* app = eng::Application::getInstance();
    if (app != nullptr && app->getOptions().autoplay) getInstance()->start();
}

void AutoPlayer::start() {
    // GameScene::buildContent() asks for a start with every scene it builds, so a second start
    // must not add a second listener.
    if (playing_) return;
    playing_ = true;
    eng::Director::getInstance()->addFrameListener(this, [this](float dt) { onFrame(dt); });
}

void AutoPlayer::stop() {
    if (!playing_) return;
    playing_ = false;
    eng::Director::getInstance()->removeFrameListener(this);
    // With no scene remembered, the first played frame after a restart goes through
    // resetForScene().
    scene_ = nullptr;
}

GameScene* AutoPlayer::runningGameScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    return asFinal<GameScene>(scene->getChildByName(kRunningSceneLayerName));
}

void AutoPlayer::resetForScene(GameScene* scene) {
    scene_ = scene;
    wait_ = kTitlePause;
    skillWait_ = kSkillPause;
    // Zero makes the first frame of a run steer at once, while the first look at the skills waits
    // a full kSkillPause.
    steerWait_ = 0.0f;
    stickHeld_ = false;
    stickCode_ = -1;
    skipTapped_ = false;
    gameOverTime_ = 0.0f;
}

void AutoPlayer::onFrame(float dt) {
    if (eng::Director::getInstance()->isPaused()) return;
    GameScene* scene = runningGameScene();
    if (scene == nullptr || scene->getUI() == nullptr) return;  // a fade, or not built yet
    if (scene != scene_) resetForScene(scene);
    wait_ -= dt;
    if (closePromotion()) return;
    if (closeTutorial(scene)) return;
    if (scene->isGameOver()) {
        playGameOver(dt);
    } else if (scene->getUI()->hasTouchListener()) {
        playRun(scene, dt);
    } else {
        playTitle(scene);
    }
}

// The promotion view takes every touch while it is up: it is closed with
// the close button of its centre picture, as a player would, once it has
// grown in (or with the back key when that button lies off the screen).
// Its picture is never tapped, so no click is sent and no address opened.
bool AutoPlayer::closePromotion() {
    const CMView* view = CrossMarketing::getInstance()->getView();
    if (view == nullptr || !view->isTouchOn()) return false;
    releaseStick();
    if (view != promotion_) {
        promotion_ = view;
        wait_ = kTitlePause;
    }
    if (wait_ > 0.0f) return true;
    wait_ = kTitlePause;
    const eng::Sprite* close = view->getCloseButtons()[static_cast<size_t>(view->getPage())];
    const eng::Vec2 centre = close->convertToWorldSpace(
        {close->getContentSize().width / 2, close->getContentSize().height / 2});
    if (eng::Rect(eng::Vec2(), eng::kDesignSize).containsPoint(centre)) {
        tap(kStickFinger, centre.x, centre.y);
    } else {
        dispatcher()->dispatchKeyPressed(eng::KeyCode::BACK);
        dispatcher()->dispatchKeyReleased(eng::KeyCode::BACK);
    }
    return true;
}

bool AutoPlayer::closeTutorial(GameScene* scene) {
    for (eng::Node* child : scene->getChildren()) {
        if (auto* tutorial = asFinal<TutorialView>(child)) {
            releaseStick();
            if (wait_ > 0.0f || tutorial->getOkButton() == nullptr) return true;
            wait_ = kTitlePause;
            eng::Sprite* ok = tutorial->getOkButton();
            const eng::Vec2 centre = ok->convertToWorldSpace(
                {ok->getContentSize().width / 2, ok->getContentSize().height / 2});
            tap(kStickFinger, centre.x, centre.y);
            return true;
        }
        if (auto* hint = asFinal<UpdateTutorialView>(child)) {
            if (wait_ > 0.0f || !hint->isTouchEnabled()) return true;
            wait_ = kTitlePause;
            tap(kStickFinger, 621.0f, 1104.0f);
            return true;
        }
    }
    return false;
}

void AutoPlayer::playTitle(GameScene* scene) {
    if (wait_ > 0.0f || scene->getTitleMenu() == nullptr) return;
    // GameScene disables the menu while the player is hidden or a horse reward is flying; wait_ is
    // left alone, so the tap follows as soon as the menu is enabled again.
    if (!scene->getTitleMenu()->isEnabled()) return;
    wait_ = kTitlePause;
    if (scene->isHomeOpen()) {
        tap(kStickFinger, kPlayButton.x, kPlayButton.y);
        ++runsStarted_;
    } else {
        tap(kStickFinger, kTapButton.x, kTapButton.y);
    }
}

void AutoPlayer::playRun(GameScene* scene, float dt) {
    steerWait_ -= dt;
    if (steerWait_ <= 0.0f) {
        // A new choice once per move cycle.
        steerWait_ = GameUI::kMoveCycle;
        holdStick(scene, chooseDirection());
    }
    skillWait_ -= dt;
    if (skillWait_ <= 0.0f) {
        skillWait_ = kSkillPause;
        tapReadySkills(scene);
    }
}

int AutoPlayer::chooseDirection() const {
    const auto [column, row] = GameDirector::getInstance()->getPlayerGrid();
    const int c = static_cast<int>(column);
    const int r = static_cast<int>(row);
    EnemyManager* field = GameDirector::getInstance()->getEnemyManager();
    if (field == nullptr) return Joystick::kDown;
    // The way into the boss room outranks pickups; a step of -1 falls through to the pickup
    // search.
    if (const int step = stepTowardBossRoom(c, r, field->getBossMarkerRow()); step >= 0) {
        return step;
    }
    struct Option {
        int dx, dy, code;
    };
    // Earlier entries win: straight down, then the two diagonals, then the sides. With pickups
    // both below and to the left, the answer is kDown.
    static constexpr Option kPickupOrder[] = {{0, 1, Joystick::kDown},
                                              {-1, 1, Joystick::kLeftDown},
                                              {1, 1, Joystick::kRightDown},
                                              {-1, 0, Joystick::kLeft},
                                              {1, 0, Joystick::kRight}};
    for (const Option& option : kPickupOrder) {
        const int x = c + option.dx;
        if (x < 0 || x >= EnemyManager::kColumns) continue;
        if (isPickup(field->getObject(x, r + option.dy))) return option.code;
    }
    return Joystick::kDown;
}

int AutoPlayer::stepTowardBossRoom(int column, int row, int markerRow) {
    // Example with markerRow 40 and a column left of kBossColumn: row 38 gives kRightDown, row 40
    // gives kRight, and row 41 gives -1 because the marker is already passed.
    if (markerRow < 0 || row > markerRow || column == EnemyManager::kBossColumn) return -1;
    const bool right = column < EnemyManager::kBossColumn;
    if (row < markerRow) return right ? Joystick::kRightDown : Joystick::kLeftDown;
    return right ? Joystick::kRight : Joystick::kLeft;
}

void AutoPlayer::holdStick(GameScene* scene, int code) {
    const eng::Vec2 centre = scene->getUI()->getJoystick()->getPosition();
    const eng::Vec2 finger = centre + vectorFor(code) * kStickReach;
    if (!stickHeld_) {
        // The touch begins 10 points from the centre, towards the wanted direction, and is then
        // dragged out to kStickReach. stickCode_ is -1 at that moment, so the move below follows
        // in the same call; while the direction stays the same, nothing more is sent.
        dispatcher()->dispatchTouchBegan(kStickFinger, centre + vectorFor(code) * 10.0f);
        stickHeld_ = true;
    }
    if (code != stickCode_) dispatcher()->dispatchTouchMoved(kStickFinger, finger);
    stickCode_ = code;
}

void AutoPlayer::releaseStick() {
    if (!stickHeld_) return;
    dispatcher()->dispatchTouchEnded(kStickFinger, {0.0f, 0.0f});
    stickHeld_ = false;
    stickCode_ = -1;
}

void AutoPlayer::tapReadySkills(GameScene* scene) {
    GameUI* ui = scene->getUI();
    for (SkillButton* button :
         {ui->getStraightButton(), ui->getShieldButton(), ui->getPowerAttackButton()}) {
        // Buttons are tried in the listed order, so with several ready the straight skill goes
        // first and the others wait for later looks.
        if (button->isLocked() || !button->isReady()) continue;
        const eng::Rect box = button->getFill()->getBoundingBox();
        tap(kSkillFinger, box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        return;  // one skill a look
    }
}

void AutoPlayer::playGameOver(float dt) {
    releaseStick();
    gameOverTime_ += dt;
    // GameScene installs its skip listener 1.5 s after the game over, so an earlier tap would be
    // lost. skipTapped_ limits this to one tap until the next scene resets it.
    if (skipTapped_ || gameOverTime_ < kSkipAfter) return;
    skipTapped_ = true;
    tap(kSkipFinger, 621.0f, 1104.0f);
}

void AutoPlayer::tap(int touchId, float x, float y) {
    // Began and ended go out in the same call, so a tap does not span frames and leaves no finger
    // down.
    dispatcher()->dispatchTouchBegan(touchId, {x, y});
    dispatcher()->dispatchTouchEnded(touchId, {x, y});
}
