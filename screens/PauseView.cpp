/*
 * Builds the pause panel over a run and carries out its buttons. initWithCallback stops the sound,
 * builds the nodes, sets the three switches to match the current settings, installs input and
 * pauses the director last. There are two ways out, onGoBack and onGoHome; both are guarded by
 * left_ and both end in leave(), which undoes the pauses. The switches act at once on the sound
 * manager or the run scene, while the tutorial and the credits open as children.
 */
#include "screens/PauseView.h"

#include <string>
#include <utility>

#include "core/GameNames.h"
#include "core/HudHost.h"
#include "core/RunScene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "screens/CreditView.h"
#include "screens/OptionsView.h"
#include "screens/TutorialView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/SoundManager.h"
#include "screens/kit/UiToolMethods.h"

namespace {

constexpr const char* kLayoutKey = "setting key";  // 0: joystick right, skill buttons left
constexpr uint8_t kDimmerOpacity = 224;

// HudHost may hold no sound manager, so callers test the result for null before using it.
SoundManager* soundManager() {
    return HudHost::getInstance()->getSoundManager();
}

// The pictures of one state of a switch: normal and pressed.
struct SwitchLook {
    std::string normal;
    std::string pressed;
};

// A look with the usual "_prs" pressed picture.
SwitchLook withPressed(const std::string& base) {
    return {base + ".png", base + "_prs.png"};
}

// One state of a switch. The toggle shows it but never activates it, so it
// makes no click: the switches are silent and only run their operation.
eng::MenuItem* switchImage(const SwitchLook& look) {
    return MenuItemImageSound::create(look.normal, look.pressed, nullptr);
}

// first becomes index 0 and second index 1, the numbering setSwitchStates relies on, so the two
// looks must not be swapped.
eng::MenuItemToggle* makeSwitch(const SwitchLook& first, const SwitchLook& second,
                                eng::Vec2 position, std::function<void()> operation) {
    eng::MenuItemToggle* toggle = eng::MenuItemToggle::createWithCallback(
        [operation = std::move(operation)](eng::Ref*) { operation(); }, switchImage(first),
        switchImage(second));
    toggle->setAnchorPoint({0.5f, 0.5f});
    toggle->setPosition(position);
    return toggle;
}

MenuItemImageSound* makeButton(const std::string& base, eng::Vec2 anchor, eng::Vec2 position,
                               std::function<void()> operation) {
    MenuItemImageSound* item =
        MenuItemImageSound::create(base + ".png", base + "_prs.png",
                                   [operation = std::move(operation)](eng::Ref*) { operation(); });
    // The anchor names the point of the picture that lands on position: {1, 0} at x 1100 puts the
    // right edge at 1100.
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    return item;
}

}  // namespace

PauseView* PauseView::create(int distance, ResumeCallback resumeCallback) {
    return eng::initAndAutorelease(new PauseView(), &PauseView::initWithCallback, distance,
                                   std::move(resumeCallback));
}

bool PauseView::initWithCallback(int distance, ResumeCallback resumeCallback) {
    // Failing here leaves sound and director running, as nothing has been paused yet.
    if (!eng::Node::init()) return false;
    resumeCallback_ = std::move(resumeCallback);
    if (SoundManager* sound = soundManager()) {
        sound->pauseAllEffect();
        sound->pauseBackground();
    }
    buildLayout(distance);
    // Must follow buildLayout, which creates the switches it writes to.
    setSwitchStates();
    installInput();
    eng::Director::getInstance()->pause();
    return true;
}

// --- layout ---------------------------------------------------------------------------------

void PauseView::buildLayout(int distance) {
    // Added first so that it draws beneath the panel, label and menu. An opacity of 224 out of 255
    // lets about an eighth of the run show through.
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimmerOpacity)));

    eng::Sprite* panel = eng::Sprite::create("pausepage/img_pause.png");
    panel->setAnchorPoint({0.5f, 0.0f});
    panel->setPosition(621.0f, 653.0f);
    addChild(panel);

    distanceLabel_ =
        eng::Label::createWithTTF(std::to_string(distance) + "m", kDisplayFont, 158.4f);
    distanceLabel_->setAnchorPoint({0.5f, 0.5f});
    distanceLabel_->setPosition(621.0f, 1284.0f);
    addChild(distanceLabel_);

    buildMenu();
}

void PauseView::buildMenu() {
    const std::string p = "pausepage/";
    howToPlayItem_ =
        makeButton(p + "btn_tutorial", {1.0f, 0.0f}, {1100.0f, 727.0f}, [this] { onHowToPlay(); });
    homeItem_ = makeButton(p + "btn_home", {0.5f, 0.0f}, {621.0f, 727.0f}, [this] { onGoHome(); });
    continueItem_ =
        makeButton(p + "btn_back", {0.0f, 0.0f}, {145.0f, 735.0f}, [this] { onGoBack(); });
    continueItem_->setFocusPreferred(true);  // the keyboard focus starts on continue
    musicSwitch_ = makeSwitch(withPressed(p + "btn_musicon"), withPressed(p + "btn_musicoff"),
                              {621.0f, 1123.0f}, [this] { onSoundBgm(); });
    soundSwitch_ = makeSwitch(withPressed(p + "btn_soundon"), withPressed(p + "btn_soundoff"),
                              {621.0f, 999.0f}, [this] { onSoundEffect(); });
    // The left-hand pictures have no pressed variant: each is its own.
    const std::string leftOn = p + "btn_lefthandon.png";
    const std::string leftOff = p + "btn_lefthandoff.png";
    controlSwitch_ = makeSwitch({leftOn, leftOn}, {leftOff, leftOff}, {621.0f, 592.0f},
                                [this] { onKeyChange(); });
    creditItem_ =
        makeButton(p + "btn_credit", {1.0f, 1.0f}, {1175.0f, 2141.0f}, [this] { onCredit(); });

    eng::Menu* menu = eng::Menu::create(howToPlayItem_, homeItem_, continueItem_, musicSwitch_,
                                        soundSwitch_, controlSwitch_, creditItem_);
    // With the menu at the origin, the item positions are in the view's own coordinates.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    // The desktop's options, top left, across from the credits.
    OptionsView::attachOpener(this, {127.0f, 2091.0f});
}

// Index 0 shows "on" (music on, effects on, left hand on); the left-hand
// layout is the mirrored one, "setting key" other than 0.
void PauseView::setSwitchStates() {
    SoundManager* sound = soundManager();
    const bool musicOn = sound == nullptr || sound->isPlayBackground();
    const bool effectsOn = sound == nullptr || sound->isPlayEffect();
    musicSwitch_->setSelectedIndex(musicOn ? 0 : 1);
    soundSwitch_->setSelectedIndex(effectsOn ? 0 : 1);
    // A missing key reads as 0, so the switch then starts on index 1, the left-hand off picture.
    const bool mirrored = eng::Settings::getInstance()->getInt(kLayoutKey, 0) != 0;
    controlSwitch_->setSelectedIndex(mirrored ? 0 : 1);
}

// Nothing under the pause screen hears a touch or a key; the back key continues.
void PauseView::installInput() {
    UiToolMethods::blockInputBehind(this);

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::BACK) onGoBack();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// --- leaving ----------------------------------------------------------------------------------

void PauseView::leave() {
    // Reverses the three pauses made in initWithCallback. It runs once per view, as left_ lets
    // only the first way out through.
    eng::Director::getInstance()->resume();
    if (SoundManager* sound = soundManager()) {
        sound->resumeAllEffect();
        sound->resumeBackground();
    }
}

void PauseView::onGoBack() {
    // The button and the back key both lead here, and home sets the same flag, so a second press
    // cannot run the callback or resume again.
    if (left_) return;
    left_ = true;
    retain();  // the handlers below run after the view left its parent
    // The callback runs while the director is still paused and the view is still in the tree.
    if (resumeCallback_) resumeCallback_();
    removeFromParent();
    leave();
    // Balances the retain() above and may delete the view, so no member can be used after it.
    release();
}

// The run is abandoned: nothing is submitted or stored; a new scene opens at
// the title.
void PauseView::onGoHome() {
    if (left_) return;
    left_ = true;
    // The old scene is told before its successor is created. The resume callback is not run on
    // this path.
    if (RunScene* scene = HudHost::getInstance()->getRunScene()) scene->goToHome();
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(kHomeFadeSeconds, HudHost::getInstance()->createGameScene()));
    // Lifts the director's pause, which would otherwise still hold when the new scene opens. The
    // view is not removed here; it stays in the outgoing scene.
    leave();
}

// --- switches -----------------------------------------------------------------------------------

void PauseView::onSoundBgm() {
    // The new value comes from the manager, not from the switch's index, so the two agree only if
    // setSwitchStates started them alike.
    if (SoundManager* sound = soundManager()) sound->setPlayBackground(!sound->isPlayBackground());
}

void PauseView::onSoundEffect() {
    if (SoundManager* sound = soundManager()) sound->setPlayEffect(!sound->isPlayEffect());
}

void PauseView::onKeyChange() {
    // The layout setting is not written here: the change is left to the run scene, and with no run
    // scene the layout stays as it is.
    if (RunScene* scene = HudHost::getInstance()->getRunScene()) scene->changeKey();
}

// --- sub-panels ----------------------------------------------------------------------------------

void PauseView::onHowToPlay() {
    // Depth 100 puts the tutorial above the panel and menu. It lets the back key through, so that
    // key continues the run and the tutorial, as a child, goes with this view.
    if (TutorialView* tutorial = TutorialView::create()) addChild(tutorial, kTutorialDepth);
}

void PauseView::onCredit() {
    if (CreditView* credits = CreditView::create()) addChild(credits);
}
