// Game services: the distance achievements at the end of a run, unlocks by
// index, and the sign-in retry timers on the global scheduler.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "bridge/Communicator.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/bridge/director_bridge_fixture.h"

namespace {

using testing::ElementsAreArray;

const std::string kLeaderboard = GSCommunicator::leaderboardId();

// One run to try: the score it ends with and how many achievements, counted from index 0, it must
// unlock. The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct RunEnd {
    const char* name;
    int score;
    int unlockedUpTo;  // indexes 0 .. unlockedUpTo - 1 unlock
};

class RunEndAchievements : public BridgeFixture, public testing::WithParamInterface<RunEnd> {};

// Builds the whole expected record and compares it in order, so a missing, extra or misplaced call
// fails. For Run2999 that is five entries: the submit with 2999, then the unlocks of indexes 0 to
// 3.
TEST_P(RunEndAchievements, SubmitsThenUnlocksTheDistancesReached) {
    GSCommunicator::submitRunScore(GetParam().score);
    std::vector<std::string> expected{"submitScore(" + kLeaderboard + "," +
                                      std::to_string(GetParam().score) + ")"};
    for (int i = 0; i < GetParam().unlockedUpTo; ++i) {
        expected.push_back("unLockAchievements(" + achievementId(i) + ")");
    }
    EXPECT_THAT(bridgetest::takeJavaCalls(), ElementsAreArray(expected));
}

// The scores sit on both sides of two thresholds: 99 unlocks nothing while 100 unlocks index 0,
// and 2999 stops at index 3 while 3000 adds index 4.
INSTANTIATE_TEST_SUITE_P(Scores, RunEndAchievements,
                         testing::Values(RunEnd{"Run99", 99, 0}, RunEnd{"Run100", 100, 1},
                                         RunEnd{"Run2999", 2999, 4}, RunEnd{"Run3000", 3000, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

class GameServices : public DirectorBridgeFixture {
protected:
    static eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }
    // Timers are looked up by key and target together, so the checks below must pass the same
    // instance that the retries were scheduled with.
    static const void* target() { return GSCommunicator::getInstance(); }
};

// -1 and 10 lie just outside the range and 9 is its last index. The single entry left in the
// record shows that the other two calls never reached Java.
TEST_F(GameServices, UnlocksOnlyIndexesZeroToNine) {
    GSCommunicator::unLockAchievements(-1);
    GSCommunicator::unLockAchievements(10);
    GSCommunicator::unLockAchievements(9);
    EXPECT_THAT(bridgetest::takeJavaCalls(),
                ElementsAreArray({"unLockAchievements(" + achievementId(9) + ")"}));
}

TEST_F(GameServices, TwoFailedOpensMakeOneRetryTimerThatCallsReconnectEveryTenthSecond) {
    bridgetest::setJavaAnswer("openLeaderBoard", "0");
    const size_t timersBefore = scheduler()->getTimerCount();
    GSCommunicator::openLeaderboard();
    GSCommunicator::openLeaderboard();
    EXPECT_TRUE(scheduler()->isScheduled(GSCommunicator::kLeaderboardRetryKey, target()));
    EXPECT_EQ(scheduler()->getTimerCount(), timersBefore + 1);

    // Drops the records of the two opens, so that the next check sees only what the timer sent.
    bridgetest::takeJavaCalls();
    for (int frame = 0; frame < 3; ++frame) {
        // Each frame is slightly longer than the tenth of a second between retries, so each fires
        // once. The three frames add up to 0.303 s, too short for a fourth call.
        eng::Director::getInstance()->mainLoop(0.101f);
    }
    EXPECT_THAT(bridgetest::takeJavaCalls(),
                ElementsAreArray({"reconnect()", "reconnect()", "reconnect()"}));
}

TEST_F(GameServices, AchievementScreenHasItsOwnRetryTimer) {
    bridgetest::setJavaAnswer("openAchievements", "0");
    GSCommunicator::openAchievement();
    EXPECT_TRUE(scheduler()->isScheduled(GSCommunicator::kAchievementRetryKey, target()));
    EXPECT_FALSE(scheduler()->isScheduled(GSCommunicator::kLeaderboardRetryKey, target()));
}

TEST_F(GameServices, SignedInOpenOrMissingMethodStartsNoRetry) {
    GSCommunicator::openLeaderboard();  // answers 1: signed in
    // From here the bridge's class path leads to a class that does not exist. Both opens then fail
    // for want of a method, which must not be taken for the answer 0 that starts a retry.
    JavaSide::install(std::make_unique<JniJavaSide>(std::map<std::string, std::string>{
        {GSCommunicator::classPath(), "com/brovik/absent/GSCommunicator"}}));
    GSCommunicator::openLeaderboard();
    GSCommunicator::openAchievement();
    EXPECT_FALSE(scheduler()->isScheduled(GSCommunicator::kLeaderboardRetryKey, target()));
    EXPECT_FALSE(scheduler()->isScheduled(GSCommunicator::kAchievementRetryKey, target()));
}

TEST_F(GameServices, AchievementTableMatchesItsIdentifiers) {
    const auto* services = GSCommunicator::getInstance();
    // The sizes are asserted first because the checks below index entries 4 and 8 directly.
    ASSERT_EQ(services->getAchievementTable().size(), 10u);
    ASSERT_EQ(services->getAchievementIds().size(), 10u);
    EXPECT_EQ(services->getAchievementTable()[4].key, "cryptal_score_3000");
    EXPECT_EQ(services->getAchievementTable()[8].description, "You upgrade something!");
    for (const std::string& id : services->getAchievementIds()) {
        EXPECT_EQ(id.size(), 18u) << id;
    }
    EXPECT_EQ(std::string(GSCommunicator::leaderboardId()).size(), 18u);
}

}  // namespace
