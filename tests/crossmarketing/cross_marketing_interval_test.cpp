// The interstitial gate of the cross-promotion client, at chosen times.

#include <gtest/gtest.h>

#include "crossmarketing/CrossMarketing.h"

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

}  // namespace
