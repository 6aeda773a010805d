// A start against web services that misbehave in every way a network or a
// broken server can: no answer at all, one byte a second, a connection
// reset half-way, 50 MB, error statuses, a redirect loop, an HTML page. The
// same answer comes for every request of both clients (the policy server,
// then the cross-promotion install at the hand-over), and its body would be
// a good answer for each of them, were it delivered whole with status 200.
//
// The loading scene hands over within its bounds (the 3 s minimum, the
// consent flow's 5 s at most, then 1 s), nothing of the answer shows or is
// kept, no file is written, and the next start, against a sound server,
// behaves as a first start should. The clients' own tests try every
// JSONTestSuite and PngSuite file as an answer; this is the transport.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "crossmarketing/CrossMarketing.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "screens/IntroScene.h"
#include "tests/userprivacy/consent_world.h"
#include "userprivacy/UPAgreementPopup.h"
#include "userprivacy/UserPrivacy.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;
// 3 s minimum, the consent flow's 5 s time-out at the latest, 1 s to go.
constexpr int kLatestHandOverFrame = 6 * kFramesPerSecond;

// Good for the policy server, the install and the access alike.
const std::string kAnswerForEveryone =
    R"({"success": true, "accepted": true, "version": 99, "privacyPolicy": "hostile",)"
    R"( "uuid": "u-hostile", "interstitialInterval": 1,)"
    R"( "badgePool": [{"gameId": 7, "iconUrl": "http://127.0.0.1:9/i.png", "storeUrl": "s"}],)"
    R"( "cp": {"gameId": 3, "type": "t", "storeUrl": "s", "resourceUrls": ["p.png"]}})";

struct Misbehaviour {
    const char* name;
    testsupport::HttpTestResponse answer;
    bool endsSoon;  // the exchange fails at once (else it stays open)
};

void PrintTo(const Misbehaviour& m, std::ostream* os) {
    *os << m.name;
}

testsupport::HttpTestResponse answer(int status, std::string body) {
    testsupport::HttpTestResponse response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = "application/json";
    return response;
}

std::vector<Misbehaviour> misbehaviours() {
    std::vector<Misbehaviour> list;
    auto never = answer(200, kAnswerForEveryone);
    never.hang = true;
    list.push_back({"NeverAnswers", never, false});
    auto drip = answer(200, kAnswerForEveryone);
    drip.dripSeconds = 1.0;
    list.push_back({"DripsOneByteASecond", drip, false});
    auto reset = answer(200, kAnswerForEveryone);
    reset.resetAfterBytes = kAnswerForEveryone.size() / 2;
    list.push_back({"ResetHalfWay", reset, true});
    std::string huge = kAnswerForEveryone;
    huge.insert(huge.size() - 1, R"(, "padding": ")" + std::string(50u << 20, 'x') + "\"");
    list.push_back({"FiftyMegabytes", answer(200, huge), true});
    auto unannounced = answer(200, huge);
    unannounced.omitLength = true;
    list.push_back({"FiftyMegabytesOfUnknownLength", unannounced, true});
    for (int status : {204, 301, 400, 403, 404, 500, 503}) {
        list.push_back({"", answer(status, kAnswerForEveryone), true});
    }
    list[list.size() - 7].name = "Status204";
    list[list.size() - 6].name = "Status301WithoutPlace";
    list[list.size() - 5].name = "Status400";
    list[list.size() - 4].name = "Status403";
    list[list.size() - 3].name = "Status404";
    list[list.size() - 2].name = "Status500";
    list[list.size() - 1].name = "Status503";
    list.push_back({"HtmlPage", answer(200, "<html><body>502 Bad Gateway</body></html>"), true});
    return list;
}

class HostileServices : public ConsentWorld, public testing::WithParamInterface<Misbehaviour> {
protected:
    void SetUp() override {
        ConsentWorld::SetUp();
        device->country = "US";
        CrossMarketing::getInstance()->reset();
    }
    void TearDown() override {
        CrossMarketing::getInstance()->reset();
        ConsentWorld::TearDown();
    }

    // A start as a new process makes it: the loading scene opened; the
    // frame of its hand-over (from its opening), or nullopt before `limit`.
    // `answered`: the policy answer of a sound server is in before the
    // first frame, so how fast it travels does not move the hand-over.
    std::optional<int> startAndHandOver(bool answered = false, int limit = 20 * kFramesPerSecond) {
        eng::HttpClient::getInstance()->cancelAll();
        UserPrivacy::destroyInstance();
        CrossMarketing::getInstance()->reset();
        const int start = frame();
        std::optional<int> handOver;
        host()->addChild(IntroScene::create([&] { handOver = frame() - start; }));
        // Each request reaches the server before a frame can time it out.
        waitForRequests(server.requestCount() + 1);
        if (answered) {
            EXPECT_TRUE(settleHttp());
        }
        while (!handOver && frame() - start < limit) step();
        return handOver;
    }
    // Real time, frames between: until the server holds `count` requests.
    bool waitForRequests(size_t count) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.requestCount() < count) {
            if (std::chrono::steady_clock::now() > limit) return false;
            eng::HttpClient::getInstance()->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Every file below the writable directory, relative to it.
    static std::vector<std::string> writtenFiles() {
        const fs::path dir = eng::FileUtils::getInstance()->getWritablePath();
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            files.push_back(fs::relative(entry.path(), dir).string());
        }
        return files;
    }
    static CrossMarketing* promotion() { return CrossMarketing::getInstance(); }
};

TEST_P(HostileServices, TheStartKeepsItsBoundsShowsAndKeepsNothingAndTheNextStartBehaves) {
    server.onOtherPaths([](const testsupport::HttpTestRequest&) { return GetParam().answer; });

    const std::optional<int> handOver = startAndHandOver();
    ASSERT_TRUE(handOver.has_value()) << "the loading scene never handed over";
    EXPECT_LE(*handOver, kLatestHandOverFrame);
    EXPECT_EQ(popup<UPAgreementPopup>(), nullptr) << "the answer's consent popup showed";
    // The cross-promotion install goes out at the hand-over.
    ASSERT_TRUE(waitForRequests(2)) << "no install request";
    if (GetParam().endsSoon) {
        ASSERT_TRUE(settleHttp());
    }
    stepSeconds(2.0f);
    promotion()->createView(host(), {0.0f, 0.0f});
    EXPECT_EQ(promotion()->getView(), nullptr);
    EXPECT_EQ(promotion()->getUuid(), "");
    EXPECT_TRUE(promotion()->getBadgePool().empty());
    EXPECT_EQ(promotion()->getViewData().gameId, "");
    EXPECT_EQ(promotion()->getInterstitialInterval(), CrossMarketing::kDefaultInterstitialInterval);
    EXPECT_EQ(UserPrivacy::getInstance()->getPolicyVersion(), 0);
    for (const std::string& file : writtenFiles()) {
        EXPECT_EQ(file, "settings.txt") << "only the consent result is kept";
    }

    // The next start meets a sound server.
    server.on(kPolicyPath, answer(200, R"({"success": true, "accepted": false})"));
    server.on("/v3/l/18/i/android/US/00000000-0000-0000-0000-000000000000",
              answer(200, R"({"uuid": "u-1"})"));
    server.on("/v3/l/18/u-1/a", answer(200, R"({"badgePool": [], "interstitialInterval": 300})"));
    const size_t before = server.requestCount();
    const std::optional<int> next = startAndHandOver(/*answered=*/true);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, 4 * kFramesPerSecond) << "the 3 s minimum, then 1 s";
    ASSERT_TRUE(waitForRequests(before + 3)) << "policy, install and access";
    ASSERT_TRUE(settleHttp());
    step();
    EXPECT_EQ(promotion()->getUuid(), "u-1");
    EXPECT_EQ(promotion()->getInterstitialInterval(), 300);
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(
                  eng::FileUtils::getInstance()->getWritablePath() + CrossMarketing::kUuidFile),
              "u-1");
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileServices, testing::ValuesIn(misbehaviours()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
