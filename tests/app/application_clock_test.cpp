// The clock of the interstitial gate as the application sets it up: a
// window keeps the device's wall clock; a headless run, whose only time is
// the game's, counts the frames it stepped, so the advertisements it meets
// are the same on every machine however fast it plays.

#include <gtest/gtest.h>

#include <chrono>

#include "app/GameApplication.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/app/AppOptions.h"
#include "tests/support/game/GameWorld.h"

namespace {

long long wallSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class ApplicationClock : public GameWorld {
protected:
    void TearDown() override {
        gate()->setClock(nullptr);
        gate()->reset();
        GameWorld::TearDown();
    }
    static CrossMarketing* gate() { return CrossMarketing::getInstance(); }

    // The gate's time now, read as the time of a pass it records.
    static long long gateTime() {
        gate()->setInterstitialInterval(0);
        EXPECT_TRUE(gate()->checkIntervalTime());
        return gate()->getLastIntervalTime();
    }

    void launch(bool headless) {
        eng::AppOptions options;
        options.headless = headless;
        app_.setOptions(options);
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
    }

    GameApplication app_;
};

TEST_F(ApplicationClock, HeadlessTheGateCountsTheFramesStepped) {
    launch(true);
    const long long start = gateTime();
    stepSeconds(10.0f);
    EXPECT_EQ(gateTime() - start, 10) << "ten seconds of frames, whatever real time they took";
}

TEST_F(ApplicationClock, InAWindowTheGateKeepsTheWallClock) {
    launch(false);
    stepSeconds(10.0f);
    const long long before = wallSeconds();
    const long long seen = gateTime();
    EXPECT_GE(seen, before);
    EXPECT_LE(seen, wallSeconds());
}

}  // namespace
