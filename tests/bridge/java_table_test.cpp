// Every Java method of the contract is reached with the right arguments; a
// missing class or method is skipped with the defaults; many calls do not
// grow the VM's local references.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "bridge/Communicator.h"
#include "bridge/DeviceCommunicator.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "tests/bridge/director_bridge_fixture.h"

namespace {

using testing::ElementsAre;

const std::string kTableLeaderboard = GSCommunicator::leaderboardId();
const std::string kTableCrossMarketing = "com/brovik/crossmarketing/CrossMarketing";
const std::string kTableUserPrivacy = "com/brovik/userprivacy/UserPrivacy";

// One row of the contract. Both the call and the expected text are functions, because the rows are
// built before a fixture has set up the Java side; they run only inside the test body.
struct TableRow {
    const char* name;
    std::function<void()> call;
    std::function<std::string()> expected;  // the Java record of the call
};

class JavaTable : public BridgeFixture, public testing::WithParamInterface<TableRow> {};

// The scripted answers are set for every row, though they concern only the two play methods.
// ElementsAre with one element demands exactly one record, so a row also fails if its call reaches
// Java twice or sets off a second method.
TEST_P(JavaTable, ReachesTheJavaMethodWithItsArguments) {
    bridgetest::setJavaAnswer("playVideo", "later");
    bridgetest::setJavaAnswer("playInterstitial", "later");
    GetParam().call();
    EXPECT_THAT(bridgetest::takeJavaCalls(), ElementsAre(GetParam().expected()));
}

// Builds the expected record from the identifier the bridge itself holds at that index. An index
// outside the list makes at() throw instead of reading past the end.
std::string idCall(const char* method, int index) {
    return std::string(method) + "(" +
           GSCommunicator::getInstance()->getAchievementIds().at(static_cast<size_t>(index)) + ")";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JavaTable,
    testing::Values(
        TableRow{"loadCommunicator", [] { DeviceCommunicator::loadCommunicator(); },
                 [] { return "loadCommunicator()"; }},
        TableRow{"goUrlLink", [] { DeviceCommunicator::goUrlLink("market://details?id=x"); },
                 [] { return "goUrlLink(market://details?id=x)"; }},
        TableRow{"onPopup", [] { DeviceCommunicator::onPopup("Hello"); },
                 [] { return "onPopup(Hello)"; }},
        TableRow{"onToast", [] { DeviceCommunicator::onToast("Saved"); },
                 [] { return "onToast(Saved)"; }},
        TableRow{"onBackKey", [] { DeviceCommunicator::onBackKey(); },
                 [] { return "onBackKey()"; }},
        TableRow{"initShareIntent",
                 [] {
                     // Calls the Java method directly, because DeviceCommunicator::initShare first
                     // waits for a screenshot and would record nothing here. The ShareOverJni
                     // tests cover that longer path.
                     JavaSide::callVoid(DeviceCommunicator::classPath(), "initShareIntent", "(I)V",
                                        {812});
                 },
                 [] { return "initShareIntent(812)"; }},
        TableRow{"reconnect", [] { GSCommunicator::reconnect(); }, [] { return "reconnect()"; }},
        TableRow{"openLeaderBoard", [] { GSCommunicator::openLeaderboard(); },
                 [] { return "openLeaderBoard(" + kTableLeaderboard + ")"; }},
        TableRow{"openAchievements", [] { GSCommunicator::openAchievement(); },
                 [] { return "openAchievements()"; }},
        TableRow{"submitScore", [] { GSCommunicator::submitScore(1234); },
                 [] { return "submitScore(" + kTableLeaderboard + ",1234)"; }},
        TableRow{"submitScoreHundredths", [] { GSCommunicator::submitScore(12.345f); },
                 [] { return "submitScore(" + kTableLeaderboard + ",1234)"; }},
        TableRow{"unLockAchievements", [] { GSCommunicator::unLockAchievements(7); },
                 [] { return idCall("unLockAchievements", 7); }},
        TableRow{"loadVideoCheck", [] { EXPECT_TRUE(IronSourceCommunicator::loadVideoCheck()); },
                 [] { return "loadVideoCheck()"; }},
        TableRow{"loadInterstitialCheck",
                 [] { EXPECT_TRUE(IronSourceCommunicator::loadInterstitialCheck()); },
                 [] { return "loadInterstitialCheck()"; }},
        TableRow{"playVideo", [] { IronSourceCommunicator::playVideo(nullptr); },
                 [] { return "playVideo()"; }},
        TableRow{"playInterstitial", [] { IronSourceCommunicator::playInterstitial(nullptr); },
                 [] { return "playInterstitial()"; }},
        TableRow{"cmGetCountryCode",
                 [] {
                     // The default ZZ differs from the expected KR on purpose of the check: a call
                     // that was skipped would return the default and fail. The other queries in
                     // this table likewise use defaults that differ from the Java answer.
                     EXPECT_EQ(JavaSide::callString(kTableCrossMarketing, "getCountryCode",
                                                    "()Ljava/lang/String;", "ZZ"),
                               "KR");
                 },
                 [] { return "CrossMarketing.getCountryCode()"; }},
        TableRow{"cmGetDeviceUniqueID",
                 [] {
                     EXPECT_EQ(JavaSide::callString(kTableCrossMarketing, "getDeviceUniqueID",
                                                    "()Ljava/lang/String;", ""),
                               "123e4567-e89b-42d3-a456-426614174000");
                 },
                 [] { return "CrossMarketing.getDeviceUniqueID()"; }},
        TableRow{"cmGetReferrerData",
                 [] {
                     EXPECT_EQ(JavaSide::callString(kTableCrossMarketing, "getReferrerData",
                                                    "()Ljava/lang/String;", ""),
                               "utm_source=test");
                 },
                 [] { return "CrossMarketing.getReferrerData()"; }},
        TableRow{"cmCallUrl",
                 [] {
                     // The JNI signature and the argument list are given separately and must
                     // agree: one Ljava/lang/String; in the signature, one string in the list.
                     JavaSide::callVoid(kTableCrossMarketing, "callUrl", "(Ljava/lang/String;)V",
                                        {std::string("https://x.test/g")});
                 },
                 [] { return "CrossMarketing.callUrl(https://x.test/g)"; }},
        TableRow{"upGetCountryCode",
                 [] {
                     EXPECT_EQ(JavaSide::callString(kTableUserPrivacy, "getCountryCode",
                                                    "()Ljava/lang/String;", "ZZ"),
                               "KR");
                 },
                 [] { return "UserPrivacy.getCountryCode()"; }},
        TableRow{"upIsAdid",
                 [] { EXPECT_TRUE(JavaSide::callBool(kTableUserPrivacy, "isAdid", "()Z", false)); },
                 [] { return "UserPrivacy.isAdid()"; }},
        TableRow{"upGetAdid", [] { JavaSide::callVoid(kTableUserPrivacy, "getAdid", "()V"); },
                 [] { return "UserPrivacy.getAdid()"; }},
        TableRow{"upOpenSettingView",
                 [] { JavaSide::callVoid(kTableUserPrivacy, "openSettingView", "()V"); },
                 [] { return "UserPrivacy.openSettingView()"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bridges with their Java classes absent.
class MissingJava : public BridgeFixture {
protected:
    // Maps the path of each of the four bridge classes to a name that does not exist, so
    // GSCommunicator, for example, is looked up as com/brovik/absent/GSCommunicator. CallRecord is
    // not in the map and stays reachable.
    std::unique_ptr<JavaSide> makeSide() override {
        std::map<std::string, std::string> absent;
        for (const char* name :
             {"AppActivity", "DeviceCommunicator", "GSCommunicator", "IronSourceCommunicator"}) {
            absent[Communicator::classPathOf(name)] = std::string("com/brovik/absent/") + name;
        }
        return std::make_unique<JniJavaSide>(absent);
    }
};

// A score of 5000 is past the 3000 threshold, so submitRunScore has a submit and several unlocks
// to skip in a row. The exception check matters because a failed JNI lookup raises a Java
// exception, and most JNI functions must not be called while one is pending.
TEST_F(MissingJava, CallsAreSkippedAndQueriesAnswerTheirDefaults) {
    DeviceCommunicator::goUrlLink("https://example.com");
    DeviceCommunicator::onPopup("x");
    GSCommunicator::submitRunScore(5000);
    EXPECT_FALSE(IronSourceCommunicator::loadVideoCheck());
    EXPECT_FALSE(IronSourceCommunicator::loadInterstitialCheck());
    EXPECT_TRUE(bridgetest::takeJavaCalls().empty());
    EXPECT_FALSE(bridgetest::env()->ExceptionCheck()) << "no Java exception may stay pending";
}

// Tries a missing class first and then a missing method name. The invoker would work on the class
// and method found by the lookup, so it must not run without them; the flag proves that, which the
// false result alone would not.
TEST_F(MissingJava, GenericCallSkipsTheInvokerForAMissingClassOrMethod) {
    bool ran = false;
    auto invoker = [&](eng::JniMethodInfo&) { ran = true; };
    EXPECT_FALSE(Communicator::callAndroidStaticFunc("x", "()V", invoker, "com/brovik/absent/X"));
    EXPECT_FALSE(Communicator::callAndroidStaticFunc("noSuchMethod", "()V", invoker,
                                                     DeviceCommunicator::classPath()));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(bridgetest::env()->ExceptionCheck());
}

// A local reference is a root for the garbage collector: a string the
// bridge forgot to release stays alive, which the Java side sees through
// weak references (CallRecord.startTracking / trackedAlive).
class LocalReferences : public BridgeFixture {
protected:
    static constexpr const char* kRecord = "com/brovik/cryptal/CallRecord";
    static int aliveTrackedStrings() {
        return JavaSide::callInt(kRecord, "trackedAlive", "()I", {}, -1);
    }
};

// Each round takes a different way through the bridge: a string argument, a string with a number,
// a string result, a boolean result and a failed method lookup. A reference forgotten on any of
// them would pile up 20000 times, since the test's native code does not return to Java in between
// to free it.
TEST_F(LocalReferences, ManyCallsReleaseEveryArgumentResultAndClass) {
    constexpr int kCalls = 20000;
    // Tracking has to start before the loop, so that the strings made in it are counted.
    bridgetest::callJavaVoid(kRecord, "startTracking");
    // Output is captured over the whole loop, so that a warning printed during any round can be
    // found afterwards.
    bridgetest::CapturedStdout output;
    for (int i = 0; i < kCalls; ++i) {
        DeviceCommunicator::onToast("toast " + std::to_string(i));               // string argument
        GSCommunicator::submitScore(i);                                          // string and int
        JavaSide::callString(kRecord, "freshText", "()Ljava/lang/String;", "");  // result
        IronSourceCommunicator::loadVideoCheck();
        // The class exists but the method does not, so the class reference has to be released on
        // the failing path too.
        JavaSide::callVoid(DeviceCommunicator::classPath(), "missingMethod", "()V");
        // Runs at i = 0, 1000 and so on up to 19000, twenty times in all.
        if (i % 1000 == 0) {
            bridgetest::takeJavaCalls();  // keeps the Java record small
        }
    }
    const std::string warnings = output.finish();
    EXPECT_EQ(warnings.find("WARNING"), std::string::npos) << warnings;
    // The loop last emptied the record at i = 19000. This clears what the rounds after that added,
    // before the living strings are counted.
    bridgetest::takeJavaCalls();
    EXPECT_LE(aliveTrackedStrings(), 1) << "only the Java side's own last text may stay alive";
    JNIEnv* env = bridgetest::env();
    // Both JNI calls return 0 on success. They check that the thread can still get room for new
    // local references after the loop, and the frame pushed for this is popped again at once.
    EXPECT_EQ(env->EnsureLocalCapacity(1000), 0);
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    env->PopLocalFrame(nullptr);
}

// The counterpart of the test above: it keeps ten results on purpose and expects the count to show
// them. Without it, a low count there could simply mean that tracking sees nothing.
TEST_F(LocalReferences, TheCheckSeesForgottenReferences) {
    JNIEnv* env = bridgetest::env();
    bridgetest::callJavaVoid(kRecord, "startTracking");
    // The frame has room for 32 references, enough for the class and the ten results, and lets one
    // pop release them all.
    ASSERT_EQ(env->PushLocalFrame(32), 0);
    jclass record = env->FindClass(kRecord);
    jmethodID fresh = env->GetStaticMethodID(record, "freshText", "()Ljava/lang/String;");
    for (int i = 0; i < 10; ++i) {
        env->CallStaticObjectMethod(record, fresh);  // result deliberately kept
        ASSERT_FALSE(env->ExceptionCheck());
    }
    // Must be counted before the frame is popped, because the pop ends the references that keep
    // the strings alive.
    EXPECT_GE(aliveTrackedStrings(), 10);
    // The null argument means that no reference is carried over into the outer frame.
    env->PopLocalFrame(nullptr);
}

}  // namespace

namespace {

class ShareOverJni : public DirectorBridgeFixture {
protected:
    // Plays the platform loop's part: the capture succeeds or fails.
    static void finishCapture(bool written) {
        // Takes the request out of the director, so each call needs an initShare before it.
        // ASSERT_TRUE leaves only this helper on failure, not the test that called it, but it does
        // keep the empty optional from being read.
        auto capture = eng::Director::getInstance()->takePendingCapture();
        ASSERT_TRUE(capture.has_value());
        EXPECT_EQ(capture->path,
                  eng::FileUtils::getInstance()->getWritablePath() + "screenshot.png");
        capture->callback(written, capture->path);
    }
};

// The first request ends in a failed capture and must leave the record empty. The second succeeds
// and yields exactly one call with its number, 77, so the failed one is not made up for later.
TEST_F(ShareOverJni, SharesOnlyAfterTheScreenshotWasWritten) {
    DeviceCommunicator::initShare(77);
    EXPECT_TRUE(bridgetest::takeJavaCalls().empty()) << "nothing is shared before the capture";
    finishCapture(false);
    EXPECT_TRUE(bridgetest::takeJavaCalls().empty());
    DeviceCommunicator::initShare(77);
    finishCapture(true);
    EXPECT_THAT(bridgetest::takeJavaCalls(), ElementsAre("initShareIntent(77)"));
}

// The capture is requested before Java is involved, so finishCapture still finds one waiting. Only
// its callback meets the missing class, and it must end without a record or a pending exception.
TEST_F(ShareOverJni, MissingShareMethodStillCapturesAndDoesNothingElse) {
    JavaSide::install(std::make_unique<JniJavaSide>(std::map<std::string, std::string>{
        {DeviceCommunicator::classPath(), "com/brovik/absent/DeviceCommunicator"}}));
    DeviceCommunicator::initShare(5);
    finishCapture(true);
    EXPECT_TRUE(bridgetest::takeJavaCalls().empty());
    EXPECT_FALSE(bridgetest::env()->ExceptionCheck());
}

}  // namespace
