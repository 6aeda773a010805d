// The consent flow of a start against a real policy server on 127.0.0.1:
// the request, the 5 s time-out on the manual clock, what each answer
// decides, the fallback by the device's country, the stored result and the
// saved policy text, and the popups a player walks through.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/support/TestData.h"
#include "tests/userprivacy/consent_world.h"
#include "userprivacy/UPAgreementPopup.h"
#include "userprivacy/UPDeviceCommunicator.h"
#include "userprivacy/UPNoticePopup.h"
#include "userprivacy/UPSettingPopup.h"
#include "userprivacy/UserPrivacy.h"

namespace {

// 5.0 s times 60 frames is 300. The time-out tests step 299 frames, expect no decision, then step
// one more, so a time-out that fires even one frame early or late fails them.
constexpr int kTimeoutFrames = 300;  // 5.0 s of 1/60 s frames

// The tests set the device, the stored answer and the server's reply first and start afterwards,
// because the request is built from the country and the stored version at the start. Results then
// collect in the results list, each with its frame, and popups are looked up in the scene by their
// type.
class ConsentFlow : public ConsentWorld {
protected:
    // Fetched anew on each call and not kept in a member, because a test may destroy the instance
    // between two starts and a kept pointer would dangle.
    UserPrivacy* flow() const { return UserPrivacy::getInstance(); }
    static eng::Settings* settings() { return eng::Settings::getInstance(); }
    // Tests that expect no saved policy compare this with the empty string, so a file that does
    // not exist and an empty one look the same here.
    static std::string savedPolicy() {
        return eng::FileUtils::getInstance()->getStringFromFile(
            eng::FileUtils::getInstance()->getWritablePath() + UserPrivacy::kSavedPolicyFile);
    }
    // Starts, lets the server answer, and steps the frame the answer arrives in.
    void startAndAnswer() {
        startFlow();
        // An ASSERT in a helper returns from the helper only. If the request does not settle, the
        // test is marked as failed, but the caller still runs its next lines, without the step
        // below.
        ASSERT_TRUE(settleHttp());
        step();
    }
    // Agree is the button on the right. The popup has to be up when this is called, since the
    // lookup gives null without one and its button is read straight away.
    void agree() { tapNode(popup<UPAgreementPopup>()->getRightButton()); }
};

TEST_F(ConsentFlow, AsksThePolicyServerWithTheGameTheCountryAndTheStoredVersion) {
    device->country = "FR";
    // Has to come before the start: the 3 stored here is what the query sends as version=3.
    // Without a stored answer the query carries version=0, as the next test shows.
    storeEarlierAnswer(3);
    answerJson(R"({"success":true,"accepted":true,"version":3})");
    startAndAnswer();
    ASSERT_EQ(server.requestCount(), 1u);
    const testsupport::HttpTestRequest request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v3/privacyPolicy/");
    EXPECT_EQ(request.query, "gameId=18&cc=FR&version=3");
}

TEST_F(ConsentFlow, ADeviceCountryCannotAddToTheQuery) {
    // The value holds both characters that would split a query. Sent as it is, it would add a
    // second version parameter to the request.
    device->country = "FR&version=99";
    answerJson(R"({"success":true,"accepted":false})");
    startAndAnswer();
    ASSERT_EQ(server.requestCount(), 1u);
    // The raw query shows the escaping, & as %26 and = as %3D, so there are still three
    // parameters. The line below reads the decoded value, which must be the device's text
    // unchanged.
    EXPECT_EQ(server.requests()[0].query, "gameId=18&cc=FR%26version%3D99&version=0");
    EXPECT_EQ(server.requests()[0].params.at("cc"), "FR&version=99");
}

TEST_F(ConsentFlow, FirstStartInFranceWithoutAnAnswerAsksAfterFiveSecondsWithTheBuiltInText) {
    device->country = "FR";
    // With ads allowed the device already matches the answer "agree", so the tap below reports at
    // once. On a device that opts out, the setting guide would come first and results would still
    // be empty.
    device->adTracking = true;
    neverAnswer();
    startFlow();
    ASSERT_TRUE(waitForRequest());
    // Frame 299 of 300. The single step after the check is the frame that must bring up the popup.
    step(kTimeoutFrames - 1);
    EXPECT_EQ(popup<UPAgreementPopup>(), nullptr) << "asked before the 5 s were up";
    step();
    UPAgreementPopup* agreement = popup<UPAgreementPopup>();
    ASSERT_NE(agreement, nullptr) << "no popup at 5.0 s";
    EXPECT_EQ(agreement->getPolicyText(), builtInPolicy());
    // Without this, an empty built-in text and an empty popup would compare equal above and the
    // test would prove nothing.
    EXPECT_FALSE(builtInPolicy().empty());
    EXPECT_FALSE(flow()->isWaitingForServer()) << "the request stays open after the fallback";
    EXPECT_TRUE(results.empty());

    // A popup starts at scale 0, and the tap aims at the middle of the button as it stands in the
    // scene, so the test waits until the popup has its full size.
    stepSeconds(0.5f);  // it has grown to its size
    agree();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, UP_RESULT_AGREED);
    EXPECT_TRUE(settings()->getBool(UserPrivacy::kCheckKey, false));
    // The built-in text counts as version 0. The default of -1 tells a stored 0 from a key that
    // was not written.
    EXPECT_EQ(settings()->getInt(UserPrivacy::kVersionKey, -1), 0);
    settings()->reset();  // read back what is on disk
    EXPECT_TRUE(settings()->getBool(UserPrivacy::kCheckKey, false)) << "the result was not flushed";
}

TEST_F(ConsentFlow, AServerThatNeverAnswersDelaysTheResultByExactlyFiveSeconds) {
    // The United States are not on the consent list, so the fallback reports a result itself and
    // its frame can be measured. In France it would open a popup and wait for the player.
    device->country = "US";
    neverAnswer();
    // Taken before the start, so the difference below covers the whole wait. Waiting for the
    // request must not advance the manual clock, or the 299 + 1 frames stepped here would not add
    // up to exactly 300.
    const int start = frame();
    startFlow();
    ASSERT_TRUE(waitForRequest()) << "the request never reached the server";
    step(kTimeoutFrames - 1);
    EXPECT_TRUE(results.empty());
    step();
    ASSERT_EQ(results.size(), 1u) << "frames kept coming, but no result at 5.0 s";
    EXPECT_EQ(results[0].result, UP_RESULT_NOT_REQUIRED);
    EXPECT_EQ(results[0].frame - start, kTimeoutFrames);
    EXPECT_EQ(popup<UPAgreementPopup>(), nullptr);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ConsentFlow, AnAnswerAfterTheTimeOutChangesNothing) {
    device->country = "FR";
    std::promise<void> release;
    // The handler is stored as a copyable function, and a plain std::future can only be moved. The
    // shared future can be captured by value.
    std::shared_future<void> released = release.get_future().share();
    server.on(kPolicyPath, [released](const testsupport::HttpTestRequest&) {
        // Holds the reply back until the test releases it. If an ASSERT ends the test early, the
        // promise is destroyed, which also makes the future ready, and wait(), unlike get(), does
        // not throw, so the handler still returns.
        released.wait();
        testsupport::HttpTestResponse late;
        // Taken at its word, this answer would report "not required". An empty results list below
        // therefore shows that it was ignored, not that it merely agreed with the fallback.
        late.body = R"({"success":true,"accepted":false})";
        return late;
    });
    startFlow();
    ASSERT_TRUE(waitForRequest());
    step(kTimeoutFrames);
    ASSERT_NE(popup<UPAgreementPopup>(), nullptr);
    // Comes after the popup check, so the reply can only arrive once the time-out has decided. The
    // second of frames that follows gives a wrongly accepted answer time to show itself.
    release.set_value();
    settleHttp();
    stepSeconds(1.0f);
    EXPECT_TRUE(results.empty()) << "the late answer reported a second decision";
    EXPECT_EQ(popupCount<UPAgreementPopup>(), 1);
}

TEST_F(ConsentFlow, ASecondStartWithTheSameVersionReportsUnchangedAtOnce) {
    device->country = "FR";
    // The stored version and the server's are both 0. A policy is shown again only when its
    // version is higher, so equal numbers leave the earlier answer standing.
    storeEarlierAnswer(0);
    answerJson(R"({"success":true,"accepted":true,"version":0})");
    const int start = frame();
    startAndAnswer();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, UP_RESULT_UNCHANGED);
    EXPECT_LE(results[0].frame - start, 1) << "decided when the answer came, not at 5 s";
    EXPECT_EQ(popup<UPAgreementPopup>(), nullptr);
    // Steps another 300 frames, past the moment the start's time-out would have fired, to catch a
    // timer that still runs after the answer has decided.
    step(kTimeoutFrames);
    EXPECT_EQ(results.size(), 1u) << "the time-out reported again";
}

TEST_F(ConsentFlow, ANewerPolicyIsSavedShownAgainAndItsVersionStoredAfterTheAnswer) {
    device->country = "FR";
    device->adTracking = true;
    storeEarlierAnswer(3);
    // Version 4 is above the stored 3 and comes with a text, and both are needed for a new popup.
    // The escaped line break has to arrive in the popup and in the saved file as a real one.
    answerJson(R"({"success":true,"accepted":true,"version":4,"privacyPolicy":"NEW POLICY\n2."})");
    startAndAnswer();
    UPAgreementPopup* agreement = popup<UPAgreementPopup>();
    ASSERT_NE(agreement, nullptr) << "a newer policy is shown even to a player who answered";
    EXPECT_EQ(agreement->getPolicyText(), "NEW POLICY\n2.");
    EXPECT_EQ(savedPolicy(), "NEW POLICY\n2.");
    // The text is saved when it arrives, the version only with the player's answer. A game closed
    // while the popup is up still holds version 3, so its next request does not claim that version
    // 4 was answered.
    EXPECT_EQ(settings()->getInt(UserPrivacy::kVersionKey, -1), 3) << "stored before the answer";
    stepSeconds(0.5f);
    agree();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, UP_RESULT_AGREED);
    EXPECT_EQ(settings()->getInt(UserPrivacy::kVersionKey, -1), 4);
}

TEST_F(ConsentFlow, TheSavedPolicyIsShownWhenTheServerIsSilent) {
    device->country = "FR";
    // Written before the start, so the fallback finds it. A saved text goes before the built-in
    // one, which an earlier test sees when there is no saved file.
    eng::FileUtils::getInstance()->writeStringToFile(
        "SAVED POLICY",
        eng::FileUtils::getInstance()->getWritablePath() + UserPrivacy::kSavedPolicyFile);
    // A refused connection fails at once, so the fallback runs without stepping the 300 frames of
    // the time-out.
    pointAtClosedPort();
    startAndAnswer();
    ASSERT_NE(popup<UPAgreementPopup>(), nullptr);
    EXPECT_EQ(popup<UPAgreementPopup>()->getPolicyText(), "SAVED POLICY");
}

// What one answer decides, for a device in a given country, a player who
// answered version 3 before or not at all, and whether it came at once.
struct AnswerCase {
    // Also becomes the end of the test's name, so it has to be unique, not empty, and made of
    // letters and digits.
    const char* name;
    const char* country;
    // True stores an answer to version 3 before the start. The version numbers in the bodies are
    // chosen around that 3.
    bool answeredBefore;
    // A std::string and not a literal, because one case builds its body from 100,000 brackets.
    std::string body;
    std::optional<UPResultType> result;  // nullopt: the agreement popup is shown
};

// GoogleTest finds this by the argument's type and prints the name when a case fails. Without it
// the message would show the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentAnswer : public ConsentFlow, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswer, DecidesAsTheAnswerSaysWhenItArrives) {
    const AnswerCase& c = GetParam();
    device->country = c.country;
    if (c.answeredBefore) storeEarlierAnswer(3);
    answerJson(c.body);
    startAndAnswer();
    if (c.result) {
        ASSERT_EQ(results.size(), 1u) << "no decision at once";
        EXPECT_EQ(results[0].result, *c.result);
        EXPECT_EQ(popup<UPAgreementPopup>(), nullptr);
        // Checked for the cases that end without a popup, some of which do carry a policy text,
        // such as the older version 2.
        EXPECT_EQ(savedPolicy(), "") << "a policy that is not shown is not kept";
    } else {
        EXPECT_TRUE(results.empty());
        EXPECT_NE(popup<UPAgreementPopup>(), nullptr) << "no popup at once";
    }
}

// The country and the earlier answer are chosen so that the result tells who decided. The fallback
// gives "unchanged" in France after an earlier answer, the popup in a consent country without one,
// and "not required" in the United States. So {"success":1,"accepted":false} expects "unchanged":
// had the answer counted, it would be "not required". Likewise a version of 4.5 cut down to 4
// would open the popup. A new case should keep the two outcomes apart in the same way.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentAnswer,
    ::testing::Values(
        AnswerCase{"NotAcceptedInGermany", "DE", false, R"({"success":true,"accepted":false})",
                   UP_RESULT_NOT_REQUIRED},
        AnswerCase{"AcceptedInTheUnitedStates", "US", false,
                   R"({"success":true,"accepted":true,"version":0})", std::nullopt},
        AnswerCase{"NoAcceptedKeyMeansNotRequired", "FR", false, R"({"success":true})",
                   UP_RESULT_NOT_REQUIRED},
        AnswerCase{"NotJsonFallsBackAtOnceInFrance", "FR", false, "<html>502</html>", std::nullopt},
        AnswerCase{"NotJsonFallsBackAtOnceInTheUnitedStates", "US", false, "<html>502</html>",
                   UP_RESULT_NOT_REQUIRED},
        AnswerCase{"UnsuccessfulFallsBack", "FR", true, R"({"success":false,"accepted":false})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"SuccessAsTextIsNoSuccess", "FR", true, R"({"success":"true","accepted":false})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"SuccessAsOneIsNoSuccess", "FR", true, R"({"success":1,"accepted":false})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"AcceptedAsTextCountsAsAbsent", "FR", false,
                   R"({"success":true,"accepted":"yes"})", UP_RESULT_NOT_REQUIRED},
        AnswerCase{"VersionAsTextIsNoVersion", "FR", true,
                   R"({"success":true,"accepted":true,"version":"4","privacyPolicy":"x"})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"VersionAsFractionIsNoVersion", "FR", true,
                   R"({"success":true,"accepted":true,"version":4.5,"privacyPolicy":"x"})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"VersionBeyond32BitsIsNoVersion", "FR", true,
                   R"({"success":true,"accepted":true,"version":4294967299,"privacyPolicy":"x"})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"PolicyThatIsNoTextIsNoPolicy", "FR", true,
                   R"({"success":true,"accepted":true,"version":4,"privacyPolicy":["x"]})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"OlderVersionIsIgnored", "FR", true,
                   R"({"success":true,"accepted":true,"version":2,"privacyPolicy":"old"})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"SameVersionIsNotShownAgain", "FR", true,
                   R"({"success":true,"accepted":true,"version":3,"privacyPolicy":"same"})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"EmptyNewerPolicyFallsBack", "FR", true,
                   R"({"success":true,"accepted":true,"version":4,"privacyPolicy":""})",
                   UP_RESULT_UNCHANGED},
        AnswerCase{"AnArrayIsNoAnswer", "US", false, R"([{"success":true}])",
                   UP_RESULT_NOT_REQUIRED},
        AnswerCase{"DeepNestingIsNoAnswer", "US", false,
                   "{\"success\":true,\"x\":" + std::string(100000, '[') + "}",
                   UP_RESULT_NOT_REQUIRED},
        AnswerCase{"NestedMembersDoNotCount", "DE", false,
                   R"({"data":{"success":true,"accepted":false}})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlow, AnOversizedPolicyTextIsTreatedAsNone) {
    device->country = "FR";
    storeEarlierAnswer(3);
    // The text is one byte over the limit, the smallest size that must be refused. The letter a
    // needs no escaping in JSON, so the length written here is the length after parsing.
    answerJson(R"({"success":true,"accepted":true,"version":4,"privacyPolicy":")" +
               std::string(UserPrivacy::kMaxPolicyTextBytes + 1, 'a') + "\"}");
    startAndAnswer();
    ASSERT_EQ(results.size(), 1u);
    // Version 4 is newer than the stored 3, but without a usable text there is nothing new to
    // show, so the earlier answer stands.
    EXPECT_EQ(results[0].result, UP_RESULT_UNCHANGED);
    EXPECT_EQ(savedPolicy(), "");
}

TEST_F(ConsentFlow, AFiftyMegabyteBodyIsAFailedRequest) {
    device->country = "US";
    testsupport::HttpTestResponse huge;
    // The text is 50 * 1,048,576 = 52,428,800 bytes. Were only the text dropped, "accepted" would
    // still open the popup in the United States, as it does for a body without a text. The "not
    // required" below shows that the whole body was refused.
    huge.body = R"({"success":true,"accepted":true,"version":9,"privacyPolicy":")" +
                std::string(50u << 20, 'a') + "\"}";
    answerWith(huge);
    startAndAnswer();
    ASSERT_EQ(results.size(), 1u) << "a failed request falls back at once";
    EXPECT_EQ(results[0].result, UP_RESULT_NOT_REQUIRED);
}

TEST_F(ConsentFlow, AClosedPortFallsBackAtOnce) {
    device->country = "US";
    pointAtClosedPort();
    startAndAnswer();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, UP_RESULT_NOT_REQUIRED);
}

TEST_F(ConsentFlow, EveryJsonSuiteFileAsTheAnswerFallsBackAtOnce) {
    device->country = "US";
    const std::vector<std::filesystem::path> files = testsupport::jsonSuiteFiles();
    // Guards the loop: with an empty or incomplete folder it would pass without having tested the
    // files it is meant to cover.
    ASSERT_EQ(files.size(), 318u);
    for (const std::filesystem::path& file : files) {
        answerJson(testsupport::readBytes(file));
        results.clear();
        // An instance decides only once, so each file needs a new one. Together with the cleared
        // results this makes the single result below belong to this file.
        UserPrivacy::destroyInstance();
        startAndAnswer();
        // Stops at the first file without a result, since results[0] would not exist. A wrong
        // result, below, lets the loop go on, and the message names the file.
        ASSERT_EQ(results.size(), 1u) << file.filename() << " gave no decision at once";
        EXPECT_EQ(results[0].result, UP_RESULT_NOT_REQUIRED) << file.filename();
    }
}

TEST_F(ConsentFlow, TheStartCheckDecidesOnce) {
    device->country = "US";
    answerJson(R"({"success":true})");
    startAndAnswer();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(flow()->startCheck()) << "a second check asks";
    // Calls the fallback directly, the way a late time-out would reach it, to show that the
    // decision already made blocks this path too.
    flow()->runFallback();
    EXPECT_EQ(results.size(), 1u) << "a second check reported";
}

TEST_F(ConsentFlow, TheDimmingLayerTakesEveryTouchAndLeavesWithTheReport) {
    device->country = "FR";
    device->adTracking = true;
    pointAtClosedPort();
    startAndAnswer();
    eng::LayerColor* layer = flow()->getBackgroundLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), UserPrivacy::kPopupZOrder);
    EXPECT_EQ(popup<UPAgreementPopup>()->getLocalZOrder(), UserPrivacy::kPopupZOrder);
    stepSeconds(0.5f);
    EXPECT_EQ(layer->getOpacity(), UserPrivacy::kDimOpacity);

    int heard = 0;
    auto* below = eng::Node::create();
    // The node sits at order 0, behind the dimming layer. Its listener counts the touches that get
    // past the layer.
    host()->addChild(below, 0);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the count is above 0 after the
    // increment.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++heard > 0; };
    td().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    td().tap(100, 100);
    EXPECT_EQ(heard, 0) << "a touch went through the dimming layer";

    agree();
    ASSERT_EQ(results.size(), 1u);
    // The flow lets go of its pointer in the same frame it reports, while the nodes themselves
    // need the following 0.6 s to leave the scene.
    EXPECT_EQ(flow()->getBackgroundLayer(), nullptr);
    stepSeconds(0.6f);
    EXPECT_EQ(popup<UPAgreementPopup>(), nullptr) << "the popup stayed";
    EXPECT_EQ(popup<eng::LayerColor>(), nullptr) << "the dimming layer stayed";
    td().tap(100, 100);
    // The same tap is now heard, which shows that the 0 above came from the layer and not from a
    // listener that was never reached.
    EXPECT_EQ(heard, 1);
}

// With keys or a controller: the keys behind the dimming layer wait, and
// the focus reaches the popup's buttons in front of it.
TEST_F(ConsentFlow, AControllerAnswersThePopupAndTheKeysBehindItWait) {
    eng::FocusNavigator focus;
    device->country = "FR";
    device->adTracking = true;
    pointAtClosedPort();
    startAndAnswer();
    stepSeconds(0.5f);
    int keysBehind = 0;
    auto* below = eng::Node::create();
    host()->addChild(below, 0);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](eng::KeyCode, eng::Event*) { ++keysBehind; };
    td().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, below);

    auto* pad = td().director()->getEventDispatcher();
    // The first press only has to bring up the focus. Which button it lands on is left open, so
    // the loop below walks on to the right one.
    pad->dispatchControllerButton(eng::ControllerButton::DPAD_RIGHT, true);
    step();
    ASSERT_NE(focus.getFocused(), nullptr);
    // Limited to four presses, so a focus that does not reach the button fails the check below
    // instead of looping forever.
    for (int i = 0; i < 4 && focus.getFocused() != popup<UPAgreementPopup>()->getRightButton();
         ++i) {
        pad->dispatchControllerButton(eng::ControllerButton::DPAD_RIGHT, true);
        step();
    }
    EXPECT_EQ(focus.getFocused(), popup<UPAgreementPopup>()->getRightButton());
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(keysBehind, 0) << "a key went through the dimming layer";
    pad->dispatchControllerButton(eng::ControllerButton::A, true);
    step();
    EXPECT_EQ(results.size(), 1u) << "A pressed agree";
}

// The player's ways through the popups, from the agreement to a result.
struct WalkCase {
    const char* name;
    // Whether the device allows ads when the walk begins. "allow" and "deny" change it on the way.
    bool adTracking;
    std::vector<std::string> taps;  // "agree", "disagree", "gotit", "back", "okay", "allow", "deny"
    std::optional<UPResultType> result;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentWalk : public ConsentFlow, public ::testing::WithParamInterface<WalkCase> {
protected:
    // Finds the popup that is waiting for the player and presses one of its two buttons. A popup
    // that was answered may still be in the scene while it shrinks, so isAnswered() passes it over
    // and the next type is tried.
    void press(const std::string& tap) {
        if (tap == "allow" || tap == "deny") {
            device->adTracking = tap == "allow";  // the player in the device settings
            stepSeconds(1.0f);                    // the guide's next check
            return;
        }
        eng::MenuItemImage* button = nullptr;
        if (auto* agreement = popup<UPAgreementPopup>(); agreement && !agreement->isAnswered()) {
            // Words other than "agree" press the left button here, and the branches below work the
            // same way. A misspelt word in a walk therefore presses the other button and does not
            // fail by itself.
            button = tap == "agree" ? agreement->getRightButton() : agreement->getLeftButton();
        } else if (auto* notice = popup<UPNoticePopup>(); notice && !notice->isAnswered()) {
            button = tap == "gotit" ? notice->getLeftButton() : notice->getRightButton();
        } else if (auto* guide = popup<UPSettingPopup>(); guide && !guide->isAnswered()) {
            button = tap == "okay" ? guide->getRightButton() : guide->getLeftButton();
        }
        // Returns before the null button is tapped, but only from press(): the test's loop goes on
        // with the remaining words.
        ASSERT_NE(button, nullptr) << "no popup to press " << tap << " on";
        tapNode(button);
        stepSeconds(1.2f);  // the next popup has appeared and the old one gone
    }
};

TEST_P(ConsentWalk, EndsWithTheAnswerTheDeviceMatches) {
    const WalkCase& c = GetParam();
    // France with a closed port and no earlier answer brings up the agreement at once, which is
    // where the walks begin.
    device->country = "FR";
    device->adTracking = c.adTracking;
    pointAtClosedPort();
    startAndAnswer();
    stepSeconds(0.5f);
    for (const std::string& tap : c.taps) press(tap);
    if (c.result) {
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].result, *c.result);
    } else {
        EXPECT_TRUE(results.empty());
    }
}

// In "agree, okay, allow, okay" the first okay meets a disabled button, because the device still
// opts out. After "allow" the guide's next check enables it and the second okay reports.
// Disagreeing goes through the notice first, and the guide follows only when the device still
// allows ads. "back" returns to the agreement, so a walk may change its answer or end there
// without a result.
INSTANTIATE_TEST_SUITE_P(
    Walks, ConsentWalk,
    ::testing::Values(
        WalkCase{"AgreeWithAdsAllowed", true, {"agree"}, UP_RESULT_AGREED},
        WalkCase{"AgreeWithAdsOptedOutNeedsTheSettingTurnedOn",
                 false,
                 {"agree", "okay", "allow", "okay"},
                 UP_RESULT_AGREED},
        WalkCase{"AgreeThenBackToTheAgreement", false, {"agree", "back"}, std::nullopt},
        WalkCase{
            "DisagreeAndGotItWithAdsOptedOut", false, {"disagree", "gotit"}, UP_RESULT_DISAGREED},
        WalkCase{"DisagreeAndGotItWithAdsAllowedNeedsTheSettingTurnedOff",
                 true,
                 {"disagree", "gotit", "deny", "okay"},
                 UP_RESULT_DISAGREED},
        WalkCase{
            "DisagreeThenBackThenAgree", true, {"disagree", "back", "agree"}, UP_RESULT_AGREED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlow, TheSettingGuideOpensInTheModeOfTheAnswer) {
    device->country = "FR";
    pointAtClosedPort();
    startAndAnswer();
    stepSeconds(0.5f);
    agree();
    // One second is enough for the guide to appear and to make its first check, which opens the
    // device's settings and gives the count of 1 below.
    stepSeconds(1.0f);
    UPSettingPopup* guide = popup<UPSettingPopup>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isTurnOn()) << "agreeing on a device that opts out: turn the ads on";
    EXPECT_EQ(device->count("openSettingView"), 1u);
}

// A policy answer that redirects is followed only on the policy server
// itself; any other redirect is a failed request, so the fallback decides
// (no consent in the United States), never the answer it points at (which
// asks for consent here).
struct RedirectCase {
    const char* name;
    // A function and not a string, because the cases are built before the servers have started and
    // the ports are known only when the test runs.
    std::function<std::string(const testsupport::LocalHttpServer& policy,
                              const testsupport::LocalHttpServer& elsewhere)>
        location;
    bool followed;
};

void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentRedirect : public ConsentFlow, public ::testing::WithParamInterface<RedirectCase> {
protected:
    // A second server on a port of its own. Its request count shows whether the client went there
    // at all.
    testsupport::LocalHttpServer elsewhere;
};

TEST_P(ConsentRedirect, IsFollowedOnlyOnThePolicyServer) {
    ASSERT_TRUE(elsewhere.start());
    testsupport::HttpTestResponse asks;
    // In the United States this answer opens the popup while the fallback reports "not required",
    // so the outcome tells whether the redirect was followed.
    asks.body = R"({"success":true,"accepted":true,"version":0})";
    server.on("/elsewhere", asks);
    elsewhere.on("/elsewhere", asks);
    // Answers each request for the policy with a redirect. In the "Loop" case the target is this
    // same path, so the client has to give up by itself, and that counts as a failed request.
    server.on(kPolicyPath, [this](const testsupport::HttpTestRequest&) {
        testsupport::HttpTestResponse moved;
        moved.status = 302;
        moved.headers.emplace_back("Location", GetParam().location(server, elsewhere));
        return moved;
    });
    device->country = "US";
    startAndAnswer();
    if (GetParam().followed) {
        EXPECT_TRUE(results.empty());
        EXPECT_NE(popup<UPAgreementPopup>(), nullptr) << "the policy server's own answer counts";
        return;
    }
    ASSERT_EQ(results.size(), 1u) << "a redirect not followed falls back at once";
    EXPECT_EQ(results[0].result, UP_RESULT_NOT_REQUIRED);
    // Matters for the "AnotherPort" case: the other server must not even be asked, which the
    // result alone would not show.
    EXPECT_EQ(elsewhere.requestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentRedirect,
    ::testing::Values(
        RedirectCase{"SameServer",
                     [](const auto& policy, const auto&) { return policy.url("/elsewhere"); },
                     true},
        RedirectCase{"AnotherPort",
                     [](const auto&, const auto& elsewhere) { return elsewhere.url("/elsewhere"); },
                     false},
        RedirectCase{"AnotherHost",
                     [](const auto& policy, const auto&) {
                         return "http://localhost:" + std::to_string(policy.port()) + "/elsewhere";
                     },
                     false},
        RedirectCase{"AnotherScheme",
                     [](const auto& policy, const auto&) {
                         return "https://127.0.0.1:" + std::to_string(policy.port()) + "/elsewhere";
                     },
                     false},
        RedirectCase{
            "Loop",
            [](const auto& policy, const auto&) { return policy.url("/v3/privacyPolicy/"); },
            false},
        RedirectCase{"FileUrl", [](const auto&, const auto&) { return "file:///etc/hostname"; },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentCountries, AreTheEuropeanUnionAndTheEmiratesComparedExactly) {
    for (const char* code :
         {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
          "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "AE"}) {
        EXPECT_TRUE(UPDeviceCommunicator::isCountry(code)) << code;
    }
    // Besides countries off the list, these are near misses of FR: lower case, mixed case, a
    // trailing blank, a longer code, and the empty string of a device that gives no country.
    for (const char* code : {"GB", "US", "CH", "NO", "fr", "Fr", "FR ", "FRA", ""}) {
        EXPECT_FALSE(UPDeviceCommunicator::isCountry(code)) << "'" << code << "'";
    }
    // The first loop found 28 different codes, 27 of the Union and AE. With a list of exactly 28,
    // there is no room for a code that the loop does not name.
    EXPECT_EQ(UPDeviceCommunicator::kConsentCountries.size(), 28u);
}

}  // namespace
