#include "bridge/desktop/EngineDesktopPresenter.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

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

// The popup box, centred in the design area.
constexpr float kBoxWidth = 1100.0f;
constexpr float kBoxHeight = 1000.0f;
constexpr float kTextWidth = 1000.0f;
constexpr float kTextHeight = 700.0f;
// The OK button of a popup, centred at the bottom of the box.
const eng::Size kOkSize{360.0f, 140.0f};
constexpr float kOkBottom = 60.0f;

const eng::Color4B kWhite(255, 255, 255, 255);
const eng::Color4B kButtonColour(90, 90, 110, 255);
// The game's own colours: its gold headings and its red close buttons.
const eng::Color4B kGold(198, 183, 121, 255);
const eng::Color3B kRedButton(176, 52, 44);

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
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    const float scale = std::min({1.0f, space.width / size.width, space.height / size.height});
    label->setScale(scale);
}

// Removes the node after the current event, not from inside its dispatch.
void removeSoon(eng::Node* node) {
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
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touch->onTouchEnded = [onTap](eng::Touch* t, eng::Event*) { onTap(t->getLocation()); };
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

// A captioned block that the keyboard focus can rest on and press; the
// modal layer under it decides what a tap on it does.
eng::LayerColor* makeButton(const std::string& caption, eng::Rect area) {
    auto* button = eng::LayerColor::create(kButtonColour, area.size.width, area.size.height);
    button->setPosition(area.origin);
    button->setFocusable(true);
    auto* label = makeLabel(caption, 56, area.size.width - 20.0f);
    label->setPosition(eng::Vec2(area.size.width / 2, area.size.height / 2));
    button->addChild(label, 1, "text");
    return button;
}

eng::LayerColor* makePreferredButton(const std::string& caption, eng::Rect area) {
    eng::LayerColor* button = makeButton(caption, area);
    button->setFocusPreferred(true);
    return button;
}

}  // namespace

EngineDesktopPresenter::~EngineDesktopPresenter() {
    director()->removeFrameListener(this);
}

void EngineDesktopPresenter::showPopup(const std::string& text) {
    showPanel("", {text});
}

void EngineDesktopPresenter::showPanel(const std::string& title,
                                       const std::vector<std::string>& lines) {
    std::string body = title.empty() ? "" : title + "\n\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        body += (i > 0 ? "\n" : "") + lines[i];
    }
    std::printf("[desktop] %s\n", body.c_str());
    const eng::Size size = designSize();
    auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 170), size.width, size.height);
    dim->setName(kPopupName);
    // A tap anywhere, the OK button or the back key closes it.
    makeModal(
        dim, [dim](eng::Vec2) { removeSoon(dim); }, [dim] { removeSoon(dim); });
    auto* box = eng::LayerColor::create(eng::Color4B(40, 40, 52, 240), kBoxWidth, kBoxHeight);
    box->setPosition(eng::Vec2((size.width - kBoxWidth) / 2, (size.height - kBoxHeight) / 2));
    dim->addChild(box);
    auto* label = makeLabel(body, 48, kTextWidth);
    label->setPosition(eng::Vec2(
        kBoxWidth / 2, kOkBottom + kOkSize.height + (kBoxHeight - kOkBottom - kOkSize.height) / 2));
    fitLabel(label, eng::Size(kTextWidth, kTextHeight));
    box->addChild(label);
    box->addChild(makePreferredButton("OK", eng::Rect((kBoxWidth - kOkSize.width) / 2, kOkBottom,
                                                      kOkSize.width, kOkSize.height)));
    director()->getOverlay()->addChild(dim);
}

namespace {

// The switch panel's parts, in design points.
const eng::Rect kSwitchBox(221, 1504, 800, 160);
const eng::Rect kDoneButton(421, 704, 400, 150);

// The consent popups' own font and colours: their green title, grey text.
constexpr const char* kConsentFont = "UserPrivacy/NotoSans-Bold.ttf";
const eng::Color4B kConsentTitle(76, 191, 86, 255);
const eng::Color4B kConsentBody(98, 98, 98, 255);

eng::Label* makeConsentLabel(const std::string& text, float size, eng::Color4B colour) {
    auto* label = eng::Label::createWithTTF(text, kConsentFont, size);
    label->setMaxLineWidth(900.0f);  // inside the frame
    label->setAlignment(eng::TextHAlignment::CENTER);
    label->setTextColor(colour);
    return label;
}

// The consent popups' frame (a cap, the middle stretched, the cap flipped),
// `height` high around `middle`.
constexpr float kFrameMiddleY = 1300.0f;
constexpr float kFrameHeight = 1480.0f;

void addConsentFrame(eng::Node* page, eng::Vec2 middle, float height) {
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

// The game's grey value button, stretched over `button`'s block, which
// stops drawing itself: the block stays what the focus and taps measure.
void faceWithGameButton(eng::LayerColor* button) {
    button->setOpacity(0);
    auto* face = eng::Sprite::create("options/btn_value.png");
    const eng::Size area = button->getContentSize();
    const eng::Size picture = face->getContentSize();
    face->setScaleX(area.width / picture.width);
    face->setScaleY(area.height / picture.height);
    face->setPosition(eng::Vec2(area.width / 2, area.height / 2));
    button->addChild(face, 0, "face");
    auto* caption = static_cast<eng::Label*>(button->getChildByName("text"));
    caption->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
}

// On is the game's green (its "on" switches are green), off its grey.
void showSwitchState(eng::LayerColor* button, bool on) {
    button->getChildByName("face")->setColor(on ? eng::Color3B(120, 255, 110)
                                                : eng::Color3B(255, 255, 255));
    auto* caption = static_cast<eng::Label*>(button->getChildByName("text"));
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
    auto* sky = eng::Sprite::create("titlepage/img_title_bg.png");
    sky->setScale(2.0f);  // drawn at half size, as the title does
    sky->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    panel->page->addChild(sky);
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
    panel->toggle = makeButton("", kSwitchBox);
    faceWithGameButton(panel->toggle);
    showSwitchState(panel->toggle, on);
    panel->page->addChild(panel->toggle);
    eng::LayerColor* done = makeButton("Done", kDoneButton);
    faceWithGameButton(done);
    panel->page->addChild(done);
    director()->getOverlay()->addChild(panel->page);
}

void EngineDesktopPresenter::showToast(const std::string& text) {
    std::printf("[desktop] %s\n", text.c_str());
    auto* back = eng::LayerColor::create(eng::Color4B(0, 0, 0, 200), 1142, 220);
    back->setName(kToastName);
    back->setPosition(eng::Vec2(50, 260));
    auto* label = makeLabel(text, 40, 1080);
    label->setPosition(eng::Vec2(571, 110));
    fitLabel(label, eng::Size(1100, 200));
    back->addChild(label);
    director()->getOverlay()->addChild(back);
    back->scheduleOnce([back](float) { back->removeFromParent(); }, kToastSeconds, kToastName);
}

void EngineDesktopPresenter::showAdvert(std::shared_ptr<DesktopAdvert> advert) {
    if (advert_) {
        advert_->abandon();  // one screen at a time: the older request fails
        closeAdvertScreen();
    }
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
    // The game's own art is the advert: its title sky, logo and castle.
    auto* sky = eng::Sprite::create("titlepage/img_title_bg.png");
    sky->setScale(2.0f);  // drawn at half size, as the title does
    sky->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    screen->addChild(sky);
    auto* castle = eng::Sprite::create("titlepage/img_castle.png");
    castle->setPosition(eng::Vec2(size.width / 2, 760));
    screen->addChild(castle);
    auto* logo = eng::Sprite::create("titlepage/img_logo.png");
    logo->setPosition(eng::Vec2(size.width / 2, 1560));
    screen->addChild(logo);
    const bool video = advert.kind() == DesktopAdvert::Kind::Video;
    auto* title = makeLabel(video ? "REWARDED VIDEO" : "ADVERTISEMENT", 64, 800);
    title->setTextColor(kGold);
    title->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
    title->setPosition(eng::Vec2(size.width / 2 - 150, size.height - 140));
    screen->addChild(title);
    // The countdown: a turning ring and the seconds left under it.
    auto* ring = eng::Sprite::create("UserPrivacy/loading.png");
    ring->setScale(2.0f);
    ring->setPosition(eng::Vec2(size.width / 2, 300));
    ring->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, -360.0f)));
    screen->addChild(ring);
    countdown_ = makeLabel("", 48, 1100);
    countdown_->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
    countdown_->setPosition(eng::Vec2(size.width / 2, 140));
    screen->addChild(countdown_);
    eng::LayerColor* close = makePreferredButton("CLOSE", closeButton);
    close->setColor(kRedButton);
    screen->addChild(close);
    return screen;
}

void EngineDesktopPresenter::tickAdvert(float dt) {
    if (!advert_ || advert_->isAnswered()) {
        closeAdvertScreen();
        return;
    }
    advert_->update(dt);
    const bool video = advert_->kind() == DesktopAdvert::Kind::Video;
    countdown_->setString((video ? "Reward in " : "Closes in ") +
                          std::to_string(advert_->secondsLeft()) + " s");
    if (advert_->isAnswered()) {
        closeAdvertScreen();
    }
}

void EngineDesktopPresenter::closeAdvertScreen() {
    director()->removeFrameListener(this);
    if (advertScreen_) {
        removeSoon(advertScreen_.get());
    }
    advertScreen_.reset();
    advert_.reset();
    countdown_ = nullptr;
}
