// HttpClient against a real server on 127.0.0.1: answers arrive through the
// director's frame loop on the main thread, failures keep both the transfer
// result and the HTTP status visible.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestDirector.h"

namespace {

using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;
using testsupport::LocalHttpServer;
using testsupport::stepUntil;

// Drives the shared HttpClient against a server inside the test process: a test sends requests,
// steps the frame loop with stepUntil until the callbacks have filled its local variables, then
// checks those. The fixture registers one canned answer per path before the server starts, and
// single tests hold, release or add paths later. Two table-driven suites build on the same
// fixture, one for failures and their causes, one for the body limit. No callback can run between
// two steps of the loop, so a test may count pending requests right after sending them.
HttpTestResponse respond(int status, std::string body, bool hang = false) {
    HttpTestResponse r;
    r.status = status;
    r.body = std::move(body);
    r.hang = hang;
    return r;
}

// The time-out of a request whose case is not about time-outs: longer than
// any answer of the local server takes on a loaded machine.
constexpr double kPatient = 20.0;

// A request to a port where nothing listens.
std::string refusedUrl() {
    const std::string base = LocalHttpServer::closedBaseUrl();
    return base.empty() ? base : base + "/nothing";
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This answer is worked out for each request, the others are fixed. The count() check
        // keeps a request without a name away from at().
        server_.on("/hello", [](const HttpTestRequest& req) {
            return respond(200, "hello " + (req.params.count("name") ? req.params.at("name") : ""));
        });
        server_.on("/missing", respond(404, "no such page"));
        server_.on("/hang", respond(200, "", true));
        server_.on("/slow", respond(200, "slow"));  // held by the tests that want it slow
        server_.on("/fast", respond(200, "fast"));
        HttpTestResponse drip = respond(200, "one byte a tenth of a second");
        drip.dripSeconds = 0.1;
        server_.on("/drip", drip);
        // The ResetHalfWay case expects status 200 from this path, so the head has to get through
        // before the connection breaks.
        HttpTestResponse reset = respond(200, "half of this answer, then a reset");
        reset.resetAfterBytes = 12;
        server_.on("/reset", reset);
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(server_.start());
    }
    void TearDown() override {
        // The callbacks hold references to locals of the test body, which has returned by now.
        // Dropping the requests first keeps a later frame from writing into them.
        client()->cancelAll();
        server_.stop();
    }
    static eng::HttpClient* client() { return eng::HttpClient::getInstance(); }

    LocalHttpServer server_;
};

TEST_F(HttpClientTest, OkAnswerArrivesOnTheMainThreadInALaterFrame) {
    std::vector<eng::HttpResponse> answers;
    std::thread::id callbackThread;
    // %C3%BC is the UTF-8 form of one letter. The server decodes it before echoing, so the answer
    // holds the two raw bytes.
    eng::HttpRequest request(server_.url("/hello?name=J%C3%BCrgen"), "greeting");
    request.setHeaders({"X-Game: 3"});
    client()->send(request, [&](const eng::HttpResponse& r) {
        callbackThread = std::this_thread::get_id();
        answers.push_back(r);
    });
    EXPECT_TRUE(answers.empty()) << "send() must never call back synchronously";
    ASSERT_TRUE(stepUntil([&] { return !answers.empty(); }));
    const eng::HttpResponse& r = answers.front();
    EXPECT_TRUE(r.isSucceed());
    EXPECT_EQ(r.getResponseCode(), 200);
    EXPECT_EQ(r.getCurlCode(), CURLE_OK);
    // The literal may run on after \xBC only because r is no hex digit; a letter from a to f there
    // would be read as part of the escape.
    EXPECT_EQ(r.getResponseDataString(), "hello J\xC3\xBCrgen");
    EXPECT_EQ(r.getTag(), "greeting");
    // The test body steps the frames itself, so its own thread is the one the callback has to run
    // on.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_EQ(server_.requestCount(), 1u);
    // The server files header names in lower case, so X-Game is found as x-game.
    EXPECT_EQ(server_.requests()[0].headers.at("x-game"), "3");
    EXPECT_EQ(client()->getPendingCount(), 0u);
}

struct FailureCase {
    std::string name;
    // A function rather than a string, because the table is built before any server runs and the
    // port is known only inside the test.
    std::function<std::string(const LocalHttpServer&)> url;
    double timeout;  // total time-out of the request, seconds
    // Kept apart from the HTTP status because the two vary independently: a 404 is CURLE_OK with
    // 404, a cut drip is a time-out with 200, a refused connection has status 0.
    int curlCode;
    long status;
    std::string body;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one from HttpClientTest.
class HttpClientFailureTest : public HttpClientTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, IsReportedAsFailureWithItsCause) {
    const FailureCase& c = GetParam();
    std::string url = c.url(server_);
    eng::HttpRequest request(url, c.name);
    request.setTimeouts(kPatient, c.timeout);
    // Stays empty until the callback runs, which tells "no answer yet" from an answer that reports
    // failure.
    std::optional<eng::HttpResponse> answer;
    client()->send(request, [&](const eng::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(stepUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->isSucceed());
    EXPECT_EQ(answer->getCurlCode(), c.curlCode) << answer->getErrorBuffer();
    EXPECT_EQ(answer->getResponseCode(), c.status);
    EXPECT_EQ(answer->getResponseDataString(), c.body);
    // Holds for the 404 as well, where libcurl itself reports no error, so a caller has a text to
    // show for each kind of failure.
    EXPECT_FALSE(answer->getErrorBuffer().empty());
    EXPECT_EQ(answer->isTimedOut(), c.curlCode == CURLE_OPERATION_TIMEDOUT);
}

// Status 0 marks the cases in which no response head arrived. Only the 404 keeps its body, since
// that transfer was complete; a broken transfer hands on nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", [](const LocalHttpServer& s) { return s.url("/missing"); },
                    kPatient, CURLE_OK, 404, "no such page"},
        FailureCase{"ConnectionRefused", [](const LocalHttpServer&) { return refusedUrl(); },
                    kPatient, CURLE_COULDNT_CONNECT, 0, ""},
        FailureCase{"TimedOut", [](const LocalHttpServer& s) { return s.url("/hang"); }, 0.3,
                    CURLE_OPERATION_TIMEDOUT, 0, ""},
        // The part that arrived before the end is not handed on. The whole
        // drip takes 2.8 s, more than the time-out however slow the machine;
        // the head comes in the first milliseconds.
        FailureCase{"DripCutByItsTimeOut", [](const LocalHttpServer& s) { return s.url("/drip"); },
                    1.5, CURLE_OPERATION_TIMEDOUT, 200, ""},
        FailureCase{"ResetHalfWay", [](const LocalHttpServer& s) { return s.url("/reset"); },
                    kPatient, CURLE_RECV_ERROR, 200, ""},
        FailureCase{"FileUrlRefused", [](const LocalHttpServer&) { return "file:///etc/hostname"; },
                    kPatient, CURLE_UNSUPPORTED_PROTOCOL, 0, ""},
        FailureCase{"EmptyUrl", [](const LocalHttpServer&) { return ""; }, kPatient,
                    CURLE_URL_MALFORMAT, 0, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(HttpClientTest, SeveralInFlightFinishInTheirOwnTime) {
    std::vector<std::string> order;
    auto record = [&](const eng::HttpResponse& r) {
        order.push_back(r.getTag() + ":" + r.getResponseDataString());
    };
    // Held before the request is sent, or the answer could leave before the hold takes effect.
    server_.hold("/slow");
    client()->send(eng::HttpRequest(server_.url("/slow"), "s"), record);
    for (int i = 0; i < 6; ++i) {
        client()->send(eng::HttpRequest(server_.url("/fast"), "f" + std::to_string(i)), record);
    }
    client()->send(eng::HttpRequest(server_.url("/missing"), "m"), record);
    // One slow, six fast and one missing make 8. None can have finished, as no frame has been
    // stepped since the first send.
    EXPECT_EQ(client()->getPendingCount(), 8u);
    // Seven of the eight arrive while /slow is still held; a client working through its requests
    // in order would stop at the first.
    ASSERT_TRUE(stepUntil([&] { return order.size() == 7; }))
        << "a slow answer must not hold up the others";
    EXPECT_EQ(std::count(order.begin(), order.end(), "s:slow"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "m:no such page"), 1);
    server_.release("/slow");
    ASSERT_TRUE(stepUntil([&] { return order.size() == 8; }));
    EXPECT_EQ(order.back(), "s:slow");
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    int calls = 0;
    auto count = [&](const eng::HttpResponse&) { ++calls; };
    uint64_t one = client()->send(eng::HttpRequest(server_.url("/slow"), "a"), count);
    client()->send(eng::HttpRequest(server_.url("/fast"), "b"), count);
    client()->send(eng::HttpRequest(server_.url("/fast"), "c"), count);
    // No frame has been stepped yet, so this request is dropped before it reaches the server. The
    // request count further down relies on that.
    EXPECT_TRUE(client()->cancel(one));
    EXPECT_FALSE(client()->cancel(one)) << "a request is cancelled once";
    ASSERT_TRUE(stepUntil([&] { return calls >= 2; }));
    ASSERT_EQ(calls, 2);
    // Cancelled while under way: the server has the request and answers it
    // once released; a few frames after that answer, still no call.
    server_.hold("/slow");
    client()->send(eng::HttpRequest(server_.url("/slow"), "d"), count);
    // The three are b, c and d. Had the cancelled a reached the server, the count would be 3
    // before d arrived and the wait would prove nothing.
    ASSERT_TRUE(stepUntil([&] { return server_.requestCount() == 3; }));
    client()->cancelAll();
    EXPECT_EQ(client()->getPendingCount(), 0u);
    server_.release("/slow");
    ASSERT_TRUE(stepUntil([&] { return server_.answeredCount() == 3; }));
    // The condition never holds, so this just runs frames for 0.2 s to give a stray callback its
    // chance; the result does not matter.
    stepUntil([] { return false; }, 0.2);
    EXPECT_EQ(calls, 2) << "the answer to a cancelled request arrived anyway";
}

// Between frames the main loop waits in the client, and the transfers go on
// meanwhile: a request goes out, and its answer is read, without a frame, so
// the first frame after an answer has arrived hands it over, however long
// the frames are apart.
TEST_F(HttpClientTest, TransfersGoOnWhileTheLoopWaitsBetweenFrames) {
    using std::chrono::steady_clock;
    auto waitBetweenFrames = [](const std::function<bool()>& done) {
        const auto limit =
            steady_clock::now() + std::chrono::duration_cast<steady_clock::duration>(
                                      std::chrono::duration<double>(testsupport::kRealTimeLimit));
        while (!done() && steady_clock::now() < limit) {
            client()->waitUntil(steady_clock::now() + std::chrono::milliseconds(16));
        }
        return done();
    };
    server_.hold("/slow");
    std::optional<eng::HttpResponse> answer;
    client()->send(eng::HttpRequest(server_.url("/slow")),
                   [&](const eng::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(waitBetweenFrames([&] { return server_.requestCount() == 1; }))
        << "the request waited for a frame to go out";
    server_.release("/slow");
    ASSERT_TRUE(waitBetweenFrames([&] { return server_.answeredCount() == 1; }));
    EXPECT_FALSE(answer.has_value()) << "a callback ran outside a frame";
    client()->poll();  // the next frame
    ASSERT_TRUE(answer.has_value()) << "the answer was not handled in the frame after it arrived";
    EXPECT_EQ(answer->getResponseDataString(), "slow");
}

// A capped request takes a body up to its limit and fails on one byte more,
// whether the server announces the length or only closes the connection.
struct CapCase {
    std::string name;
    size_t bodyBytes;
    bool announced;  // Content-Length sent
    bool succeeds;
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpClientBodyCapTest : public HttpClientTest,
                              public ::testing::WithParamInterface<CapCase> {};

TEST_P(HttpClientBodyCapTest, AcceptsUpToTheLimitAndNotAByteMore) {
    // The expected error text below spells this limit out as 65536, so the two must change
    // together.
    constexpr size_t kLimit = 64 * 1024;
    const CapCase& c = GetParam();
    HttpTestResponse body = respond(200, std::string(c.bodyBytes, 'x'));
    // Without Content-Length the client learns the size only by counting what arrives; with it,
    // the header already tells.
    body.omitLength = !c.announced;
    server_.on("/body", body);
    eng::HttpRequest request(server_.url("/body"), c.name);
    request.setMaxBodySize(kLimit);
    std::optional<eng::HttpResponse> answer;
    client()->send(request, [&](const eng::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(stepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->isSucceed(), c.succeeds) << answer->getErrorBuffer();
    if (c.succeeds) {
        EXPECT_EQ(answer->getResponseData().size(), c.bodyBytes);
    } else {
        EXPECT_TRUE(answer->getResponseData().empty()) << "half an answer was handed on";
        EXPECT_NE(answer->getErrorBuffer().find("larger than 65536 bytes"), std::string::npos)
            << answer->getErrorBuffer();
    }
}

// 65,536 bytes pass and 65,537 fail, each with and without a length. The last case sends
// 52,428,800 bytes, 800 times the limit, with nothing announcing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientBodyCapTest,
    ::testing::Values(CapCase{"AtTheLimitAnnounced", 64 * 1024, true, true},
                      CapCase{"AtTheLimitUnannounced", 64 * 1024, false, true},
                      CapCase{"OneByteOverAnnounced", 64 * 1024 + 1, true, false},
                      CapCase{"OneByteOverUnannounced", 64 * 1024 + 1, false, false},
                      CapCase{"FiftyMegabytesUnannounced", 50u << 20, false, false}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

}  // namespace
