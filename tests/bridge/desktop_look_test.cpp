// The desktop's own popups, toasts and stand-in screens in the game's look,
// checked on the drawn frame: the consent popups' frame, the game's OK
// button, the game's toast (a black box that fits its words), and buttons
// that look sunk and darker while a finger is down on them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/desktop/DesktopAdvert.h"
#include "bridge/desktop/EngineDesktopPresenter.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

namespace {

// Opens the desktop's popups, panels, adverts and toasts over a red backdrop and judges them by
// pixels read from a headless frame. The backdrop belongs to the running scene while the
// presenter's screens sit on the director's overlay, so a pixel that still reads red marks a place
// they leave uncovered. Every frame is drawn afresh from the current state, and the tests step the
// director after a touch before they measure. A pressed button is compared with its own brightness
// at rest, which spares the tests exact picture values.
const eng::Color4B kBackdrop(200, 30, 30, 255);  // the game's scene behind
const eng::Color4B kBlack(0, 0, 0, 255);

// Weights the channels by how bright the eye finds them and scales the sum to 0..1. The backdrop
// (200, 30, 30) gives (59.8 + 17.61 + 3.42) / 255, about 0.32, and white gives 1.
double brightness(eng::Color4B c) {
    return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
}

class DesktopLook : public testing::Test {
protected:
    void SetUp() override {
        auto* files = eng::FileUtils::getInstance();
        // FileUtils is shared by the whole process, so the old paths are saved before they may be
        // replaced, and TearDown puts them back. Without the environment variable the paths stay
        // as they are.
        previousPaths_ = files->getSearchPaths();
        if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) files->setSearchPaths({assets});
        td.scene()->addChild(eng::LayerColor::create(kBackdrop));
    }
    void TearDown() override { eng::FileUtils::getInstance()->setSearchPaths(previousPaths_); }

    // The frame as the window would show it.
    std::unique_ptr<eng::SdlRenderer> frame() const {
        auto renderer = eng::SdlRenderer::createHeadless();
        td.director()->drawScene(*renderer);
        return renderer;
    }
    // The mean brightness (0 to 1) of `area`, sampled every 10 points.
    double brightnessOver(eng::Rect area) const {
        auto renderer = frame();
        double sum = 0.0;
        int count = 0;
        // Samples lie in the middle of 10-point squares: an area of 300 by 130 gives 30 x 13 = 390
        // of them. An area too small for a single sample gives -1, which no real brightness can
        // equal.
        for (float y = area.minY() + 5; y < area.maxY(); y += 10) {
            for (float x = area.minX() + 5; x < area.maxX(); x += 10) {
                sum += brightness(renderer->readPixel(eng::Vec2(x, y)));
                ++count;
            }
        }
        return count > 0 ? sum / count : -1.0;
    }
    // Looks at the overlay's direct children only; 0 means that the screen has been taken off, not
    // just hidden.
    int shown(const char* name) const {
        int count = 0;
        for (eng::Node* child : td.director()->getOverlay()->getChildren()) {
            count += child->getName() == name ? 1 : 0;
        }
        return count;
    }

    testsupport::TestDirector td;
    EngineDesktopPresenter presenter;

private:
    std::vector<std::string> previousPaths_;
};

TEST_F(DesktopLook, PopupShowsTheConsentFrameAndTheGamesOkButton) {
    presenter.showPopup("Thank you!");
    td.step();
    auto renderer = frame();
    EXPECT_EQ(renderer->readPixel(eng::Vec2(200, 1500)), eng::Color4B(255, 255, 255, 255))
        << "the box is the consent popups' white frame";
    const eng::Color4B ok = renderer->readPixel(eng::Vec2(500, 734));
    // The margin of 40 levels over red and over blue rules out white and grey, where the three
    // channels are nearly equal.
    EXPECT_GT(ok.g, ok.r + 40) << "the OK button is the game's green OK picture";
    EXPECT_GT(ok.g, ok.b + 40);

    const eng::Rect okButton(471, 669, 300, 130);
    const double atRest = brightnessOver(okButton);
    td.touchDown(1, 621, 734);
    td.step();
    EXPECT_LE(brightnessOver(okButton), atRest * 0.8) << "pressed, the OK button is sunk";
    // The button's top is at 669 + 130 = 799, so y 1200 is well outside it. The finger is still
    // down: the look has to follow where the finger is, without waiting for the release.
    td.touchMove(1, 621, 1200);
    td.step();
    EXPECT_DOUBLE_EQ(brightnessOver(okButton), atRest) << "the finger left it: at rest again";
    td.touchUp(1, 621, 1200);
    td.step(2);
    EXPECT_EQ(shown(EngineDesktopPresenter::kPopupName), 0) << "a tap still closes it";
}

TEST_F(DesktopLook, PanelHeadingIsTheConsentPopupsGreen) {
    presenter.showPanel("Ranking", {"1. 1200 m", "2. 800 m"});
    td.step();
    auto renderer = frame();
    int green = 0;
    // Scans one row in steps of 2, 221 samples in all, because the strokes of the letters may fall
    // anywhere along it. More than five clearly green samples count as text.
    for (float x = 400; x < 842; x += 2) {
        const eng::Color4B c = renderer->readPixel(eng::Vec2(x, 1500));
        green += c.g > c.r + 60 && c.g > c.b + 60;
    }
    EXPECT_GT(green, 5) << "the heading sits under the frame's top in the consent popups' green";
}

// The button area is given as the lower left corner, then width and height, in the same points
// that touches use.
struct PressCase {
    const char* name;
    std::function<void(EngineDesktopPresenter&)> open;
    eng::Rect button;
};

class PressedDesktopButton : public DesktopLook, public testing::WithParamInterface<PressCase> {};

TEST_P(PressedDesktopButton, LooksSunkWhileTheFingerIsOnItAndComesBack) {
    GetParam().open(presenter);
    td.step();
    const eng::Rect button = GetParam().button;
    const eng::Vec2 middle(button.minX() + button.size.width / 2,
                           button.minY() + button.size.height / 2);
    const double atRest = brightnessOver(button);
    td.touchDown(1, middle.x, middle.y);
    td.step();
    EXPECT_LE(brightnessOver(button), atRest * 0.8) << "pressed, it shows the sunk picture";
    // A cancelled touch lets the button go without pressing it, so the screen is still open for
    // the second measurement.
    td.touchCancel(1, middle.x, middle.y);
    td.step();
    EXPECT_DOUBLE_EQ(brightnessOver(button), atRest);
}

void openSettings(EngineDesktopPresenter& presenter) {
    presenter.showSwitchPanel("Settings - Ads", "Opt out of interest-based ads", false, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, PressedDesktopButton,
    testing::Values(PressCase{"SettingsSwitch", openSettings, eng::Rect(221, 1504, 800, 160)},
                    PressCase{"SettingsDone", openSettings, eng::Rect(421, 704, 400, 150)},
                    PressCase{"AdvertClose",
                              [](EngineDesktopPresenter& presenter) {
                                  presenter.showAdvert(std::make_shared<DesktopAdvert>(
                                      DesktopAdvert::Kind::Video, [](bool) {}));
                              },
                              eng::Rect(862, 1988, 340, 160)}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(DesktopLook, ToastIsTheGamesBlackBoxFittedToItsWords) {
    presenter.showToast("Saved");
    td.step();
    auto renderer = frame();
    // The words are centred on the row at y 400, so this point lies above them and can be black
    // only if the box has its margin.
    EXPECT_EQ(renderer->readPixel(eng::Vec2(621, 400 + 60)), kBlack)
        << "the box reaches 15 points beyond the words";
    EXPECT_EQ(renderer->readPixel(eng::Vec2(200, 400)), kBackdrop)
        << "a short word has a short box: the game shows beside it";
    int white = 0;
    for (float x = 500; x < 742; x += 2) white += renderer->readPixel(eng::Vec2(x, 400)).r > 200;
    EXPECT_GT(white, 5) << "the words are white";

    // The extra 0.1 s takes the clock past the toast's time, so the check does not fall exactly on
    // the limit.
    td.stepSeconds(EngineDesktopPresenter::kToastSeconds + 0.1f);
    EXPECT_EQ(shown(EngineDesktopPresenter::kToastName), 0) << "the toast goes by itself";
}

TEST_F(DesktopLook, ALongToastWrapsInsideTheScreen) {
    presenter.showToast("Fullscreen needs a window manager; the window keeps its size.");
    td.step();
    auto renderer = frame();
    // Black at x 50 and backdrop at x 20 place the box's left edge between the two.
    EXPECT_EQ(renderer->readPixel(eng::Vec2(50, 400)), kBlack) << "the box spans the wrapped lines";
    EXPECT_EQ(renderer->readPixel(eng::Vec2(20, 400)), kBackdrop) << "and stays inside the screen";
}

}  // namespace
