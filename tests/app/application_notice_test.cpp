// A word from the window itself (a fullscreen the desktop could not give)
// reaches the player where they look: as the device's toast, which the
// desktop draws over the game, not only on standard error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "tests/support/game/GameWorld.h"

namespace {

class ApplicationNotice : public GameWorld {};

TEST_F(ApplicationNotice, IsShownAsTheDevicesToast) {
    openScene();
    takeJavaCalls();
    GameApplication app;
    app.applicationNotice("Fullscreen needs a window manager; the window keeps its size.");
    const std::vector<std::string> calls = takeJavaCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "onToast(Fullscreen needs a window manager; the window keeps its size.)");
}

}  // namespace
