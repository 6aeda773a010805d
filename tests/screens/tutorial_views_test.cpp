// The two tutorials in a plain running scene, played through touches: the
// OK button of the how-to-play pages (each release on it counts, the pressed
// look waits 0.5 s after a page appears, a release elsewhere does nothing),
// and the update hint that swallows taps for its first 1.7 s.

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/KeyBindings.h"
#include "engine/director/Director.h"
#include "engine/input/ControllerNames.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"
#include "tests/screens/kit/ui_kit_world.h"

namespace {

// Plays both tutorial overlays through simulated touches and checks page, button look and closing.
// A full-screen button lies beneath them and counts the taps it receives, so tapsBelow_ shows
// whether an overlay let a touch through. Tests open an overlay with openTutorial() or openHint(),
// which also run one frame, and then mix touches with stepped time, since the locks depend on the
// clock. The fixtures hold a counted reference to the overlay, so it can still be questioned after
// it has left the layer.
constexpr float kOkX = 621.0f;  // the OK button's centre
constexpr float kOkY = 237.0f;

// A world with a full-screen button under the overlay, to see what leaks.
class TutorialWorld : public UiKitWorld {
protected:
    // The button goes in first with the default order and the overlays come later with order 100
    // or 500, so they lie above it.
    void SetUp() override {
        UiKitWorld::SetUp();
        eng::MenuItem* below = eng::MenuItem::create([this](eng::Ref*) { ++tapsBelow_; });
        below->setContentSize(eng::Size(1242, 2208));
        eng::Menu* menu = eng::Menu::create(below);
        menu->setPosition(0, 0);
        layer()->addChild(menu);
    }

    TutorialView* openTutorial() {
        tutorial_ = TutorialView::create();
        layer()->addChild(tutorial_.get(), 100);
        step();
        return tutorial_.get();
    }
    // A closed tutorial has no parent; the object itself lives on through tutorial_.
    bool tutorialShown() const { return tutorial_ != nullptr && tutorial_->getParent() != nullptr; }
    std::string okImage() const { return tutorial_->getOkButton()->getImageName(); }

    void tapOk() {
        td().tap(kOkX, kOkY);
        step();
    }

    eng::RefPtr<TutorialView> tutorial_;  // kept to look at it after it leaves
    int tapsBelow_ = 0;
};

TEST_F(TutorialWorld, OpensOnPageOneWithTheButtonLocked) {
    TutorialView* tutorial = openTutorial();
    EXPECT_EQ(tutorial->getPage()->getImageName(), "tutorial/img_tutorial1.png");
    EXPECT_EQ(tutorial->getPage()->getScale(), 2.0f);
    EXPECT_EQ(tutorial->getPage()->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(tutorial->getOkButton()->getPosition(), eng::Vec2(kOkX, kOkY));
    EXPECT_FALSE(tutorial->isButtonReady());
    EXPECT_FALSE(tutorial->isSecondPage());
    // The lock lasts 0.5 s from the page's appearance, and the frame run on opening counts as
    // well.
    stepSeconds(0.5f);
    EXPECT_TRUE(tutorial->isButtonReady());
}

TEST_F(TutorialWorld, OnADesktopThePagesNameTheKeysAndButtonsThatSteerAndFire) {
    EXPECT_EQ(openTutorial()->getChildByName(TutorialView::kControlsName), nullptr)
        << "a phone's tutorial is the pages alone";
    // Takes the phone version off the layer before openTutorial() replaces the reference to it.
    tutorial_->removeFromParent();
    eng::Application::setHasKeyboard(true);
    eng::Node* caption = openTutorial()->getChildByName(TutorialView::kControlsName);
    // The flag is static, so it is put back right after the view is built, before a failing
    // assertion could end the test and leave it on.
    eng::Application::setHasKeyboard(false);
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->getChildrenCount(), 1u);
    const std::string text = caption->getChildren().front()->getText();
    for (const char* part : {"W A S D", "1 2 3", "Esc", "X Y B", "Start"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // Y grows upwards, so the caption's top edge must not pass the button's bottom edge.
    EXPECT_LE(caption->getBoundingBox().maxY(), tutorial_->getOkButton()->getBoundingBox().minY())
        << "under the OK button";
    // Rebound on the options panel, and a PlayStation pad: the caption says so.
    using Action = eng::KeyBindings::Action;
    // Up takes Shield's key and Shield gets Up's. With W and 2 exchanged, "W A S D" becomes "2 A S
    // D" and "1 2 3" becomes "1 W 3".
    eng::KeyBindings::bind(Action::Up, eng::KeyBindings::scancodeOf(Action::Shield));  // a swap
    eng::ControllerNames::setPadKind(eng::ControllerNames::PadKind::PlayStation);
    // The text is copied before the pad kind and the bindings are restored, so the checks can run
    // on clean global state.
    const std::string rebound = TutorialView::controlsText();
    eng::ControllerNames::setPadKind(eng::ControllerNames::PadKind::Generic);
    eng::KeyBindings::resetToDefaults();
    for (const char* part : {"2 A S D", "1 W 3", "Square Triangle Circle", "Options pauses"}) {
        EXPECT_NE(rebound.find(part), std::string::npos) << part << " in " << rebound;
    }
    tapOk();
    EXPECT_TRUE(tutorial_->isSecondPage()) << "the caption takes no touches from OK";
}

TEST_F(TutorialWorld, TwoQuickTapsOnOkGoThroughBothPages) {
    openTutorial();
    // Comes one frame after opening, far inside the 0.5 s lock: the lock governs the pressed look,
    // not whether a release counts.
    tapOk();
    ASSERT_TRUE(tutorialShown());
    EXPECT_TRUE(tutorial_->isSecondPage());
    EXPECT_EQ(tutorial_->getPage()->getImageName(), "tutorial/img_tutorial2.png");
    tapOk();
    EXPECT_FALSE(tutorialShown()) << "the second release closes it, lock or not";
    EXPECT_EQ(tapsBelow_, 0);
}

TEST_F(TutorialWorld, ReleaseOutsideOkDoesNotTurnThePage) {
    openTutorial();
    // Waits out the lock, since otherwise the pressed picture would not appear on touch down.
    stepSeconds(0.6f);
    td().touchDown(0, kOkX, kOkY);
    EXPECT_EQ(okImage(), "tutorial/btn_okay_prs.png");
    // Slides the finger from y 237 to 837, clear of the button, so the release lands outside it.
    td().touchMove(0, kOkX, kOkY + 600.0f);
    td().touchUp(0, kOkX, kOkY + 600.0f);
    step();
    EXPECT_FALSE(tutorial_->isSecondPage());
    EXPECT_EQ(okImage(), "tutorial/btn_okay.png") << "the pressed look goes with the finger";
}

TEST_F(TutorialWorld, PressedLookWaitsHalfASecondAfterEachPage) {
    openTutorial();
    td().touchDown(0, kOkX, kOkY);
    EXPECT_EQ(okImage(), "tutorial/btn_okay.png") << "locked just after opening";
    td().touchUp(0, kOkX, kOkY);
    step();
    ASSERT_TRUE(tutorial_->isSecondPage());
    // Turning the page starts the lock afresh, so the normal picture stays although the finger is
    // on the button.
    td().touchDown(0, kOkX, kOkY);
    EXPECT_EQ(okImage(), "tutorial/btn_okay.png") << "locked again on page 2";
    td().touchCancel(0, kOkX, kOkY);
    step();
    EXPECT_FALSE(tutorialShown()) << "a cancelled touch on the button counts as a release";
}

TEST_F(TutorialWorld, TouchesElsewhereAreSwallowed) {
    openTutorial();
    td().tap(100, 1500);
    step();
    EXPECT_EQ(tapsBelow_, 0);
    EXPECT_FALSE(tutorial_->isSecondPage());
}

TEST_F(TutorialWorld, OverAPausedDirectorThePagesStillTurn) {
    director()->pause();
    openTutorial();
    // A full second of frames, twice the lock, yet the lock does not run out, because its time
    // comes from the paused clock. Touches do not depend on that clock, so the two taps below
    // still turn and close.
    stepSeconds(1.0f);
    EXPECT_FALSE(tutorial_->isButtonReady()) << "the paused clock holds the lock";
    tapOk();
    tapOk();
    EXPECT_FALSE(tutorialShown());
    director()->resume();
}

// --- the update hint -----------------------------------------------------------------------------

class UpdateHintWorld : public TutorialWorld {
protected:
    UpdateTutorialView* openHint() {
        hint_ = UpdateTutorialView::create();
        layer()->addChild(hint_.get(), 500);
        step();
        return hint_.get();
    }
    bool hintShown() const { return hint_->getParent() != nullptr; }

    eng::RefPtr<UpdateTutorialView> hint_;
};

TEST_F(UpdateHintWorld, IgnoresTapsBefore1_7SecondsThenTheFirstTapCloses) {
    openHint();
    td().tap(621, 1634);  // in the undimmed band
    step();
    // With the few single frames around it the hint is still younger than 1.7 s, so the next tap
    // must not close it.
    stepSeconds(1.5f);
    td().tap(100, 100);
    step();
    EXPECT_TRUE(hintShown());
    EXPECT_FALSE(hint_->isTouchEnabled());
    EXPECT_EQ(tapsBelow_, 0) << "swallowed while blocking";

    // Takes the total past 1.7 s.
    stepSeconds(0.25f);
    EXPECT_TRUE(hint_->isTouchEnabled());
    td().tap(100, 100);
    step();
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(tapsBelow_, 0) << "the closing tap is claimed too";
    // The same spot as the closing tap; now the button underneath gets it, which proves that the
    // earlier zeros were the hint's doing.
    td().tap(100, 100);
    step();
    EXPECT_EQ(tapsBelow_, 1) << "after it, touches reach the screen again";
}

// The lower panel covers y 0 to 1530 and the upper one 1738 to 2208, the top of the screen. The
// open band between them is 208 high with its middle at 1634, where the previous test taps first.
TEST_F(UpdateHintWorld, DimsAllButOneBandAndShowsItsPicture) {
    UpdateTutorialView* hint = openHint();
    ASSERT_EQ(hint->getChildrenCount(), 3u);
    const auto& children = hint->getChildren();
    EXPECT_EQ(children[0]->getBoundingBox().origin, eng::Vec2(0, 0));
    EXPECT_EQ(children[0]->getContentSize(), eng::Size(1242, 1530));
    // 204 of 255 is 80 percent opaque.
    EXPECT_EQ(children[0]->getOpacity(), 204);
    EXPECT_EQ(children[1]->getBoundingBox().origin, eng::Vec2(0, 1738));
    EXPECT_EQ(children[1]->getContentSize(), eng::Size(1242, 470));
    EXPECT_EQ(children[2]->getImageName(), "tutorial/img_upgrade 3.png");
    EXPECT_EQ(children[2]->getAnchorPoint(), eng::Vec2(0.5f, 1.0f));
    EXPECT_EQ(children[2]->getPosition(), eng::Vec2(621, 1600));
}

}  // namespace
