/*
 * Builds a panel of settings rows and keeps its texts in step with the settings themselves.
 * buildPanel() makes the labels empty and collects the buttons into one menu; refresh() then fills
 * the labels from the sound manager, the display options and the key bindings. A button's
 * operation changes the setting at its source and calls refresh(), so the panel holds no copy of a
 * value beyond the label's text. A key capture outlives the press that starts it and calls back
 * into the view, so it has to be cancelled before the view goes.
 */
#include "screens/OptionsView.h"

#include <cctype>
#include <utility>

#include "core/GameNames.h"
#include "core/HudHost.h"
#include "engine/app/Application.h"
#include "engine/app/DisplayOptions.h"
#include "engine/director/Director.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/SoundManager.h"
#include "screens/kit/TextFit.h"
#include "screens/kit/UiToolMethods.h"

namespace {

using Action = eng::KeyBindings::Action;

constexpr uint8_t kDimmerOpacity = 200;
// init() gives the view this name, and open() looks for it in the scene to tell that a panel is
// already up.
constexpr const char* kName = "options";
constexpr float kCaptionX = 130.0f;  // the rows' names start here
constexpr float kValueX = 890.0f;    // the rows' value buttons are centred here
constexpr float kTopRowY = 1800.0f;  // the first row, under the panel's title
constexpr float kRowStep = 112.0f;   // one row lower
constexpr float kTextSize = 52.0f;

const eng::Color4B kCaptionColour(244, 210, 122, 255);

SoundManager* soundManager() {
    // Fetched anew at each use and possibly null: the callers test it and leave the sound alone
    // when there is none.
    return HudHost::getInstance()->getSoundManager();
}

void setIfChanged(eng::Label* label, const std::string& text) {
    // refresh() runs at key and button presses, most of which change nothing, so a label is
    // written only when its text differs. A null label is passed over.
    if (label != nullptr && label->getString() != text) label->setString(text);
}

const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string upper(std::string text) {
    // The cast matters: std::toupper is undefined for a negative value, which a plain char above
    // 127 can be. The text is handled byte by byte, not by whole UTF-8 characters.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

eng::Label* makeLabel(const std::string& text, eng::Vec2 anchor, eng::Vec2 position,
                      float size = kTextSize) {
    eng::Label* label = eng::Label::createWithTTF(text, kDisplayFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

MenuItemImageSound* makeButton(const std::string& base, eng::Vec2 position,
                               std::function<void()> operation) {
    // One base name gives both pictures: "btn_back" loads options/btn_back.png and, for the
    // pressed state, options/btn_back_prs.png. The operation is moved into the callback, which
    // drops the sender argument the menu passes.
    MenuItemImageSound* item =
        MenuItemImageSound::create("options/" + base + ".png", "options/" + base + "_prs.png",
                                   [operation = std::move(operation)](eng::Ref*) { operation(); });
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(position);
    return item;
}

}  // namespace

OptionsView* OptionsView::create() {
    return eng::initAndAutorelease(new OptionsView(), &OptionsView::init);
}

OptionsView::~OptionsView() {
    // close() cancels too, but the view can also go without it, as when its scene is torn down. A
    // capture still waiting would then call a refresh() on a destroyed view.
    eng::KeyBindings::cancelCapture();
}

bool OptionsView::init() {
    if (!eng::Node::init()) return false;
    setName(kName);
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimmerOpacity)));
    // The panel is built before refresh() runs, since that writes into the labels made here.
    buildPanel();
    installInput();
    refresh();
    return true;
}

// --- opening --------------------------------------------------------------------------------

void OptionsView::attachOpener(eng::Node* screen, eng::Vec2 position) {
    if (!eng::Application::hasKeyboard()) return;
    MenuItemImageSound* gear = makeButton("btn_options", position, [] { open(); });
    gear->setName("options button");
    eng::Menu* menu = eng::Menu::create(gear);
    menu->setPosition(0.0f, 0.0f);
    screen->addChild(menu);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::O) open();
    };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
}

// The panel goes over everything the scene draws (the title's clouds and
// castle lie in front of the title's own buttons).
OptionsView* OptionsView::open() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Null tells the caller that nothing was opened, either for want of a running scene or because
    // a panel is up. Pressing O again therefore doesn't stack a second one.
    if (scene == nullptr || scene->getChildByName(kName) != nullptr) return nullptr;
    OptionsView* view = create();
    if (view != nullptr) scene->addChild(view, kDepth);
    return view;
}

// --- layout ---------------------------------------------------------------------------------

void OptionsView::buildPanel() {
    eng::Sprite* panel = eng::Sprite::create("options/img_panel.png");
    panel->setPosition(621.0f, 1104.0f);
    addChild(panel);

    // y is the centre of the current row and is lowered in the argument of each call: 1800 for the
    // music, then 1688, 1576 and 1464 for the vertical sync.
    float y = kTopRowY;
    addVolumeRow("MUSIC", y, musicValue_, 0);
    addVolumeRow("EFFECTS", y -= kRowStep, effectsValue_, 1);
    // addValueRow() hands its button back through a reference. These two rows need no later access
    // to theirs, so both write to this throwaway pointer; the buttons themselves still reach the
    // menu through items_.
    MenuItemImageSound* unused = nullptr;
    addValueRow("FULLSCREEN", y -= kRowStep, fullscreenValue_, unused,
                [this] { toggleFullscreen(); });
    addValueRow("VERTICAL SYNC", y -= kRowStep, vsyncValue_, unused, [this] { toggleVsync(); });
    // An extra gap of 44.8 sets the key rows apart: y becomes 1419.2, and the first key row lands
    // at 1307.2.
    y -= kRowStep * 0.4f;
    for (int i = 0; i < eng::KeyBindings::kActionCount; ++i) {
        // The loop index is the action's number and also its slot in keyLabels_ and keyButtons_;
        // refresh() and the getters rely on the same mapping.
        const auto action = static_cast<Action>(i);
        addValueRow(std::string("KEY ") + upper(eng::KeyBindings::nameOf(action)), y -= kRowStep,
                    keyLabels_[size_t(i)], keyButtons_[size_t(i)],
                    [this, action] { rebind(action); });
    }
    controllerLabel_ = makeLabel("", {0.5f, 0.5f}, {621.0f, y -= kRowStep * 1.2f}, 40.0f);
    controllerLabel_->setTextColor(kCaptionColour);
    addChild(controllerLabel_);

    MenuItemImageSound* back = makeButton("btn_back", {621.0f, 250.0f}, [this] { close(); });
    back->setFocusPreferred(true);
    items_.push_back(back);
    // The menu is made from items_ as it stands now, so a row has to be added before this line for
    // its buttons to work.
    eng::Menu* menu = eng::Menu::createWithArray(items_);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
}

void OptionsView::addCaption(const std::string& text, float y) {
    eng::Label* caption = makeLabel(text, {0.0f, 0.5f}, {kCaptionX, y});
    caption->setTextColor(kCaptionColour);
    addChild(caption);
}

// NAME   [-]  70  [+]
void OptionsView::addVolumeRow(const std::string& name, float y, eng::Label*& value, int which) {
    addCaption(name, y);
    // 0 stands for the music and any other value for the effects. The flag is copied into both
    // callbacks, as the parameters are gone by the time a button is pressed.
    const bool music = which == 0;
    // The buttons stand 200 to either side of the value, at x 690 and 1090.
    MenuItemImageSound* down = makeButton("btn_minus", {kValueX - 200.0f, y}, [this, music] {
        music ? stepMusic(-1) : stepEffects(-1);
    });
    MenuItemImageSound* up = makeButton("btn_plus", {kValueX + 200.0f, y},
                                        [this, music] { music ? stepMusic(1) : stepEffects(1); });
    if (music) musicUp_ = up;
    items_.push_back(down);
    items_.push_back(up);
    value = makeLabel("", {0.5f, 0.5f}, {kValueX, y});
    addChild(value);
}

// NAME   [ value ]
void OptionsView::addValueRow(const std::string& name, float y, eng::Label*& value,
                              MenuItemImageSound*& button, std::function<void()> operation) {
    addCaption(name, y);
    button = makeButton("btn_value", {kValueX, y}, std::move(operation));
    items_.push_back(button);
    value = makeLabel("", {0.5f, 0.5f}, {kValueX, y});
    // The value lies on top of its button, and the menu is added after it, so it needs the higher
    // order 1 to stay in front. The volume rows' values stand between their buttons and do
    // without.
    addChild(value, 1);
}

// Nothing behind the panel hears a touch or a key; the back key closes it,
// and any key or button puts the values right (a pad plugged in meanwhile).
void OptionsView::installInput() {
    UiToolMethods::blockInputBehind(this);

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::BACK) {
            close();
        } else {
            refresh();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    auto* pad = eng::EventListenerController::create();
    pad->onButtonPressed = [this](eng::ControllerButton, eng::Event*) { refresh(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(pad, this);
}

// --- values ---------------------------------------------------------------------------------

void OptionsView::refresh() {
    if (SoundManager* sound = soundManager()) {
        // With the switch off the label reads OFF, whatever volume the manager reports.
        setIfChanged(musicValue_, sound->isPlayBackground()
                                      ? std::to_string(sound->getMusicVolume())
                                      : std::string("OFF"));
        setIfChanged(effectsValue_, sound->isPlayEffect()
                                        ? std::to_string(sound->getEffectsVolume())
                                        : std::string("OFF"));
    }
    setIfChanged(fullscreenValue_, onOff(eng::DisplayOptions::isFullscreen()));
    setIfChanged(vsyncValue_, onOff(eng::DisplayOptions::isVsync()));
    // The row whose action is waiting for a key shows the prompt in place of its key's name.
    const auto waiting = eng::KeyBindings::capturing();
    for (int i = 0; i < eng::KeyBindings::kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        setIfChanged(keyLabels_[size_t(i)], waiting == action
                                                ? std::string("PRESS A KEY")
                                                : upper(eng::KeyBindings::keyNameOf(action)));
    }
    setIfChanged(controllerLabel_, controllerText());
    // Some pads' names make the line wider than the rows above it: it shrinks to their width.
    TextFit::shrinkToWidth(controllerLabel_, eng::kDesignSize.width - 2.0f * kCaptionX);
}

// "XBOX PAD: STRAIGHT X, SHIELD Y, SMASH B, PAUSE START", or the stand-in
// names of a generic pad.
std::string OptionsView::controllerText() const {
    using Button = eng::ControllerButton;
    const auto kind = eng::ControllerNames::padKind();
    const std::string pad = eng::ControllerNames::kindName(kind);
    const auto name = [kind](Button b) { return eng::ControllerNames::buttonName(b, kind); };
    // An empty kind name gives "CONTROLLER: STRAIGHT ..."; otherwise the name is followed by
    // "PAD". The capitals are made at the end, over the whole line.
    return upper((pad.empty() ? std::string("Controller") : pad + " pad") + ": straight " +
                 name(Button::X) + ", shield " + name(Button::Y) + ", smash " + name(Button::B) +
                 ", pause " + name(Button::START));
}

void OptionsView::stepMusic(int steps) {
    if (SoundManager* sound = soundManager()) {
        // While the music is off, counting starts from 0 and not from the volume the manager
        // reports: with 70 reported, one press of + asks for 10. The sum isn't clamped here, so +
        // at 100 passes 110 on; the label then shows what the manager reports back.
        const int from = sound->isPlayBackground() ? sound->getMusicVolume() : 0;
        sound->setMusicVolume(from + steps * kVolumeStep);
    }
    refresh();
}

void OptionsView::stepEffects(int steps) {
    if (SoundManager* sound = soundManager()) {
        // Counts from 0 while the effects are off, as stepMusic() does for the music.
        const int from = sound->isPlayEffect() ? sound->getEffectsVolume() : 0;
        sound->setEffectsVolume(from + steps * kVolumeStep);
    }
    refresh();
}

void OptionsView::toggleFullscreen() {
    eng::DisplayOptions::setFullscreen(!eng::DisplayOptions::isFullscreen());
    // The label is read back from the display options, so it shows the state they report and not
    // the one asked for.
    refresh();
}

void OptionsView::toggleVsync() {
    eng::DisplayOptions::setVsync(!eng::DisplayOptions::isVsync());
    refresh();
}

void OptionsView::rebind(Action action) {
    // The callback puts the new key's name on the row once the capture ends. It holds a bare
    // pointer to this view, hence the cancelling in close() and in the destructor.
    eng::KeyBindings::captureNext(action, [this] { refresh(); });
    // This second refresh has to follow captureNext(): only then does capturing() report the
    // action, which brings up the prompt.
    refresh();
}

void OptionsView::close() {
    // Cancelled first, while the view is sure to exist; the removal below may destroy it.
    eng::KeyBindings::cancelCapture();
    removeFromParent();
}

eng::Label* OptionsView::getKeyLabel(Action action) const {
    // The action is used as an index without a check, so it must be below kActionCount.
    return keyLabels_[size_t(action)];
}

MenuItemImageSound* OptionsView::getKeyButton(Action action) const {
    return keyButtons_[size_t(action)];
}
