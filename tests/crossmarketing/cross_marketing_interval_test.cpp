// The interstitial gate of the cross-promotion client, at chosen times, and
// on the game's own time as a headless run gives it.

#include <gtest/gtest.h>

#include "crossmarketing/CrossMarketing.h"
#include "engine/director/Director.h"
#include "tests/support/TestDirector.h"

namespace {

class IntervalGate : public testing::Test {
protected:
    void SetUp() override {
        gate()->setClock([this] { return now; });
        gate()->intervalTimeReset();  // last pass at t = 0, as in a new process
    }
    void TearDown() override {
        gate()->setClock(nullptr);
        gate()->setInterstitialInterval(CrossMarketing::kDefaultInterstitialInterval);
    }
    static CrossMarketing* gate() { return CrossMarketing::getInstance(); }
    bool checkAt(long long t) {
        now = t;
        return gate()->checkIntervalTime();
    }

    long long now = 0;
};

TEST_F(IntervalGate, PassesOncePerIntervalAndRestartsOnPass) {
    gate()->setInterstitialInterval(300);
    EXPECT_TRUE(checkAt(1000));
    EXPECT_FALSE(checkAt(1200)) << "only 200 s since the pass at 1000";
    EXPECT_TRUE(checkAt(1300)) << "300 s since the pass at 1000; the failed check moved nothing";
    EXPECT_EQ(gate()->getLastIntervalTime(), 1300);
}

TEST_F(IntervalGate, MinusOneNeverPasses) {
    gate()->setInterstitialInterval(CrossMarketing::kNeverInterval);
    for (long long t : {0LL, 1000LL, 4000000000LL}) {
        EXPECT_FALSE(checkAt(t)) << "t = " << t;
    }
}

TEST_F(IntervalGate, DefaultIntervalIs111Seconds) {
    EXPECT_EQ(gate()->getInterstitialInterval(), 111);
    EXPECT_FALSE(checkAt(110));
    EXPECT_TRUE(checkAt(111));
}

class GameClockGate : public testing::Test {
protected:
    void SetUp() override {
        gate()->reset();
        gate()->useGameClock();
    }
    void TearDown() override {
        gate()->setClock(nullptr);
        gate()->reset();
    }
    static CrossMarketing* gate() { return CrossMarketing::getInstance(); }

    testsupport::TestDirector td_;
};

// The frames stepped are the time, whatever real time they took: 300 s of
// them pass an interval of 300 s (they play here in a fraction of a real
// second), 299 s do not; frames of a paused director count too, as the
// device's time runs on while an advertisement pauses the game.
TEST_F(GameClockGate, CountsTheFramesTheGameStepped) {
    gate()->setInterstitialInterval(300);
    EXPECT_TRUE(gate()->checkIntervalTime()) << "the first check of a process passes";
    td_.stepSeconds(299.0f);
    EXPECT_FALSE(gate()->checkIntervalTime()) << "299 s of frames since the pass";
    td_.stepSeconds(1.0f);
    EXPECT_TRUE(gate()->checkIntervalTime()) << "300 s of frames since the pass";

    td_.director()->pause();
    td_.stepSeconds(300.0f);
    td_.director()->resume();
    EXPECT_TRUE(gate()->checkIntervalTime()) << "300 s of paused frames";
    EXPECT_FALSE(gate()->checkIntervalTime()) << "no frame since the pass";
}

}  // namespace
