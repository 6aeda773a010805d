// The cross-promotion client against a real local service: the start-up
// requests of a first and a later start, the install and access answers in
// their processing order, the reports and their addresses, and text from
// the device or the service that tries to change an address.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "crossmarketing/CMWebSprite.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"
#include "services/ServiceAddress.h"
#include "tests/crossmarketing/cm_service_world.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Made to show what is skipped: badge 8 has no store address, badge 9 has its id as text, and the
// 5 among the picture addresses is no string. The uneven spaces in extraData show whether it is
// written out anew.
const char* kFullAccess = R"({
  "badgePool": [
    {"gameId": 7, "iconUrl": "http://x.test/i7.png", "storeUrl": "market://details?id=g7"},
    {"gameId": 8, "iconUrl": "http://x.test/i8.png"},
    {"gameId": "9", "iconUrl": "http://x.test/i9.png", "storeUrl": "market://g9"},
    {"gameId": 10, "iconUrl": "http://x.test/i10.png", "storeUrl": "market://g10"}
  ],
  "cp": {"gameId": 31, "type": "video", "storeUrl": "market://details?id=g31",
         "resourceUrls": ["http://x.test/a.png", 5, "http://x.test/b.png"], "rid": 77},
  "interstitialInterval": 300,
  "extraData": { "sale" : [1, 2.5, "x"], "on": true }
})";

class FirstStart : public CMServiceWorld {};

TEST_F(FirstStart, InstallsThenReportsAccessAndReferrerAndKeepsTheUuid) {
    serveInstall(R"({"uuid": "u-42_abc"})");
    serveAccess(R"({"badgePool": []})");
    client()->loginCrossmarketing();
    // The access and the referrer are sent once the install has been answered, so three requests
    // mean that the uuid was taken over.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 3; }));
    ASSERT_TRUE(settle());
    const std::vector<std::string> seen = targets();
    EXPECT_EQ(seen.front(), installPath()) << "the install comes first, alone";
    // These two follow the same answer on separate requests, so either may arrive first.
    EXPECT_THAT(
        std::vector<std::string>(seen.begin() + 1, seen.end()),
        UnorderedElementsAre(userPath() + "a", userPath() + "r?referrer=utm_source%3Dtest"));
    EXPECT_EQ(client()->getUuid(), kUuid);
    EXPECT_EQ(storedUuid(), kUuid) << "cmfile.cm holds the raw uuid, no line end";
}

// Two logins before the service answered the first: two installs, whose
// answers name different uuids. The uuid first taken stays, and it alone
// reports the access and the referrer.
TEST_F(FirstStart, ALaterInstallAnswerKeepsTheFirstUuid) {
    // The handler holds a share of the counter, so the counter lives as long as the handler does.
    // It is atomic because requests may be answered away from the test's thread.
    auto installs = std::make_shared<std::atomic<int>>(0);
    server().on(installPath(), [installs](const testsupport::HttpTestRequest&) {
        testsupport::HttpTestResponse answer;
        answer.contentType = "application/json";
        answer.body = ++*installs == 1 ? R"({"uuid": "u-42_abc"})" : R"({"uuid": "u-43_def"})";
        return answer;
    });
    // Holding the answers before the first login makes sure that the second login still finds no
    // uuid and sends an install of its own.
    server().hold(installPath());
    client()->loginCrossmarketing();
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 2; }));
    server().release(installPath());
    // Waits for at least four and then settles, so that extra reports from the second answer would
    // arrive and fail the exact count below.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() >= 4; }));
    ASSERT_TRUE(settle());

    const std::string uuid = client()->getUuid();
    // Which of the two answers reaches the client first is not fixed, so either uuid is accepted.
    // What counts is that the file and both reports agree with it.
    ASSERT_TRUE(uuid == "u-42_abc" || uuid == "u-43_def") << uuid;
    EXPECT_EQ(storedUuid(), uuid);
    const std::vector<std::string> seen = targets();
    ASSERT_EQ(seen.size(), 4u) << "two installs, then one access and one referrer";
    EXPECT_THAT(std::vector<std::string>(seen.begin() + 2, seen.end()),
                UnorderedElementsAre(userPath(uuid) + "a",
                                     userPath(uuid) + "r?referrer=utm_source%3Dtest"));
}

TEST_F(FirstStart, AFailedInstallLeavesNoFileAndIsTriedAgainNextStart) {
    serveInstall("busy", 503);
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(client()->getUuid().empty());
    EXPECT_TRUE(storedUuid().empty());

    // Forgets the client's state but not the file, as a new process would. A uuid wrongly stored
    // by the failed install would show here, since no install would be sent.
    client()->reset();  // the next start
    serveInstall(R"({"uuid": "u-42_abc"})");
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return storedUuid() == kUuid; }));
}

// An install answer that redirects to another host: its uuid is not this
// service's to give, and the install is tried again at the next start.
TEST_F(FirstStart, AnInstallRedirectedElsewhereStoresNothing) {
    // A second server that would give a perfectly usable uuid, so the empty uuid at the end can
    // only come from the redirect not being followed.
    testsupport::LocalHttpServer elsewhere;
    testsupport::HttpTestResponse uuid;
    uuid.body = R"({"uuid": "u-from-elsewhere"})";
    elsewhere.on("/uuid", uuid);
    ASSERT_TRUE(elsewhere.start());
    testsupport::HttpTestResponse moved;
    moved.status = 302;
    moved.headers.emplace_back("Location", elsewhere.url("/uuid"));
    server().on(installPath(), moved);
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 1; }));
    ASSERT_TRUE(settle());
    // The other host was never contacted at all, which is stricter than ignoring its answer.
    EXPECT_EQ(elsewhere.requestCount(), 0u);
    EXPECT_TRUE(client()->getUuid().empty());
    EXPECT_TRUE(storedUuid().empty());
}

// No login is made, so no uuid is known. Each of the five reports would have it in its path, and
// each is dropped without a request.
TEST_F(FirstStart, ReportsNeedTheUuidAndAreSkippedWithoutIt) {
    client()->cpClickLogging("video", "31", 2);
    client()->cpExposeLogging("video", "31", 2);
    client()->loggingAdvertising(CMAdvertisingType::Reward);
    client()->accessLogging();
    client()->referrerLogging();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().requestCount(), 0u);
}

class LaterStart : public CMServiceWorld {};

// The counterpart of the first start: with a uuid in the file, neither an install nor a referrer
// is sent.
TEST_F(LaterStart, SendsOnlyTheAccessRequest) {
    storeUuid(kUuid);
    serveAccess(R"({"badgePool": []})");
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_THAT(targets(), ElementsAre(userPath() + "a"));
    EXPECT_EQ(client()->getUuid(), kUuid);
}

TEST_F(LaterStart, AStoredFileThatHoldsNoUsableUuidCountsAsNone) {
    // The stored text has to pass the same test as one from the service. Dots and slashes fail it,
    // so the client installs as if there were no file, and the new uuid replaces the old text.
    storeUuid("../../etc");
    serveInstall(R"({"uuid": "u-42_abc"})");
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return storedUuid() == kUuid; }));
    EXPECT_EQ(server().requests().front().target, installPath());
}

// Neither a service request nor a picture download waits longer than 10 s
// for a server that never answers (libcurl's default would be 30 s).
TEST_F(LaterStart, RequestsToAServerThatNeverAnswersEndWithinTenSeconds) {
    testsupport::HttpTestResponse silence;
    silence.hang = true;
    server().on(userPath() + "a", silence);
    server().on("/never.png", silence);
    storeUuid(kUuid);
    client()->loginCrossmarketing();
    // The sprite is in no scene, so this reference is what keeps it alive while the frames of the
    // waits go by.
    eng::RefPtr<CMWebSprite> picture(CMWebSprite::create(server().url("/never.png"), nullptr));
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 2; }));
    // Allows 5 s beyond the limit of 10 s. That is still well under 30 s, so a request left to the
    // library's default would fail here.
    EXPECT_TRUE(waitUntil([] { return eng::HttpClient::getInstance()->getPendingCount() == 0; },
                          CrossMarketing::kRequestSeconds + 5.0))
        << "a request still waits after its 10 s";
    EXPECT_FALSE(picture->isLoaded());
}

TEST_F(LaterStart, ReportsGoUnderTheUserAddress) {
    storeUuid(kUuid);
    client()->loginCrossmarketing();
    // No wait is needed after the login: the uuid comes from the file during the call, so reports
    // can be sent before the access is answered.
    client()->cpClickLogging("video", "31", 2);
    client()->cpExposeLogging("banner", "31", 0);
    client()->loggingAdvertising(CMAdvertisingType::Reward);
    client()->loggingAdvertising(CMAdvertisingType::Interstitial);
    // A value outside the enumeration is reported like an interstitial, which is why "ad/i" is
    // expected twice.
    client()->loggingAdvertising(static_cast<CMAdvertisingType>(5));
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 6; }));
    EXPECT_THAT(targets(), UnorderedElementsAre(userPath() + "a", userPath() + "c/v/31?rid=2",
                                                userPath() + "e/b/31?rid=0", userPath() + "ad/r",
                                                userPath() + "ad/i", userPath() + "ad/i"));
}

// --- the access answer ---------------------------------------------------------------------

class AccessAnswer : public CMServiceWorld {
protected:
    // No access answer is served at this point, so the login leaves pool, campaign and interval at
    // their defaults, and answerAccess() alone decides what the client holds.
    void SetUp() override {
        CMServiceWorld::SetUp();
        storeUuid(kUuid);
        client()->loginCrossmarketing();  // a later start: the uuid is known
        ASSERT_TRUE(settle());
    }
    // One more access request, answered with `body`.
    void answerAccess(const std::string& body, int status = 200) {
        // Replaces the answer given at the same address before, so a test can call this several
        // times and have the answers processed one after the other.
        serveAccess(body, kUuid, status);
        const size_t before = server().requestCount();
        client()->accessLogging();
        // Waits for the request to arrive and then for its answer to be processed; the arrival
        // alone would not show that the client has read the body.
        ASSERT_TRUE(waitUntil([&] { return server().requestCount() == before + 1; }));
        ASSERT_TRUE(settle());
    }
};

TEST_F(AccessAnswer, AFullAnswerFillsPoolCampaignIntervalAndExtraData) {
    answerAccess(kFullAccess);
    const std::vector<CMBadge>& pool = client()->getBadgePool();
    ASSERT_EQ(pool.size(), 2u) << "entries lacking a key, or with one of another type, are skipped";
    // The id is a number in the JSON and text in the client.
    EXPECT_EQ(pool[0].gameId, "7");
    EXPECT_EQ(pool[0].iconUrl, "http://x.test/i7.png");
    EXPECT_EQ(pool[0].storeUrl, "market://details?id=g7");
    EXPECT_EQ(pool[1].gameId, "10");

    const CMViewData& cp = client()->getViewData();
    EXPECT_EQ(cp.gameId, "31");
    EXPECT_EQ(cp.type, "video");
    EXPECT_EQ(cp.storeUrl, "market://details?id=g31");
    EXPECT_THAT(cp.resourceUrls, ElementsAre("http://x.test/a.png", "http://x.test/b.png"));
    EXPECT_EQ(cp.rid, 77);
    EXPECT_EQ(client()->getInterstitialInterval(), 300);
    // The value is kept as compact JSON: the spaces are gone, while the order of the keys and the
    // numbers stay as sent.
    EXPECT_EQ(client()->getExtraData(), R"({"sale":[1,2.5,"x"],"on":true})");
}

// Optional parts may be absent without stopping the rest, and extraData need not be an object: the
// number 12 is kept as the text "12".
TEST_F(AccessAnswer, ACampaignWithoutRidHasRidZeroAndNoIntervalKeepsTheOldOne) {
    answerAccess(R"({"badgePool": [], "cp": {"gameId": 3, "type": "t", "storeUrl": "s",
                     "resourceUrls": []}, "extraData": 12})");
    EXPECT_EQ(client()->getViewData().gameId, "3");
    EXPECT_EQ(client()->getViewData().rid, 0);
    EXPECT_EQ(client()->getInterstitialInterval(), CrossMarketing::kDefaultInterstitialInterval);
    EXPECT_EQ(client()->getExtraData(), "12");
}

struct IncompleteCampaign {
    const char* name;
    const char* cp;
};

class IncompleteCampaignAnswer : public AccessAnswer,
                                 public testing::WithParamInterface<IncompleteCampaign> {};

TEST_P(IncompleteCampaignAnswer, UpdatesThePoolAndLeavesTheRest) {
    // Fills the client with values that differ from the defaults, so that "left as it was" can be
    // told from "reset".
    answerAccess(kFullAccess);
    // The interval and extraData stand before the campaign in this text and are still not applied.
    // The order of processing is the client's own: pool, campaign, then the rest.
    const std::string body = std::string(R"({"badgePool": [{"gameId": 1, "iconUrl": "i",
        "storeUrl": "s"}], "interstitialInterval": 5, "extraData": {"new": 1}, "cp": )") +
                             GetParam().cp + "}";
    answerAccess(body);
    ASSERT_EQ(client()->getBadgePool().size(), 1u) << "the pool is replaced before the campaign";
    EXPECT_EQ(client()->getBadgePool()[0].gameId, "1");
    EXPECT_EQ(client()->getViewData().gameId, "31") << "the campaign stays as it was";
    EXPECT_EQ(client()->getViewData().resourceUrls.size(), 2u);
    EXPECT_EQ(client()->getInterstitialInterval(), 300)
        << "processing stops at an incomplete campaign";
    EXPECT_EQ(client()->getExtraData(), R"({"sale":[1,2.5,"x"],"on":true})");
}

// Each case lacks one required key or has one of the wrong kind. 4294967296 is 2 to the power of
// 32, one more than 32 bits can hold even unsigned.
INSTANTIATE_TEST_SUITE_P(
    Campaigns, IncompleteCampaignAnswer,
    testing::Values(
        IncompleteCampaign{"NoResourceUrls", R"({"gameId": 3, "type": "t", "storeUrl": "s"})"},
        IncompleteCampaign{"NoGameId", R"({"type": "t", "storeUrl": "s", "resourceUrls": []})"},
        IncompleteCampaign{"NoType", R"({"gameId": 3, "storeUrl": "s", "resourceUrls": []})"},
        IncompleteCampaign{"NoStoreUrl", R"({"gameId": 3, "type": "t", "resourceUrls": []})"},
        IncompleteCampaign{"ResourceUrlsNotAnArray",
                           R"({"gameId": 3, "type": "t", "storeUrl": "s", "resourceUrls": "a"})"},
        IncompleteCampaign{"GameIdBeyond32Bits", R"({"gameId": 4294967296, "type": "t",
                           "storeUrl": "s", "resourceUrls": []})"},
        IncompleteCampaign{"NotAnObject", R"([1, 2])"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IgnoredAnswer {
    const char* name;
    int status;
    // A std::string and not a char pointer, because one body contains a NUL that has to be sent.
    std::string body;
};

void PrintTo(const IgnoredAnswer& c, std::ostream* os) {
    *os << c.name;
}

class IgnoredAccessAnswer : public AccessAnswer,
                            public testing::WithParamInterface<IgnoredAnswer> {};

// Unlike an incomplete campaign, an answer that fails as a whole leaves even the pool alone: it
// keeps the two badges of the full answer.
TEST_P(IgnoredAccessAnswer, ChangesNothing) {
    answerAccess(kFullAccess);
    answerAccess(GetParam().body, GetParam().status);
    EXPECT_EQ(client()->getBadgePool().size(), 2u);
    EXPECT_EQ(client()->getViewData().gameId, "31");
    EXPECT_EQ(client()->getInterstitialInterval(), 300);
    EXPECT_EQ(client()->getExtraData(), R"({"sale":[1,2.5,"x"],"on":true})");
}

// Where the body has an interval, it is 5, so an answer processed by mistake would show in place
// of the 300. The server error has a valid body and is ignored for its status alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, IgnoredAccessAnswer,
    testing::Values(
        IgnoredAnswer{"NoPool", 200, R"({"cp": {"gameId": 3, "type": "t", "storeUrl": "s",
                      "resourceUrls": []}, "interstitialInterval": 5})"},
        IgnoredAnswer{"PoolNotAnArray", 200,
                      R"({"badgePool": {"gameId": 1}, "interstitialInterval": 5})"},
        IgnoredAnswer{"ServerError", 500, R"({"badgePool": [], "interstitialInterval": 5})"},
        IgnoredAnswer{"HtmlPage", 200, "<html>502 Bad Gateway</html>"},
        IgnoredAnswer{"Truncated", 200, R"({"badgePool": [], "interstitialInterval": 5)"},
        IgnoredAnswer{"TrailingNul", 200, "{\"badgePool\": [], \"interstitialInterval\": 5}\0"s},
        IgnoredAnswer{"TopLevelArray", 200, "[]"}, IgnoredAnswer{"Empty", 200, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Without --services the client talks to the build's live base, or to its
// development base in the debug state.
TEST(ServerBase, IsTheLiveOrTheDevelopmentBase) {
    CrossMarketing* client = CrossMarketing::getInstance();
    // The built-in bases apply only without an override, so a test that set one earlier in this
    // process must have cleared it.
    ASSERT_TRUE(ServiceAddress::getOverride().empty());
    client->initialize("18", "close.png", "check.png", "dot.png");
    EXPECT_EQ(client->getServerBase(),
              ServiceAddress::getBuiltInBase(WebService::CrossMarketing, false));
    EXPECT_EQ(client->getStrCloseBtn(), "close.png");
    EXPECT_EQ(client->getStrSelectBtn(), "check.png");
    EXPECT_EQ(client->getStrNavigater(), "dot.png");
    client->setDebugState(true);
    // The base follows the debug state at once, without a second initialize().
    EXPECT_EQ(client->getServerBase(),
              ServiceAddress::getBuiltInBase(WebService::CrossMarketing, true));
    // Guards the test itself: if both bases were the same, the comparison above would hold without
    // any switch.
    EXPECT_NE(client->getServerBase(),
              ServiceAddress::getBuiltInBase(WebService::CrossMarketing, false));
    // The client is one object for the whole process, so the debug state must not be left on for
    // the tests that follow.
    client->setDebugState(false);
}

}  // namespace
