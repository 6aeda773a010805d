// The toast: where it sits, how long it lasts, its replacement by a newer
// one, and a toast whose scene is torn down while it is up.

#include <gmock/gmock.h>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "screens/kit/ToastManager.h"
#include "tests/screens/kit/ui_kit_world.h"

namespace {

// Drives the toast manager through its singleton and reads the result back from the scene's layer,
// where a toast is a child at depth 800 holding a box and then a label. Time passes only when a
// test steps the director, so expiry can be checked just before and just after it is due. The
// manager outlives each test, so teardown has to run the last toast out while the director still
// exists.
class ToastTest : public UiKitWorld {
protected:
    void TearDown() override {
        // Let the manager forget the last toast before the world goes.
        stepSeconds(5.0f);
        // The base teardown destroys the director, so it has to come after the stepping. The 5
        // seconds outlast the longest toast used here, which is 2 seconds.
        UiKitWorld::TearDown();
    }
    static ToastManager* toasts() { return ToastManager::getInstance(); }

    int toastsOnLayer() const {
        int count = 0;
        // Adds 1 for each child at depth 800, so another node placed at that depth would be
        // counted as a toast.
        for (eng::Node* child : layer()->getChildren()) count += child->getLocalZOrder() == 800;
        return count;
    }
    static std::string toastText(eng::Node* toast) {
        // Relies on the label being the last child. The toast must have at least one child, and a
        // last child of another type gives an empty string.
        auto* label = dynamic_cast<eng::Label*>(toast->getChildren().back());
        return label ? label->getString() : "";
    }
};

TEST_F(ToastTest, ShowsTextOnABlackBoxLowOnTheScreenForItsTime) {
    toasts()->onToast("Press again to quit", kDisplayFont, 2.0f);
    eng::Node* toast = toasts()->getToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), layer());
    EXPECT_EQ(toast->getLocalZOrder(), 800);
    EXPECT_EQ(toast->getPosition(), eng::Vec2(621, 400));
    ASSERT_EQ(toast->getChildrenCount(), 2u);

    auto* box = dynamic_cast<eng::LayerColor*>(toast->getChildren().front());
    auto* label = dynamic_cast<eng::Label*>(toast->getChildren().back());
    ASSERT_NE(box, nullptr) << "the box is drawn first, under the text";
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Press again to quit");
    EXPECT_FLOAT_EQ(label->getFontSize(), 100);
    const eng::Size text = label->getContentSize();
    EXPECT_EQ(box->getContentSize(), eng::Size(text.width + 60, text.height + 30));
    EXPECT_EQ(box->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getBoundingBox().midX(), 0.0f) << "centred on the toast";
    EXPECT_EQ(box->getBoundingBox().midY(), 0.0f);

    // The two steps bracket the 2 second life: still shown at 1.9, gone at 2.1.
    stepSeconds(1.9f);
    EXPECT_EQ(toasts()->getToast(), toast);
    stepSeconds(0.2f);
    EXPECT_EQ(toasts()->getToast(), nullptr);
    EXPECT_EQ(toastsOnLayer(), 0) << "the toast removes itself";
}

TEST_F(ToastTest, NewerToastReplacesTheShownOneAndLastsItsOwnTime) {
    toasts()->onToast("first", kDisplayFont, 2.0f);
    stepSeconds(1.5f);
    toasts()->onToast("second", kDisplayFont, 2.0f);
    EXPECT_EQ(toastsOnLayer(), 1) << "the older toast goes at once";
    EXPECT_EQ(toastText(toasts()->getToast()), "second");

    stepSeconds(1.0f);  // 2.5 s after the first, 1 s after the second
    ASSERT_NE(toasts()->getToast(), nullptr);
    EXPECT_EQ(toastText(toasts()->getToast()), "second");
    // Now 3.6 s after the first toast and 2.1 s after the second. The check at 2.5 s showed that
    // the first one's end, due at 2.0 s, did not take the second away.
    stepSeconds(1.1f);
    EXPECT_EQ(toasts()->getToast(), nullptr);
    EXPECT_EQ(toastsOnLayer(), 0);
}

TEST_F(ToastTest, ToastOfATornDownSceneIsNotTouchedAndTheNextOneShows) {
    toasts()->onToast("old scene", kDisplayFont, 2.0f);
    ASSERT_NE(toasts()->getToast(), nullptr);

    // makeScene also repoints layer() to the new scene's layer, so the parent check below is
    // against the new layer.
    td().runScene(makeScene());
    step(2);  // the old scene and its layer are gone now
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(toasts()->getToast(), nullptr) << "a toast off screen is no toast";

    toasts()->onToast("new scene", kDisplayFont, 1.0f);
    ASSERT_NE(toasts()->getToast(), nullptr);
    EXPECT_EQ(toasts()->getToast()->getParent(), layer());
    EXPECT_EQ(toastText(toasts()->getToast()), "new scene");
}

TEST_F(ToastTest, NoRunningSceneShowsNothing) {
    // This director is given no scene. It is destroyed when the test body ends, before teardown
    // steps the fixture's own director.
    testsupport::TestDirector empty(false);
    toasts()->onToast("nowhere", kDisplayFont, 1.0f);
    EXPECT_EQ(toasts()->getToast(), nullptr);
}

}  // namespace
