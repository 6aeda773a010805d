// The desktop window's size and fullscreen choice come back at the next
// start, fitted to the screen it opens on.

#include <gtest/gtest.h>

#include "engine/app/WindowState.h"
#include "engine/platform/Settings.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Size;
using eng::WindowState;

// Stores a window size and fullscreen flag in the shared settings, loads them back against a 1920
// by 1080 screen and checks the result. SetUp points the settings singleton at a file in the
// fixture's own temporary directory, and TearDown resets it, so that one test's values do not
// reach the next.
class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Settings::getInstance()->setPath(dir_.file("settings.txt")); }
    void TearDown() override { eng::Settings::getInstance()->reset(); }

    static constexpr Size kFallback{540, 960};
    static constexpr Size kScreen{1920, 1080};
    testsupport::TempDir dir_;
};

TEST_F(WindowStateTest, AFirstStartOpensTheFallbackWindow) {
    const WindowState state = WindowState::load(kFallback, kScreen);
    EXPECT_EQ(state.width, 540);
    EXPECT_EQ(state.height, 960);
    EXPECT_FALSE(state.fullscreen);
}

TEST_F(WindowStateTest, TheLastSizeAndFullscreenComeBack) {
    WindowState{600, 1000, true}.save();
    eng::Settings::getInstance()->setPath(dir_.file("settings.txt"));  // read from the file again
    const WindowState state = WindowState::load(kFallback, kScreen);
    EXPECT_EQ(state.width, 600);
    EXPECT_EQ(state.height, 1000);
    EXPECT_TRUE(state.fullscreen);
}

TEST_F(WindowStateTest, ASizeTooBigForThisScreenShrinksKeepingItsShape) {
    WindowState{1200, 2160, false}.save();
    const WindowState state = WindowState::load(kFallback, kScreen);
    // The stored height is 2160 / 1080 = 2 times the screen's, so both sides are halved.
    EXPECT_EQ(state.height, 1080);
    EXPECT_EQ(state.width, 600) << "1200:2160 is 600:1080";
}

TEST_F(WindowStateTest, ATinyStoredSizeIsNotRestored) {
    // The keys are written directly, bypassing save(). The height of 900 would fit the screen, but
    // it is dropped along with the width.
    eng::Settings::getInstance()->setInt(WindowState::kWidthKey, 20);
    eng::Settings::getInstance()->setInt(WindowState::kHeightKey, 900);
    const WindowState state = WindowState::load(kFallback, kScreen);
    EXPECT_EQ(state.width, 540);
    EXPECT_EQ(state.height, 960);
}

}  // namespace
