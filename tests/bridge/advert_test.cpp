// Advertising outcomes driven by the Java side through the exported natives:
// the Java "network" answers on its own thread, AppActivity queues the
// answer for the engine's main thread, and the next frame delivers it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/director/Director.h"
#include "engine/jni/JniLocalRef.h"
#include "tests/bridge/director_bridge_fixture.h"

namespace {

using testing::ElementsAre;

// Checks what the game does once an advertising answer comes back from Java. A test plays a video
// or an interstitial, lets the Java side answer by itself or gives the answer through javaAnswers,
// and then runs one frame to hand the queued answer to the game. The recorded effects and the
// reward go into the same list, events, so their order can be compared as a whole. Waiting for the
// answers has to come before the frame, or that frame could run with nothing queued.
constexpr const char* kAdverts = "com/brovik/cryptal/IronSourceCommunicator";

class AdvertOutcomes : public DirectorBridgeFixture {
protected:
    // Waits for the Java side's answers to be queued, then runs one frame.
    void deliverJavaAnswers() {
        bridgetest::callJavaVoid(kAdverts, "awaitAnswers");
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    // The advertising network's verdict, as a Java harness would give it.
    void javaAnswers(const char* method, bool outcome) {
        JNIEnv* env = bridgetest::env();
        eng::JniLocalRef<jclass> adverts(env, env->FindClass(kAdverts));
        jmethodID answer = env->GetStaticMethodID(adverts.get(), method, "(Z)V");
        env->CallStaticVoidMethod(adverts.get(), answer, outcome ? JNI_TRUE : JNI_FALSE);
        // A pending Java exception would make most further JNI calls invalid, so the helper stops
        // here instead of going on to wait.
        ASSERT_FALSE(env->ExceptionCheck());
        bridgetest::callJavaVoid(kAdverts, "awaitAnswers");
    }

    // The callback writes into the fixture, so it must not run after the test has ended. The
    // thread it notes shows whether the reward came on the thread that ran the frame.
    IronSourceCommunicator::Callback reward() {
        return [this] {
            events.push_back("reward");
            rewardThread = std::this_thread::get_id();
        };
    }

    std::thread::id rewardThread;
};

TEST_F(AdvertOutcomes, WatchedVideoRewardsOnceOnTheMainThreadBeforeTheBlockLifts) {
    IronSourceCommunicator::playVideo(reward());
    deliverJavaAnswers();
    EXPECT_THAT(events, ElementsAre("block", "music off", "reward", "unblock", "music on"));
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
    EXPECT_FALSE(IronSourceCommunicator::getInstance()->hasVideoReward());
}

TEST_F(AdvertOutcomes, SkippedVideoThenWatchedVideoGivesExactlyOneReward) {
    bridgetest::setJavaAnswer("playVideo", "fail");
    IronSourceCommunicator::playVideo(reward());
    deliverJavaAnswers();
    EXPECT_THAT(events, ElementsAre("block", "music off", "unblock", "music on"));
    EXPECT_TRUE(IronSourceCommunicator::getInstance()->hasVideoReward())
        << "a failed video keeps its reward until the next play replaces it";

    // Dropping the first video's entries makes the count below cover the second video alone.
    events.clear();
    bridgetest::setJavaAnswer("playVideo", "success");
    IronSourceCommunicator::playVideo(reward());
    deliverJavaAnswers();
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 1);
}

// With "later" the test gives both successes itself, and both are queued before the single frame.
// The first uses up the reward; the second still lifts the block and restarts the music, but adds
// no reward entry.
TEST_F(AdvertOutcomes, SecondSuccessForOneVideoFindsNoReward) {
    bridgetest::setJavaAnswer("playVideo", "later");
    IronSourceCommunicator::playVideo(reward());
    javaAnswers("answerVideo", true);
    javaAnswers("answerVideo", true);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_THAT(events, ElementsAre("block", "music off", "reward", "unblock", "music on",
                                    "unblock", "music on"));
}

TEST_F(AdvertOutcomes, InterstitialOutcomesResumeTheGame) {
    int closed = 0;
    IronSourceCommunicator::playInterstitial([&] { ++closed; });
    deliverJavaAnswers();
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(events, ElementsAre("music off", "pause", "music on", "resume"));

    events.clear();
    bridgetest::setJavaAnswer("playInterstitial", "fail");
    IronSourceCommunicator::playInterstitial([&] { ++closed; });
    deliverJavaAnswers();
    EXPECT_EQ(closed, 1) << "an interstitial that was not shown runs no callback";
    EXPECT_THAT(events, ElementsAre("music off", "pause", "music on", "resume"));
}

TEST_F(AdvertOutcomes, PausedDirectorStillReceivesTheInterstitialAnswer) {
    // Replaces the recording effects with ones that really pause the director. If a paused
    // director held back queued answers, nothing would ever resume it.
    IronSourceCommunicator::getInstance()->setEffects(AdvertEffects::directorDefaults());
    bridgetest::setJavaAnswer("playInterstitial", "later");
    IronSourceCommunicator::playInterstitial(nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    javaAnswers("answerInterstitial", true);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

}  // namespace
