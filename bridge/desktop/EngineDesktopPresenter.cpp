#include "bridge/desktop/EngineDesktopPresenter.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "bridge/desktop/DesktopButton.h"
#include "core/GameNames.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

// The popup box, centred in the design area, holds the consent popups'
// frame (its caps, 40 high each, inside the box).
constexpr float kBoxWidth = 1100.0f;
constexpr float kBoxHeight = 1000.0f;
constexpr float kFrameWidth = 1000.0f;
constexpr float kFrameCap = 40.0f;
constexpr float kTextWidth = 900.0f;  // inside the 1000-wide frame
constexpr float kHeadingTop = 60.0f;  // below the box's top
// The OK button of a popup, centred at the bottom of the box.
const eng::Size kOkSize{360.0f, 140.0f};
constexpr float kOkBottom = 60.0f;
constexpr float kOkGap = 40.0f;  // between the text and the OK button
constexpr const char* kOkPicture = "tutorial/btn_okay.png";
constexpr const char* kOkPressedPicture = "tutorial/btn_okay_prs.png";
// The game's blank button, which the stand-ins write their words on.
constexpr const char* kButtonPicture = "options/btn_value.png";
constexpr const char* kButtonPressedPicture = "options/btn_value_prs.png";

// The game's toasts: white words in its display font on a black box that
// fits them, 30 points either side and 15 above and below, 400 points up.
constexpr float kToastY = 400.0f;
constexpr float kToastFontSize = 100.0f;
const eng::Size kToastMargin{60.0f, 30.0f};
const eng::Size kToastTextSpace{1100.0f, 500.0f};

const eng::Color4B kWhite(255, 255, 255, 255);
// The game's own colours: its gold headings and its red close buttons.
const eng::Color4B kGold(198, 183, 121, 255);
const eng::Color3B kRedButton(255, 110, 100);  // tints the grey button red

// The consent popups' own font and colours: their green title, grey text.
// (The bridge sits below the consent popups, so they are restated here.)
constexpr const char* kConsentFont = "UserPrivacy/NotoSans-Bold.ttf";
const eng::Color4B kConsentTitle(76, 191, 86, 255);
const eng::Color4B kConsentBody(98, 98, 98, 255);

eng::Director* director() {
    return eng::Director::getInstance();
}

eng::Size designSize() {
    return director()->getWinSize();
}

eng::Label* makeLabel(const std::string& text, float size, float wrapWidth) {
    auto* label = eng::Label::createWithTTF(text, kDisplayFont, size);
    label->setMaxLineWidth(wrapWidth);
    label->setAlignment(eng::TextHAlignment::CENTER);
    label->setTextColor(kWhite);
    return label;
}

// Shrinks a label that would not fit its place (a long address has no
// blank to wrap at).
void fitLabel(eng::Label* label, eng::Size space) {
    const eng::Size size = label->getContentSize();
    // An empty text can measure zero, and the divisions below need a size above that.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // The 1.0 keeps short text from being enlarged. A label of 2000 by 350 in a space of 1000 by
    // 700 gets min(1, 0.5, 2) = 0.5.
    const float scale = std::min({1.0f, space.width / size.width, space.height / size.height});
    label->setScale(scale);
}

eng::Label* makeConsentLabel(const std::string& text, float size, eng::Color4B colour) {
    auto* label = eng::Label::createWithTTF(text, kConsentFont, size);
    label->setMaxLineWidth(kTextWidth);
    label->setAlignment(eng::TextHAlignment::CENTER);
    label->setTextColor(colour);
    return label;
}

// The consent popups' frame (a cap, the middle stretched, the cap flipped),
// `height` high around `middle` between the caps.
void addConsentFrame(eng::Node* page, eng::Vec2 middle, float height) {
    // The middle's white as a block under it: the same picture where the
    // frame's pictures load, a box still drawn where they do not.
    auto* backing = eng::LayerColor::create(kWhite, kFrameWidth, height);
    backing->setPosition(eng::Vec2(middle.x - kFrameWidth / 2, middle.y - height / 2));
    page->addChild(backing);
    const struct {
        const char* picture;
        float anchorY, y, scaleY;
    } pieces[] = {{"UserPrivacy/pop_box_round.png", 0.0f, height / 2, 1.0f},
                  {"UserPrivacy/pop_box_mid.png", 1.0f, height / 2, height},
                  {"UserPrivacy/pop_box_round.png", 0.0f, -height / 2, -1.0f}};
    for (const auto& piece : pieces) {
        auto* sprite = eng::Sprite::create(piece.picture);
        sprite->setAnchorPoint(eng::Vec2(0.5f, piece.anchorY));
        sprite->setPosition(eng::Vec2(middle.x, middle.y + piece.y));
        sprite->setScaleY(piece.scaleY);
        page->addChild(sprite);
    }
}

// A panel's heading in the consent popups' green under the box's top, and
// its text in their grey, centred in the room between it and the OK button.
void addPanelText(eng::Node* box, const std::string& title, const std::string& body) {
    float top = kBoxHeight - kHeadingTop;
    if (!title.empty()) {
        auto* heading = makeConsentLabel(title, 64, kConsentTitle);
        heading->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
        heading->setPosition(eng::Vec2(kBoxWidth / 2, top));
        box->addChild(heading);
        top -= heading->getContentSize().height + kOkGap;
    }
    const float bottom = kOkBottom + kOkSize.height + kOkGap;
    auto* text = makeConsentLabel(body, 48, kConsentBody);
    text->setPosition(eng::Vec2(kBoxWidth / 2, (top + bottom) / 2));
    fitLabel(text, eng::Size(kTextWidth, top - bottom));
    box->addChild(text);
}

// Removes the node after the current event, not from inside its dispatch.
void removeSoon(eng::Node* node) {
    // The captured reference keeps the node alive until the posted call has run, even if its
    // parent lets go of it earlier.
    eng::RefPtr<eng::Node> held(node);
    director()->runOnMainThread([held] { held->removeFromParent(); });
}

// Makes `layer` modal: it claims and swallows every touch (onTap gets the
// point where one ended) and takes the back key.
void makeModal(eng::Node* layer, std::function<void(eng::Vec2)> onTap,
               std::function<void()> onBack) {
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->setModal(true);
    // A dressed button looks pressed while the finger is down on it.
    touch->onTouchBegan = [layer](eng::Touch* t, eng::Event*) {
        DesktopButton::pressAt(layer, t->getLocation());
        return true;
    };
    touch->onTouchMoved = [layer](eng::Touch* t, eng::Event*) {
        DesktopButton::pressAt(layer, t->getLocation());
    };
    touch->onTouchEnded = [layer, onTap](eng::Touch* t, eng::Event*) {
        DesktopButton::pressAt(layer, std::nullopt);
        onTap(t->getLocation());
    };
    touch->onTouchCancelled = [layer](eng::Touch*, eng::Event*) {
        DesktopButton::pressAt(layer, std::nullopt);
    };
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [onBack](eng::KeyCode key, eng::Event* event) {
        if (key != eng::KeyCode::BACK) return;
        event->stopPropagation();
        onBack();
    };
    eng::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch, layer);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
}

// The game's title sky over the whole screen (drawn at half size, as the
// title does).
void addTitleSky(eng::Node* screen) {
    const eng::Size size = designSize();
    auto* sky = eng::Sprite::create("titlepage/img_title_bg.png");
    sky->setScale(2.0f);
    sky->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    screen->addChild(sky);
}

// The advert is the game's own art: its title sky, castle and logo.
void addAdvertArt(eng::Node* screen) {
    const float middle = designSize().width / 2;
    addTitleSky(screen);
    auto* castle = eng::Sprite::create("titlepage/img_castle.png");
    castle->setPosition(eng::Vec2(middle, 760));
    screen->addChild(castle);
    auto* logo = eng::Sprite::create("titlepage/img_logo.png");
    logo->setPosition(eng::Vec2(middle, 1560));
    screen->addChild(logo);
}

// The countdown's turning ring; the seconds left go under it.
void addCountdownRing(eng::Node* screen) {
    auto* ring = eng::Sprite::create("UserPrivacy/loading.png");
    ring->setScale(2.0f);
    ring->setPosition(eng::Vec2(designSize().width / 2, 300));
    ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, -360.0f)));
    screen->addChild(ring);
}

}  // namespace

// The frame listener's callback holds a bare `this`, so it has to be gone before the presenter is.
EngineDesktopPresenter::~EngineDesktopPresenter() {
    director()->removeFrameListener(this);
}

void EngineDesktopPresenter::showPopup(const std::string& text) {
    showPanel("", {text});
}

void EngineDesktopPresenter::showPanel(const std::string& title,
                                       const std::vector<std::string>& lines) {
    std::string body;
    for (size_t i = 0; i < lines.size(); ++i) {
        body += (i > 0 ? "\n" : "") + lines[i];
    }
    std::printf("[desktop] %s\n", title.empty() ? body.c_str() : (title + "\n\n" + body).c_str());
    const eng::Size size = designSize();
    auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 170), size.width, size.height);
    dim->setName(kPopupName);
    // A tap anywhere, the OK button or the back key closes it.
    makeModal(
        dim, [dim](eng::Vec2) { removeSoon(dim); }, [dim] { removeSoon(dim); });
    auto* box = eng::Node::create();
    box->setContentSize(eng::Size(kBoxWidth, kBoxHeight));
    box->setPosition(eng::Vec2((size.width - kBoxWidth) / 2, (size.height - kBoxHeight) / 2));
    dim->addChild(box);
    addConsentFrame(box, eng::Vec2(kBoxWidth / 2, kBoxHeight / 2), kBoxHeight - 2 * kFrameCap);
    addPanelText(box, title, body);
    eng::LayerColor* ok = DesktopButton::create(
        "OK", eng::Rect((kBoxWidth - kOkSize.width) / 2, kOkBottom, kOkSize.width, kOkSize.height));
    DesktopButton::dress(ok, kOkPicture, kOkPressedPicture, DesktopButton::Fit::OwnSize);
    ok->getChildByName(DesktopButton::kCaptionName)->setVisible(false);  // the picture says it
    ok->setFocusPreferred(true);
    box->addChild(ok);
    director()->getOverlay()->addChild(dim);
}

namespace {

// The switch panel's parts, in design points.
const eng::Rect kSwitchBox(221, 1504, 800, 160);
const eng::Rect kDoneButton(421, 704, 400, 150);
// Its frame, the caps included: y 560 to 2040.
constexpr float kFrameMiddleY = 1300.0f;
constexpr float kFrameHeight = 1480.0f - 2 * kFrameCap;

eng::LayerColor* makeGreyButton(const std::string& caption, eng::Rect area) {
    eng::LayerColor* button = DesktopButton::create(caption, area);
    DesktopButton::dress(button, kButtonPicture, kButtonPressedPicture);
    return button;
}

// On is the game's green (its "on" switches are green), off its grey.
void showSwitchState(eng::LayerColor* button, bool on) {
    DesktopButton::tint(button, on ? eng::Color3B(120, 255, 110) : eng::Color3B(255, 255, 255));
    auto* caption = static_cast<eng::Label*>(button->getChildByName(DesktopButton::kCaptionName));
    caption->setString(on ? "ON" : "OFF");
    caption->setTextColor(on ? kWhite : kGold);
}

}  // namespace

void EngineDesktopPresenter::showSwitchPanel(const std::string& title,
                                             const std::string& switchText, bool on,
                                             std::function<void(bool)> onSwitch) {
    std::printf("[desktop] %s: %s is %s\n", title.c_str(), switchText.c_str(), on ? "on" : "off");
    struct Panel {
        bool on;
        eng::LayerColor* page = nullptr;    // owned by the overlay
        eng::LayerColor* toggle = nullptr;  // inside page
    };
    auto panel = std::make_shared<Panel>(Panel{on});
    const eng::Size size = designSize();
    panel->page = eng::LayerColor::create(eng::Color4B(24, 26, 34, 255), size.width, size.height);
    panel->page->setName(kPopupName);
    // The game's title sky behind the consent popups' frame (the flow opens it).
    addTitleSky(panel->page);
    addConsentFrame(panel->page, eng::Vec2(size.width / 2, kFrameMiddleY), kFrameHeight);
    eng::Node* page = panel->page;
    makeModal(
        page,
        [panel, switchText, onSwitch](eng::Vec2 at) {
            if (kSwitchBox.containsPoint(at)) {
                panel->on = !panel->on;
                showSwitchState(panel->toggle, panel->on);
                std::printf("[desktop] %s: %s\n", switchText.c_str(), panel->on ? "on" : "off");
                if (onSwitch) onSwitch(panel->on);
            } else if (kDoneButton.containsPoint(at)) {
                removeSoon(panel->page);
            }
        },
        [page] { removeSoon(page); });
    auto* heading = makeConsentLabel(title, 64, kConsentTitle);
    heading->setPosition(eng::Vec2(size.width / 2, 1900));
    panel->page->addChild(heading);
    auto* text = makeConsentLabel(switchText, 52, kConsentBody);
    text->setPosition(eng::Vec2(size.width / 2, kSwitchBox.maxY() + 90));
    panel->page->addChild(text);
    panel->toggle = makeGreyButton("", kSwitchBox);
    showSwitchState(panel->toggle, on);
    panel->page->addChild(panel->toggle);
    eng::LayerColor* done = makeGreyButton("Done", kDoneButton);
    panel->page->addChild(done);
    director()->getOverlay()->addChild(panel->page);
}

void EngineDesktopPresenter::showToast(const std::string& text) {
    std::printf("[desktop] %s\n", text.c_str());
    auto* toast = eng::Node::create();
    toast->setName(kToastName);
    toast->setPosition(eng::Vec2(designSize().width / 2, kToastY));
    // Wrapped only when it is wider than the screen: a wrapped label is as
    // wide as its wrap width, and the box fits the words.
    auto* label = makeLabel(text, kToastFontSize, 0.0f);
    if (label->getContentSize().width > kToastTextSpace.width) {
        label->setMaxLineWidth(kToastTextSpace.width);
    }
    fitLabel(label, kToastTextSpace);
    toast->addChild(label, 1);
    const eng::Size words = label->getContentSize();
    const eng::Size shown(words.width * label->getScale(), words.height * label->getScale());
    auto* box =
        eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), shown.width + kToastMargin.width,
                                shown.height + kToastMargin.height);
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    toast->addChild(box, 0);
    director()->getOverlay()->addChild(toast);
    toast->scheduleOnce([toast](float) { toast->removeFromParent(); }, kToastSeconds, kToastName);
}

void EngineDesktopPresenter::showAdvert(std::shared_ptr<DesktopAdvert> advert) {
    if (advert_) {
        advert_->abandon();  // one screen at a time: the older request fails
        // Has to follow abandon(), because it lets go of advert_. It also drops the old frame
        // listener before a new one is added for the same owner.
        closeAdvertScreen();
    }
    // Built after the old screen is closed: makeAdvertScreen sets countdown_, which
    // closeAdvertScreen clears.
    eng::Node* screen = makeAdvertScreen(*advert);
    director()->getOverlay()->addChild(screen);
    advert_ = std::move(advert);
    advertScreen_ = screen;
    director()->addFrameListener(this, [this](float dt) { tickAdvert(dt); });
}

eng::Node* EngineDesktopPresenter::makeAdvertScreen(const DesktopAdvert& advert) {
    const eng::Size size = designSize();
    const eng::Rect closeButton(size.width - 380, size.height - 220, 340, 160);
    auto* screen = eng::LayerColor::create(eng::Color4B(18, 18, 24, 255), size.width, size.height);
    screen->setName(kAdvertName);
    makeModal(
        screen,
        [this, closeButton](eng::Vec2 at) {
            if (advert_ && closeButton.containsPoint(at)) advert_->close();
        },
        [this] {
            if (advert_) advert_->close();
        });
    addAdvertArt(screen);
    const bool video = advert.kind() == DesktopAdvert::Kind::Video;
    auto* title = makeLabel(video ? "REWARDED VIDEO" : "ADVERTISEMENT", 64, 800);
    title->setTextColor(kGold);
    title->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
    title->setPosition(eng::Vec2(size.width / 2 - 150, size.height - 140));
    screen->addChild(title);
    addCountdownRing(screen);
    countdown_ = makeLabel("", 48, 1100);
    countdown_->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
    countdown_->setPosition(eng::Vec2(size.width / 2, 140));
    screen->addChild(countdown_);
    eng::LayerColor* close = makeGreyButton("CLOSE", closeButton);
    DesktopButton::tint(close, kRedButton);
    close->setFocusPreferred(true);
    screen->addChild(close);
    return screen;
}

void EngineDesktopPresenter::tickAdvert(float dt) {
    // Catches an advert that was answered between two frames, for example through the close
    // button, without advancing it again. The button's handler leaves the screen up; it is this
    // check that takes it down.
    if (!advert_ || advert_->isAnswered()) {
        closeAdvertScreen();
        return;
    }
    advert_->update(dt);
    const bool video = advert_->kind() == DesktopAdvert::Kind::Video;
    countdown_->setString((video ? "Reward in " : "Closes in ") +
                          std::to_string(advert_->secondsLeft()) + " s");
    // The update above may have brought the answer, and then the screen goes in the same frame.
    if (advert_->isAnswered()) {
        closeAdvertScreen();
    }
}

void EngineDesktopPresenter::closeAdvertScreen() {
    director()->removeFrameListener(this);
    if (advertScreen_) {
        // removeSoon takes its own reference, so the reset below does not free the screen before
        // the posted removal.
        removeSoon(advertScreen_.get());
    }
    advertScreen_.reset();
    advert_.reset();
    // A bare pointer to a label inside the screen, so it must not outlast it.
    countdown_ = nullptr;
}
