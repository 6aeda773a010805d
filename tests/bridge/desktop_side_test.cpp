// The desktop's stand-in for the Java layer: the address filter of the
// opener, the kept device id, the locale's country, the local game-services
// record, sharing, and the advert stand-in answering exactly once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bridge/DeviceCommunicator.h"
#include "bridge/desktop/DesktopDevice.h"
#include "bridge/desktop/DesktopDeviceId.h"
#include "bridge/desktop/DesktopGameServices.h"
#include "bridge/desktop/DesktopJavaSide.h"
#include "bridge/desktop/DesktopLocale.h"
#include "bridge/desktop/EngineDesktopPresenter.h"
#include "bridge/desktop/UrlOpener.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/bridge/director_bridge_fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Puts the desktop's replacement for the Java layer behind the game's usual calls and checks what
// the player would get. Address filtering and locale reading are tested as plain tables of cases.
// DesktopSide installs a recorder in place of the drawing presenter, so screens become strings and
// adverts are driven by hand; DesktopScreens keeps the real presenter over a running director and
// works through taps and frames. After an advert ends, both run at least one frame before checking
// the reward, because the answer is queued for the main thread.
struct UrlCase {
    const char* name;
    std::string url;
    bool allowed;
};

class UrlFilter : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlFilter, OpensOnlyWebAndStoreAddresses) {
    std::vector<std::vector<std::string>> launched;
    // Stands in for starting a real program: it notes the arguments and reports success, so the
    // result of open depends on the address filter alone.
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv, std::function<void()>) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_EQ(UrlOpener::open(GetParam().url), GetParam().allowed);
    // The launcher is shared by the whole process and refers to the local list above, so it has to
    // be removed before that list goes out of scope.
    UrlOpener::setLauncher(nullptr);
    if (GetParam().allowed) {
        EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", GetParam().url)))
            << "the address goes to the opener as one argument, not through a shell";
    } else {
        // Returning false is not enough for a refused address; the launcher must not have been
        // called either.
        EXPECT_TRUE(launched.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlFilter,
    testing::Values(UrlCase{"Https", "https://example.com/a?b=1&c=2", true},
                    UrlCase{"Http", "http://example.com", true},
                    UrlCase{"UpperCaseScheme", "HTTPS://EXAMPLE.COM", true},
                    UrlCase{"Store", "market://details?id=com.brovik.cryptal", true},
                    UrlCase{"ShellCharactersStayOneArgument", "https://x.test/$(reboot);`id`",
                            true},
                    UrlCase{"Empty", "", false}, UrlCase{"SchemeOnly", "https://", false},
                    UrlCase{"File", "file:///etc/passwd", false},
                    UrlCase{"Script", "javascript:alert(1)", false},
                    UrlCase{"Ftp", "ftp://example.com", false}, UrlCase{"Option", "--help", false},
                    UrlCase{"Blank", "https://a b", false},
                    UrlCase{"NewLine", "https://a\nb", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The country is the two-letter territory after the underscore, in capitals: "en_us" gives "US",
// and "de_DE.UTF-8" gives "DE" without the encoding. No territory, or one of three letters as in
// "xx_ABC", gives an empty country.
struct LocaleCase {
    const char* name;
    const char* locale;
    const char* country;
};

class LocaleCountry : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleCountry, ReadsTheTerritory) {
    EXPECT_EQ(DesktopLocale::countryOf(GetParam().locale), GetParam().country);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleCountry,
                         testing::Values(LocaleCase{"Full", "de_DE.UTF-8", "DE"},
                                         LocaleCase{"LowerCase", "en_us", "US"},
                                         LocaleCase{"Modifier", "sr_RS@latin", "RS"},
                                         LocaleCase{"C", "C", ""}, LocaleCase{"Posix", "POSIX", ""},
                                         LocaleCase{"LongTerritory", "xx_ABC", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records what the desktop shows instead of drawing it.
class RecordingPresenter : public DesktopPresenter {
public:
    void showPopup(const std::string& text) override { shown.push_back("popup:" + text); }
    void showToast(const std::string& text) override { shown.push_back("toast:" + text); }
    // Joins the title and the lines with "|", so a title T with lines a and b is recorded as
    // "panel:T|a|b" and one string holds the whole panel.
    void showPanel(const std::string& title, const std::vector<std::string>& lines) override {
        std::string text = "panel:" + title;
        for (const auto& line : lines) {
            text += "|" + line;
        }
        shown.push_back(text);
    }
    // The change callback is dropped here: tests with this recorder can see the switch's starting
    // state but cannot flip it.
    void showSwitchPanel(const std::string& title, const std::string& switchText, bool on,
                         std::function<void(bool)>) override {
        shown.push_back("switch:" + title + "|" + switchText + "|" + (on ? "on" : "off"));
    }
    // Keeps shared ownership, so the advert lives on after the call. The test then plays the
    // screen's part by calling update, close or abandon on it.
    void showAdvert(std::shared_ptr<DesktopAdvert> advert) override { adverts.push_back(advert); }

    std::vector<std::string> shown;
    std::vector<std::shared_ptr<DesktopAdvert>> adverts;
};

class DesktopSide : public DirectorBridgeFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(writable_.path().empty());
        // The fresh directory and the emptied settings come before the base set-up, so the bridge
        // starts without anything kept from an earlier test.
        eng::FileUtils::getInstance()->setWritablePath(writable_.path());
        eng::Settings::getInstance()->reset();
        DirectorBridgeFixture::SetUp();
    }
    void TearDown() override {
        DirectorBridgeFixture::TearDown();
        eng::Settings::getInstance()->reset();
    }
    // The raw pointer is taken before ownership moves into the Java side. It stays valid only as
    // long as that side is installed, so tests may use it up to TearDown and no later.
    std::unique_ptr<JavaSide> makeSide() override {
        auto recorder = std::make_unique<RecordingPresenter>();
        presenter = recorder.get();
        return std::make_unique<DesktopJavaSide>(std::move(recorder));
    }
    static void nextFrame() { eng::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    RecordingPresenter* presenter = nullptr;
    testsupport::TempDir writable_{"bridge-desktop-"};
};

TEST_F(DesktopSide, DeviceIdIsMadeOnceAndKept) {
    const std::string first = DesktopDeviceId::get();
    EXPECT_TRUE(DesktopDeviceId::isUuid(first)) << first;
    // The text form of a UUID has groups of 8, 4, 4, 4 and 12 digits with dashes between them.
    // Index 14 = 8 + 1 + 4 + 1 is therefore the first digit of the third group, which holds the
    // version.
    EXPECT_EQ(first[14], '4') << "a random (version 4) UUID";
    EXPECT_EQ(DesktopDeviceId::get(), first);
    const std::string path =
        eng::FileUtils::getInstance()->getWritablePath() + DesktopDeviceId::kFileName;
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(path), first);

    // Overwrites the kept id with text that is no UUID. The next get has to put this file aside
    // under a ".damaged-" name, say so on stderr and make a new id, rather than return the text or
    // lose it silently.
    eng::FileUtils::getInstance()->writeStringToFile("not an id", path);
    eng::FileUtils::getInstance()->writeStringToFile("0123",
                                                     path + ".tmp.Ab12Cd");  // a killed write
    ::testing::internal::CaptureStderr();
    const std::string replaced = DesktopDeviceId::get();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(DesktopDeviceId::isUuid(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_NE(err.find("it was kept as " + path + ".damaged-"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.Ab12Cd")) << "the killed write's leftover";
    // The bridged call has to report the replacement too, not an id remembered from before the
    // damage.
    EXPECT_EQ(JavaSide::callString("com/brovik/crossmarketing/CrossMarketing", "getDeviceUniqueID",
                                   "()Ljava/lang/String;", ""),
              replaced);
}

const std::string kUserPrivacy = "com/brovik/userprivacy/UserPrivacy";
const std::string kCrossMarketing = "com/brovik/crossmarketing/CrossMarketing";

std::string reportedCountry(const std::string& classPath) {
    // The "?" cannot be taken for a country code, so a call that falls back to it fails the
    // comparison.
    return JavaSide::callString(classPath, "getCountryCode", "()Ljava/lang/String;", "?");
}

TEST_F(DesktopSide, TheDeviceReportsTheCountryGivenAtStartElseTheLocales) {
    DesktopDevice::setCountryCode("FR");
    EXPECT_EQ(reportedCountry(kUserPrivacy), "FR");
    EXPECT_EQ(reportedCountry(kCrossMarketing), "FR") << "one device, one country";
    // An empty code withdraws the given country, so the locale decides again. It also leaves no
    // fixed country behind for later tests.
    DesktopDevice::setCountryCode("");
    EXPECT_EQ(reportedCountry(kUserPrivacy), DesktopLocale::countryCode());
}

TEST_F(DesktopSide, TheAdvertisingSettingIsReportedAndOpensAsTheOptOutSwitch) {
    DesktopDevice::setAdTrackingAllowed(true);
    // Here and in the second check below, the fallback is the opposite of the expected answer, so
    // a call that nobody answers cannot pass.
    EXPECT_TRUE(JavaSide::callBool(kUserPrivacy, "isAdid", "()Z", false));
    JavaSide::callVoid(kUserPrivacy, "openSettingView", "()V");
    DesktopDevice::setAdTrackingAllowed(false);
    EXPECT_FALSE(JavaSide::callBool(kUserPrivacy, "isAdid", "()Z", true));
    JavaSide::callVoid(kUserPrivacy, "openSettingView", "()V");
    EXPECT_THAT(presenter->shown,
                ElementsAre("switch:Settings - Ads|Opt out of interest-based ads|off",
                            "switch:Settings - Ads|Opt out of interest-based ads|on"))
        << "advertising allowed means the opt-out is off";
}

TEST_F(DesktopSide, ScoresAndAchievementsAreRecordedAndShown) {
    GSCommunicator::submitRunScore(320);
    // The lower second score must not replace the best one. The best, 320, reaches the 300 mark
    // but not the 500 one, which gives one ticked and one open line to look for in the
    // achievements panel.
    GSCommunicator::submitRunScore(150);
    EXPECT_EQ(DesktopGameServices::bestScore(), 320);
    EXPECT_TRUE(DesktopGameServices::isUnlocked(achievementId(1)));
    EXPECT_FALSE(DesktopGameServices::isUnlocked(achievementId(2)));

    GSCommunicator::openLeaderboard();
    GSCommunicator::openAchievement();
    ASSERT_EQ(presenter->shown.size(), 2u);
    EXPECT_THAT(presenter->shown[0], HasSubstr("320m"));
    EXPECT_THAT(presenter->shown[1], HasSubstr("[x] Reach 300"));
    EXPECT_THAT(presenter->shown[1], HasSubstr("[ ] Reach 500"));
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isScheduled(
        GSCommunicator::kLeaderboardRetryKey, GSCommunicator::getInstance()))
        << "the desktop is always signed in";
}

TEST_F(DesktopSide, ShareSaysWhereTheScreenshotIsOnlyWhenItWasWritten) {
    auto* director = eng::Director::getInstance();
    DeviceCommunicator::initShare(640);
    // initShare only asks for a screenshot. Taking the request from the director lets the test act
    // as the renderer and report failure or success without drawing or writing a picture.
    auto capture = director->takePendingCapture();
    ASSERT_TRUE(capture.has_value());
    EXPECT_EQ(capture->path, writable_.file("screenshot.png"));
    capture->callback(false, capture->path);
    EXPECT_TRUE(presenter->shown.empty());

    DeviceCommunicator::initShare(640);
    capture = director->takePendingCapture();
    capture->callback(true, capture->path);
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_THAT(presenter->shown[0], HasSubstr(capture->path));
}

// Where the address cannot be opened, the player is shown it instead.
struct OpenerCase {
    const char* name;
    bool starts;  // the opener program exists
    bool fails;   // it ends with a failure status (nothing to open with)
    bool noticeShown;
};

class LinkWithoutOpener : public DesktopSide, public testing::WithParamInterface<OpenerCase> {};

TEST_P(LinkWithoutOpener, ShowsTheAddressInstead) {
    const OpenerCase& c = GetParam();
    // Models two ways to fail: a missing program makes the launcher return false, while a program
    // that starts and then ends badly returns true and calls failed. In the second case the call
    // comes before the launcher has even returned.
    UrlOpener::setLauncher([&c](const std::vector<std::string>&, std::function<void()> failed) {
        if (c.starts && c.fails) failed();
        return c.starts;
    });
    DeviceCommunicator::goUrlLink("https://example.com/cryptal");
    // A frame runs in every case, also where no notice is expected; a notice waiting in the queue
    // would otherwise be missed.
    nextFrame();
    UrlOpener::setLauncher(nullptr);
    if (c.noticeShown) {
        ASSERT_EQ(presenter->shown.size(), 1u);
        EXPECT_THAT(presenter->shown[0], HasSubstr("https://example.com/cryptal"));
    } else {
        EXPECT_TRUE(presenter->shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Openers, LinkWithoutOpener,
                         testing::Values(OpenerCase{"Opened", true, false, false},
                                         OpenerCase{"NoOpenerInstalled", false, false, true},
                                         OpenerCase{"OpenerFoundNothing", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real opener, looked up on a PATH that holds only what the test puts there.
TEST_F(DesktopSide, TheRealOpenerMissingOrFailingShowsTheAddress) {
    testsupport::TempDir bin;
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The directory is still empty, so an xdg-open installed on the machine cannot be found and no
    // browser opens during the test.
    setenv("PATH", bin.path().c_str(), 1);
    DeviceCommunicator::goUrlLink("https://example.com/none");
    nextFrame();
    EXPECT_EQ(presenter->shown.size(), 1u) << "no xdg-open at all";

    const std::string opener = bin.file("xdg-open");
    // This opener starts properly but ends with status 3. The unnamed stream is closed at the end
    // of the statement, so the script is complete before it is run, and the owner's execute right
    // set next is needed to start it.
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    DeviceCommunicator::goUrlLink("https://example.com/fails");
    // The opener's end is heard on another thread and shown at a later frame.
    testsupport::stepUntil([&] { return presenter->shown.size() >= 2; });
    // PATH is restored before the ASSERT below, which would leave the test on failure and keep the
    // changed value for the rest of the process.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(presenter->shown.size(), 2u) << "an opener that found no browser";
    EXPECT_THAT(presenter->shown[1], HasSubstr("https://example.com/fails"));
}

TEST_F(DesktopSide, WatchedStandInVideoRewardsOnce) {
    int rewards = 0;
    IronSourceCommunicator::playVideo([&] { ++rewards; });
    ASSERT_EQ(presenter->adverts.size(), 1u);
    auto advert = presenter->adverts[0];
    // Nothing else moves a recorded advert's clock. Stopping one second short leaves 1 on the
    // counter, and the next full second completes the video.
    advert->update(DesktopAdvert::kVideoSeconds - 1.0f);
    EXPECT_EQ(advert->secondsLeft(), 1);
    advert->update(1.0f);
    advert->close();  // too late: it has answered already
    nextFrame();
    EXPECT_EQ(rewards, 1);
    // The reward has no entry here because this callback only counts; the list checks the effects
    // and that they ran once.
    EXPECT_THAT(events, ElementsAre("block", "music off", "unblock", "music on"));
}

TEST_F(DesktopSide, ClosedStandInVideoFailsOnceAndInterstitialSucceeds) {
    int rewards = 0;
    IronSourceCommunicator::playVideo([&] { ++rewards; });
    presenter->adverts.at(0)->close();
    // Time that passes after the close must not complete the video and turn the failure into a
    // reward.
    presenter->adverts.at(0)->update(10.0f);
    nextFrame();
    EXPECT_EQ(rewards, 0);
    EXPECT_THAT(events, ElementsAre("block", "music off", "unblock", "music on"));

    int closed = 0;
    IronSourceCommunicator::playInterstitial([&] { ++closed; });
    // Index 1, because the closed video keeps index 0 in the record. The abandon that follows must
    // find the advert already answered, or closed would reach 2.
    presenter->adverts.at(1)->close();
    presenter->adverts.at(1)->abandon();
    nextFrame();
    EXPECT_EQ(closed, 1) << "a stand-in interstitial that was shown succeeds when closed";
}

}  // namespace

namespace {

// The in-game presenter over a running scene, driven frame by frame.
class DesktopScreens : public BridgeFixture {
protected:
    // With no recorder passed in, the Java side uses its own presenter, whose screens appear on
    // the director's overlay.
    std::unique_ptr<JavaSide> makeSide() override { return std::make_unique<DesktopJavaSide>(); }

    // The presenter's screens on the overlay (toasts aside).
    int overlays() const {
        // The advertising settings panel is counted as well as the popups, since it carries the
        // popup's name.
        int count = 0;
        for (eng::Node* child : td.director()->getOverlay()->getChildren()) {
            count += child->getName() == EngineDesktopPresenter::kPopupName ||
                             child->getName() == EngineDesktopPresenter::kAdvertName
                         ? 1
                         : 0;
        }
        return count;
    }
    // The picture of the frame as the window would show it.
    eng::Color4B drawnAt(eng::Vec2 point) const {
        // Draws the current state without advancing time, so looking at a pixel does not move an
        // advert or a fade along.
        auto renderer = eng::SdlRenderer::createHeadless();
        td.director()->drawScene(*renderer);
        return renderer->readPixel(point);
    }
    void pauseTheGameForInterstitials() {
        // Starts from the recording effects and replaces only the two that act on the game, so
        // blocking and music still reach events while pause and resume act on the director.
        AdvertEffects effects = recordingEffects();
        effects.pauseGame = [] { eng::Director::getInstance()->pause(); };
        effects.resumeGame = [] { eng::Director::getInstance()->resume(); };
        IronSourceCommunicator::getInstance()->setEffects(effects);
    }

    static constexpr eng::Vec2 kMiddle{621.5f, 1104.5f};
    static constexpr eng::Color4B kAdvertBackground{18, 18, 24, 255};
    testsupport::TempDir dir;
    testsupport::TestDirector td;
};

TEST_F(DesktopScreens, StandInVideoCountsDownThenRewardsAndGoes) {
    int rewards = 0;
    IronSourceCommunicator::playVideo([&] { ++rewards; });
    EXPECT_EQ(overlays(), 1);
    // Stops half a second before the end, where no reward may have come yet. The full second
    // further down then passes the end by the same half second.
    td.stepSeconds(DesktopAdvert::kVideoSeconds - 0.5f);
    EXPECT_EQ(rewards, 0);
    td.tap(621, 1104);  // a tap outside the close button changes nothing
    td.stepSeconds(1.0f);
    EXPECT_EQ(rewards, 1);
    td.step(2);
    EXPECT_EQ(overlays(), 0);
    EXPECT_THAT(events, ElementsAre("block", "music off", "unblock", "music on"));
}

TEST_F(DesktopScreens, ClosingTheStandInVideoEarlyGivesNoReward) {
    int rewards = 0;
    IronSourceCommunicator::playVideo([&] { ++rewards; });
    td.step();
    const eng::Size size = td.director()->getWinSize();
    // The button hangs from the top right corner, so its place is worked out from the window's
    // size.
    td.tap(size.width - 210, size.height - 140);  // the close button
    // Waits longer than a whole video: a countdown still running behind the closed screen would
    // give its reward within this time.
    td.stepSeconds(DesktopAdvert::kVideoSeconds + 1.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(overlays(), 0);
    EXPECT_THAT(events, ElementsAre("block", "music off", "unblock", "music on"));
}

TEST_F(DesktopScreens, StandInInterstitialRunsWhileTheDirectorIsPaused) {
    pauseTheGameForInterstitials();
    int closed = 0;
    IronSourceCommunicator::playInterstitial([&] { ++closed; });
    EXPECT_TRUE(td.director()->isPaused());
    // The advert's clock has to run although the director is paused. If it stopped with the game,
    // the advert would never end and nothing would resume the director.
    td.stepSeconds(DesktopAdvert::kInterstitialSeconds + 0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(td.director()->isPaused());
}

TEST_F(DesktopScreens, AdvertisingSettingsPanelFlipsTheSettingAndClosesWithDone) {
    const std::string userPrivacy = "com/brovik/userprivacy/UserPrivacy";
    // The setting outlives a single test, so it is given a known value here and put back at the
    // end.
    DesktopDevice::setAdTrackingAllowed(false);
    JavaSide::callVoid(userPrivacy, "openSettingView", "()V");
    EXPECT_EQ(overlays(), 1);
    const auto allowed = [&] { return JavaSide::callBool(userPrivacy, "isAdid", "()Z", false); };
    // Three taps on the switch take the opt-out from on to off, on and off again, so the setting
    // reads allowed, not allowed, allowed.
    td.tap(621, 1584);  // the switch
    EXPECT_TRUE(allowed()) << "switching the opt-out off allows interest-based ads";
    td.tap(621, 1584);
    EXPECT_FALSE(allowed());
    td.tap(621, 1584);
    td.tap(621, 1200);  // beside the switch: nothing
    EXPECT_TRUE(allowed());
    EXPECT_EQ(overlays(), 1);
    td.tap(621, 779);  // Done
    td.step(2);
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(allowed()) << "closing the page keeps the setting";
    DesktopDevice::setAdTrackingAllowed(false);
}

TEST_F(DesktopScreens, PopupClosesWithATapOrTheBackKey) {
    DeviceCommunicator::onPopup("Thank you!");
    EXPECT_EQ(overlays(), 1);
    // The tap lands far from the OK button: a tap elsewhere on the screen closes the popup too.
    td.tap(100, 100);
    td.step(2);
    EXPECT_EQ(overlays(), 0);

    DeviceCommunicator::onPopup("Thank you!");
    td.pressKey(eng::KeyCode::BACK);
    td.step(2);
    EXPECT_EQ(overlays(), 0);
}

// At the end of a run the new scene's cross-fade is queued first, then the
// interstitial pauses the game: its screen must show over the waiting fade
// and take the close button's tap.
TEST_F(DesktopScreens, InterstitialAfterARunShowsOverTheFadeAndCloses) {
    pauseTheGameForInterstitials();
    eng::Scene* next = eng::Scene::create();
    next->addChild(eng::LayerColor::create(eng::Color4B(200, 0, 0, 255)));
    td.director()->replaceScene(eng::TransitionFade::create(0.5f, next));
    int closed = 0;
    IronSourceCommunicator::playInterstitial([&] { ++closed; });
    // Two frames let the queued fade become the running scene, although the interstitial has
    // paused the director by then.
    td.step(2);
    ASSERT_NE(dynamic_cast<eng::TransitionFade*>(td.director()->getRunningScene()), nullptr)
        << "the fade waits, paused, under the advert";
    EXPECT_EQ(drawnAt(kMiddle), kAdvertBackground) << "the advert is drawn over the fade";

    const eng::Size size = td.director()->getWinSize();
    td.tap(size.width - 210, size.height - 140);  // the close button
    td.step(2);
    EXPECT_EQ(closed, 1) << "the close button heard its tap during the fade";
    EXPECT_FALSE(td.director()->isPaused());
    EXPECT_EQ(overlays(), 0);
    // The fade takes 0.5 s and was held while the director was paused, so 0.6 s after the resume
    // is enough to finish it.
    td.stepSeconds(0.6f);
    EXPECT_EQ(td.director()->getRunningScene(), next) << "the fade ends once the advert has gone";
}

TEST_F(DesktopScreens, PopupShownBeforeASceneChangeOutlivesIt) {
    DeviceCommunicator::onPopup("Rate us!");
    td.runScene(eng::Scene::create());
    td.step(2);
    EXPECT_EQ(overlays(), 1) << "the popup stays until it is read";
    // The new scene is empty, so a middle that is not black can only come from the popup.
    EXPECT_NE(drawnAt(kMiddle), eng::Color4B(0, 0, 0, 255));
    td.tap(100, 100);
    td.step(2);
    EXPECT_EQ(overlays(), 0);
}

TEST_F(DesktopScreens, PopupShownBeforeTheFirstSceneIsDrawn) {
    testsupport::TestDirector noScene(/*withScene=*/false);
    DeviceCommunicator::onPopup("Rate us!");
    // No frame is stepped after the request, so the popup has to be on the overlay at once,
    // without waiting for a scene.
    EXPECT_EQ(overlays(), 1);
    EXPECT_NE(drawnAt(kMiddle), eng::Color4B(0, 0, 0, 255)) << "the popup's box is drawn";
}

}  // namespace
