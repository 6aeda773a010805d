// Keyed timers on the manual 1/60 s clock: when they fire, replacing and
// cancelling by key (also from inside a callback), delay 0 at the next tick,
// global timers with a plain target, and pausing.

#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

using testsupport::TestDirector;

namespace {

// One timer setup and the frames it must fire on. The name becomes the test's suffix, so it must
// be unique and made of letters, digits and underscores.
struct TimingCase {
    std::string name;
    float interval;
    // Counts the runs after the first, so 2 means three calls in all and 0 a single one.
    unsigned repeat;
    // A delay above zero takes the place of the first interval: 0.5 with interval 0.2 fires on
    // frame 30, then 12 frames apart. With delay 0 the first call waits one interval, so 0.25
    // gives frame 15.
    float delay;
    // Frames (1-based) on which the timer must fire within the first 120.
    std::vector<int> firesOn;
};

class TimerTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TimerTimingTest, FiresOnExactlyTheseFrames) {
    const TimingCase& c = GetParam();
    TestDirector td;
    std::vector<int> fired;
    int frame = 0;
    // The callback captures frame by reference, so it records the number the loop below has
    // reached. Scheduling comes before any step, which makes frame 1 the first possible tick.
    td.scene()->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay,
                         "t");
    for (frame = 1; frame <= 120; ++frame) td.step(1);
    EXPECT_EQ(fired, c.firesOn);
}

// Lists n, 2n, 3n up to and including upTo: (6, 120) gives 6, 12 ... 120, twenty entries. n must
// be positive for the loop to advance.
std::vector<int> everyNthFrame(int n, int upTo) {
    std::vector<int> frames;
    for (int f = n; f <= upTo; f += n) frames.push_back(f);
    return frames;
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTimingTest,
    ::testing::Values(
        TimingCase{"OneShotHalfSecond", 0.0f, 0, 0.5f, {30}},
        TimingCase{"OneShotDelayZeroAtNextTick", 0.0f, 0, 0.0f, {1}},
        TimingCase{"EveryFrame", 0.0f, eng::kRepeatForever, 0.0f, everyNthFrame(1, 120)},
        TimingCase{"EveryTenthOfASecond", 0.1f, eng::kRepeatForever, 0.0f, everyNthFrame(6, 120)},
        TimingCase{"DelayThenTwoRepeats", 0.2f, 2, 0.5f, {30, 42, 54}},
        TimingCase{"IntervalWithFiniteRepeat", 0.25f, 1, 0.0f, {15, 30}}),
    [](const auto& info) { return info.param.name; });

TEST(NodeTimers, SchedulingAKeyAgainReplacesIt) {
    TestDirector td;
    std::string log;
    td.scene()->schedule([&](float) { log += "a"; }, 0.1f, "k");
    // Same key and interval: 12 frames hold two runs, at 6 and 12. A surviving first timer would
    // add an "a" to the log.
    td.scene()->schedule([&](float) { log += "b"; }, 0.1f, "k");
    td.step(12);
    EXPECT_EQ(log, "bb");
    EXPECT_TRUE(td.scene()->isScheduled("k"));
}

TEST(NodeTimers, UnscheduleCancelsOnlyThatKey) {
    TestDirector td;
    int a = 0, b = 0;
    td.scene()->schedule([&](float) { ++a; }, "a");
    td.scene()->schedule([&](float) { ++b; }, "b");
    td.step(2);
    td.scene()->unschedule("a");
    td.step(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(td.scene()->isScheduled("a"));
}

TEST(NodeTimers, OneShotIsGoneAfterItFires) {
    TestDirector td;
    int calls = 0;
    td.scene()->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
    EXPECT_TRUE(td.scene()->isScheduled("once"));
    td.step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(td.scene()->isScheduled("once"));
}

TEST(NodeTimers, DelayZeroArmedInsideATickFiresAtTheNextTick) {
    TestDirector td;
    eng::Node* scene = td.scene();
    std::vector<int> fired;
    int frame = 0;
    // The outer timer fires on frame 1 and arms the inner one in the middle of that tick. Joining
    // the same tick would record 1; a zero delay means the next one, frame 2.
    scene->scheduleOnce(
        [&](float) { scene->scheduleOnce([&](float) { fired.push_back(frame); }, 0.0f, "inner"); },
        0.0f, "outer");
    for (frame = 1; frame <= 4; ++frame) td.step(1);
    EXPECT_EQ(fired, std::vector<int>{2});
}

TEST(NodeTimers, CallbackMayCancelOrReplaceItself) {
    TestDirector td;
    eng::Node* scene = td.scene();
    std::string log;
    // Frame 1 runs k, which logs 1 and puts a new callback under its key, then self, which logs x
    // and cancels itself. The replacement waits for the next tick, so frames 2 and 3 add one 2
    // each.
    scene->schedule(
        [&](float) {
            log += "1";
            scene->schedule([&](float) { log += "2"; }, "k");  // replace own key
        },
        "k");
    scene->schedule(
        [&](float) {
            log += "x";
            scene->unschedule("self");
        },
        "self");
    td.step(3);
    EXPECT_EQ(log, "1x22");
}

TEST(NodeTimers, CallbackMayRearmItsOwnKeyAfterTheLastRun) {
    TestDirector td;
    eng::Node* scene = td.scene();
    int calls = 0;
    // A named std::function lets the callback pass itself on. It re-arms the key while that key's
    // last run is still in progress, so clearing away the finished one-shot must not drop the new
    // timer. The third call arms nothing, which ends the chain.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) scene->scheduleOnce(again, 0.1f, "again");
    };
    scene->scheduleOnce(again, 0.1f, "again");
    td.step(60);
    EXPECT_EQ(calls, 3);
}

TEST(NodeTimers, OnlyRunWhileTheNodeRunsAndIsNotPaused) {
    TestDirector td;
    // The RefPtr keeps the node alive during the stretches when it has no parent to hold it.
    eng::RefPtr<eng::Node> node = eng::Node::create();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    td.step(3);
    EXPECT_EQ(calls, 0) << "not in a running scene";
    td.scene()->addChild(node.get());
    td.step(3);
    EXPECT_EQ(calls, 3);
    node->pause();
    td.step(3);
    EXPECT_EQ(calls, 3);
    node->resume();
    td.director()->pause();
    td.step(3);
    EXPECT_EQ(calls, 3) << "director paused";
    td.director()->resume();
    // Passing false detaches the node without dropping its timers; they stand still until addChild
    // brings it back.
    node->removeFromParentAndCleanup(false);
    td.step(3);
    EXPECT_EQ(calls, 3) << "removed from the scene";
    td.scene()->addChild(node.get());
    td.step(1);
    EXPECT_EQ(calls, 4) << "kept without cleanup, runs again once back";
}

TEST(NodeTimers, ScheduleUpdateCallsUpdateEveryFrame) {
    struct Ticker : eng::Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    TestDirector td;
    auto* ticker = new Ticker();
    ticker->autorelease();
    td.scene()->addChild(ticker);
    ticker->scheduleUpdate();
    td.step(60);
    EXPECT_NEAR(ticker->total, 1.0f, 1e-4f);
    ticker->unscheduleUpdate();
    td.step(10);
    EXPECT_NEAR(ticker->total, 1.0f, 1e-4f);
}

TEST(GlobalTimers, KeyedByTargetPausedAndCancelled) {
    TestDirector td;
    eng::Scheduler* scheduler = td.director()->getScheduler();
    int service = 0;  // any object can be a target
    int other = 0;
    int a = 0, b = 0;
    // The address of service is the target; its value plays no part. Both timers use the key
    // "poll", so target and key together tell them apart.
    scheduler->schedule([&](float) { ++a; }, &service, 0.0f, eng::kRepeatForever, 0.0f, false,
                        "poll");
    scheduler->schedule([&](float) { ++b; }, &other, 0.0f, eng::kRepeatForever, 0.0f, false,
                        "poll");
    td.step(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);

    scheduler->pauseTarget(&service);
    td.step(2);
    EXPECT_EQ(a, 2);
    scheduler->resumeTarget(&service);
    // Ticks missed during the pause are not made up: one step after resuming gives 3, not 5.
    td.step(1);
    EXPECT_EQ(a, 3);

    scheduler->unschedule("poll", &service);
    EXPECT_FALSE(scheduler->isScheduled("poll", &service));
    EXPECT_TRUE(scheduler->isScheduled("poll", &other)) << "same key, other target";
    td.step(1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 6);
    scheduler->unscheduleAllForTarget(&other);
    td.step(1);
    EXPECT_EQ(b, 6);
}

TEST(GlobalTimers, ScheduledPausedWaitsForResume) {
    TestDirector td;
    eng::Scheduler* scheduler = td.director()->getScheduler();
    int owner = 0;
    int calls = 0;
    // Interval 0.5 with repeat 0 is one call after 30 frames, and the true argument starts the
    // timer paused.
    scheduler->schedule([&](float) { ++calls; }, &owner, 0.5f, 0, 0.0f, true, "later");
    td.step(60);
    EXPECT_EQ(calls, 0);
    scheduler->resumeTarget(&owner);
    td.step(30);
    EXPECT_EQ(calls, 1);
}

TEST(GlobalTimers, ResetDropsEveryTimer) {
    TestDirector td;
    int owner = 0;
    int calls = 0;
    td.director()->getScheduler()->schedule([&](float) { ++calls; }, &owner, 0.0f, false, "k");
    td.director()->reset();
    td.director()->mainLoop(TestDirector::kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(td.director()->getScheduler()->getTimerCount(), 0u);
}

}  // namespace
