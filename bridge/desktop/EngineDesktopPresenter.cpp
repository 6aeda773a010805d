#include "bridge/desktop/EngineDesktopPresenter.h"

#include <cstdio>
#include <memory>

#include "core/GameNames.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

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
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    return label;
}

// A node over the whole design area that claims and swallows every touch;
// onTap gets the point where a touch ended.
eng::LayerColor* makeBlockingLayer(eng::Color4B colour, std::function<void(eng::Vec2)> onTap) {
    const eng::Size size = designSize();
    auto* layer = eng::LayerColor::create(colour, size.width, size.height);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [onTap](eng::Touch* touch, eng::Event*) {
        onTap(touch->getLocation());
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

// Removes the node after the current event, not from inside its dispatch.
void removeSoon(eng::Node* node) {
    eng::RefPtr<eng::Node> held(node);
    director()->runOnMainThread([held] { held->removeFromParent(); });
}

bool addToRunningScene(eng::Node* node) {
    eng::Scene* scene = director()->getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    scene->addChild(node, EngineDesktopPresenter::kOverlayZ);
    return true;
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
    for (const std::string& line : lines) {
        body += line + "\n";
    }
    body += "\n(tap to close)";
    std::printf("[desktop] %s\n", body.c_str());
    const eng::Size size = designSize();
    eng::LayerColor* dim =
        eng::LayerColor::create(eng::Color4B(0, 0, 0, 170), size.width, size.height);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [dim](eng::Touch*, eng::Event*) { removeSoon(dim); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, dim);
    auto* box = eng::LayerColor::create(eng::Color4B(40, 40, 52, 240), 1100, 1000);
    box->setPosition(eng::Vec2((size.width - 1100) / 2, (size.height - 1000) / 2));
    dim->addChild(box);
    auto* label = makeLabel(body, 48, 1000);
    label->setPosition(eng::Vec2(550, 500));
    box->addChild(label);
    addToRunningScene(dim);
}

namespace {

// The switch panel's parts, in design points.
const eng::Rect kSwitchBox(221, 1504, 800, 160);
const eng::Rect kDoneButton(421, 704, 400, 150);

eng::LayerColor* makeButton(const eng::Rect& rect, eng::Color4B colour, const std::string& text) {
    auto* button = eng::LayerColor::create(colour, rect.size.width, rect.size.height);
    button->setPosition(rect.origin);
    auto* label = makeLabel(text, 56, rect.size.width);
    label->setPosition(eng::Vec2(rect.size.width / 2, rect.size.height / 2));
    button->addChild(label, 1, "text");
    return button;
}

void showSwitchState(eng::LayerColor* button, bool on) {
    button->setColor(on ? eng::Color3B(60, 170, 90) : eng::Color3B(90, 90, 110));
    static_cast<eng::Label*>(button->getChildByName("text"))->setString(on ? "ON" : "OFF");
}

}  // namespace

void EngineDesktopPresenter::showSwitchPanel(const std::string& title,
                                             const std::string& switchText, bool on,
                                             std::function<void(bool)> onSwitch) {
    std::printf("[desktop] %s: %s is %s\n", title.c_str(), switchText.c_str(), on ? "on" : "off");
    struct Panel {
        bool on;
        eng::LayerColor* page = nullptr;    // owned by the scene
        eng::LayerColor* toggle = nullptr;  // inside page
    };
    auto panel = std::make_shared<Panel>(Panel{on});
    panel->page = makeBlockingLayer(
        eng::Color4B(24, 26, 34, 250), [panel, switchText, onSwitch](eng::Vec2 at) {
            if (kSwitchBox.containsPoint(at)) {
                panel->on = !panel->on;
                showSwitchState(panel->toggle, panel->on);
                std::printf("[desktop] %s: %s\n", switchText.c_str(), panel->on ? "on" : "off");
                if (onSwitch) onSwitch(panel->on);
            } else if (kDoneButton.containsPoint(at)) {
                removeSoon(panel->page);
            }
        });
    const eng::Size size = designSize();
    auto* heading = makeLabel(title + "\n(desktop stand-in of the device settings)", 64, 1100);
    heading->setPosition(eng::Vec2(size.width / 2, 1900));
    panel->page->addChild(heading);
    auto* text = makeLabel(switchText, 56, 1000);
    text->setPosition(eng::Vec2(size.width / 2, kSwitchBox.maxY() + 90));
    panel->page->addChild(text);
    panel->toggle = makeButton(kSwitchBox, eng::Color4B(90, 90, 110, 255), "");
    showSwitchState(panel->toggle, on);
    panel->page->addChild(panel->toggle);
    panel->page->addChild(makeButton(kDoneButton, eng::Color4B(90, 90, 110, 255), "Done"));
    addToRunningScene(panel->page);
}

void EngineDesktopPresenter::showToast(const std::string& text) {
    std::printf("[desktop] %s\n", text.c_str());
    auto* back = eng::LayerColor::create(eng::Color4B(0, 0, 0, 200), 1142, 220);
    back->setPosition(eng::Vec2(50, 260));
    auto* label = makeLabel(text, 40, 1080);
    label->setPosition(eng::Vec2(571, 110));
    back->addChild(label);
    if (addToRunningScene(back)) {
        back->scheduleOnce([back](float) { back->removeFromParent(); }, 2.5f, "desktop toast");
    }
}

void EngineDesktopPresenter::showAdvert(std::shared_ptr<DesktopAdvert> advert) {
    if (advert_) {
        advert_->abandon();  // one screen at a time: the older request fails
        closeAdvertScreen();
    }
    eng::Node* screen = makeAdvertScreen(*advert);
    if (!addToRunningScene(screen)) {
        advert->abandon();
        return;
    }
    advert_ = std::move(advert);
    advertScreen_ = screen;
    director()->addFrameListener(this, [this](float dt) { tickAdvert(dt); });
}

eng::Node* EngineDesktopPresenter::makeAdvertScreen(const DesktopAdvert& advert) {
    const eng::Size size = designSize();
    const eng::Rect closeButton(size.width - 380, size.height - 220, 340, 160);
    auto* screen =
        makeBlockingLayer(eng::Color4B(18, 18, 24, 255), [this, closeButton](eng::Vec2 at) {
            if (advert_ && closeButton.containsPoint(at)) {
                advert_->close();
            }
        });
    const bool video = advert.kind() == DesktopAdvert::Kind::Video;
    auto* title =
        makeLabel(video ? "Rewarded video\n(stand-in)" : "Advertisement\n(stand-in)", 80, 1100);
    title->setPosition(eng::Vec2(size.width / 2, size.height / 2 + 200));
    screen->addChild(title);
    countdown_ = makeLabel("", 56, 1100);
    countdown_->setPosition(eng::Vec2(size.width / 2, size.height / 2 - 100));
    screen->addChild(countdown_);
    auto* close = eng::LayerColor::create(eng::Color4B(90, 90, 110, 255), closeButton.size.width,
                                          closeButton.size.height);
    close->setPosition(closeButton.origin);
    auto* closeLabel = makeLabel("Close", 56, 320);
    closeLabel->setPosition(eng::Vec2(closeButton.size.width / 2, closeButton.size.height / 2));
    close->addChild(closeLabel);
    screen->addChild(close);
    return screen;
}

void EngineDesktopPresenter::tickAdvert(float dt) {
    if (!advert_ || advert_->isAnswered()) {
        closeAdvertScreen();
        return;
    }
    // The game may have switched scenes under the screen: follow it.
    eng::Scene* running = director()->getRunningScene();
    if (running != nullptr && advertScreen_->getParent() != running) {
        advertScreen_->removeFromParentAndCleanup(false);
        running->addChild(advertScreen_.get(), kOverlayZ);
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
