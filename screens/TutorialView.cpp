#include "screens/TutorialView.h"

#include <initializer_list>

#include "core/GameNames.h"
#include "engine/app/Application.h"
#include "engine/app/KeyBindings.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kPage1 = "tutorial/img_tutorial1.png";
constexpr const char* kPage2 = "tutorial/img_tutorial2.png";
constexpr const char* kOk = "tutorial/btn_okay.png";
constexpr const char* kOkPressed = "tutorial/btn_okay_prs.png";
constexpr float kPageScale = 2.0f;  // the pages are drawn at half the design size
}  // namespace

TutorialView* TutorialView::create() {
    return eng::initAndAutorelease(new TutorialView(), &TutorialView::init);
}

bool TutorialView::init() {
    if (!eng::Node::init()) return false;
    createTutorial1();
    okButton_ = eng::Sprite::create(kOk);
    okButton_->setPosition(621.0f, 237.0f);
    // A button for the keyboard focus too: a press taps it like a finger.
    okButton_->setFocusable(true);
    okButton_->setFocusPreferred(true);
    addChild(okButton_);
    if (eng::Application::hasKeyboard()) addControlsCaption();
    buttonControl();
    installTouch();
    return true;
}

// Under the OK button, over the bottom of the screen: two lines on a dark band.
void TutorialView::addControlsCaption() {
    constexpr float kBandHeight = 160.0f;  // the OK button starts 172 points up
    constexpr float kTextWidth = 1180.0f;
    auto* band =
        eng::LayerColor::create(eng::Color4B(0, 0, 0, 200), eng::kDesignSize.width, kBandHeight);
    band->setName(kControlsName);
    auto* text = eng::Label::createWithTTF(controlsText(), kDisplayFont, 36);
    text->setAlignment(eng::TextHAlignment::CENTER);
    text->setPosition(eng::kDesignSize.width / 2, kBandHeight / 2);
    const float width = text->getContentSize().width;
    if (width > kTextWidth) text->setScale(kTextWidth / width);
    band->addChild(text);
    addChild(band);
}

std::string TutorialView::controlsText() {
    using Action = eng::KeyBindings::Action;
    using Button = eng::ControllerButton;
    const auto keys = [](std::initializer_list<Action> actions) {
        std::string names;
        for (Action a : actions) {
            if (!names.empty()) names += ' ';
            names += eng::KeyBindings::keyNameOf(a);
        }
        return names;
    };
    const auto buttons = [](std::initializer_list<Button> list) {
        std::string names;
        for (Button b : list) {
            if (!names.empty()) names += ' ';
            names += eng::ControllerNames::buttonName(b);
        }
        return names;
    };
    return "KEYS: arrows or " + keys({Action::Up, Action::Left, Action::Down, Action::Right}) +
           " steer - " + keys({Action::Straight, Action::Shield, Action::Smash}) +
           " fire the skills - Esc pauses\nCONTROLLER: stick or d-pad steers - " +
           buttons({Button::X, Button::Y, Button::B}) + " fire the skills - " +
           buttons({Button::START}) + " pauses";
}

void TutorialView::createTutorial1() {
    page_ = eng::Sprite::create(kPage1);
    page_->setAnchorPoint({0.0f, 0.0f});
    page_->setScale(kPageScale);
    page_->setPosition(0.0f, 0.0f);
    addChild(page_);
}

void TutorialView::createTutorial2() {
    page_->setTexture(kPage2);
}

// The pressed look is withheld for a moment after each page appears.
void TutorialView::buttonControl() {
    buttonReady_ = false;
    scheduleOnce([this](float) { buttonReady_ = true; }, kButtonLockSeconds, "nextbutton enabled");
}

void TutorialView::nextButton() {
    if (secondPage_) {
        removeFromParent();
        return;
    }
    buttonControl();
    createTutorial2();
    secondPage_ = true;
}

// --- touches --------------------------------------------------------------------------------

void TutorialView::installTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // The back key stays with the screen below: over a run it opens the
    // pause screen, over the pause screen it continues the run.
    listener->setBackKeyPassesThrough(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](eng::Touch* touch, eng::Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool TutorialView::isOnButton(eng::Touch* touch) const {
    return okButton_->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

bool TutorialView::onTouchBegan(eng::Touch* touch) {
    if (buttonReady_ && isOnButton(touch)) okButton_->setTexture(kOkPressed);
    return true;
}

// A release on the button always counts, even while the pressed look is
// withheld.
void TutorialView::onTouchEnded(eng::Touch* touch) {
    okButton_->setTexture(kOk);
    if (isOnButton(touch)) nextButton();
}
