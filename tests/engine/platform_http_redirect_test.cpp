// Redirects: HttpClient follows one only within the request's origin (the
// same scheme, host and port), at most five in a row; any other is a failed
// request that asks nobody else for anything.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/HttpClient.h"
#include "engine/platform/UrlOrigin.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestDirector.h"

namespace {

using eng::UrlOrigin;
using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;
using testsupport::LocalHttpServer;

// Checks the redirect rule twice: once on parsed URLs alone, once with real requests to two local
// servers. In the second part a table row supplies the Location that the fixture's /start handler
// sends, and the handler builds it when the request arrives, with both servers already running.
// The client's callback stores the response in an optional, and stepUntil runs until that optional
// is filled. The outcome is then judged from the response and from the requests the servers
// recorded. A last test lets one server redirect to itself to reach the limit.
struct OriginCase {
    const char* name;
    const char* from;
    const char* to;
    bool same;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const OriginCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlOriginTable : public ::testing::TestWithParam<OriginCase> {};

// The starting URL must parse, or the row proves nothing. The target may fail to parse: that
// counts as another origin, so "not a url" is expected to give false.
TEST_P(UrlOriginTable, TellsOneOriginFromAnother) {
    const OriginCase& c = GetParam();
    const std::optional<UrlOrigin> from = UrlOrigin::of(c.from);
    const std::optional<UrlOrigin> to = UrlOrigin::of(c.to);
    ASSERT_TRUE(from.has_value()) << c.from;
    EXPECT_EQ(to.has_value() && *from == *to, c.same) << c.from << " -> " << c.to;
}

// Row names become part of the test names, so they must be unique and hold letters and digits. In
// UserInfoIsNoHost the part before the @ is user information, which makes b.example the host.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOriginTable,
    ::testing::Values(
        OriginCase{"SamePlace", "http://a.example/x", "http://a.example/y?z=1", true},
        OriginCase{"CaseAndDefaultPort", "HTTP://A.Example/x", "http://a.example:80/y", true},
        OriginCase{"HttpsDefaultPort", "https://a.example/x", "https://a.example:443/", true},
        OriginCase{"HttpsToHttp", "https://a.example/x", "http://a.example/x", false},
        OriginCase{"HttpToHttps", "http://a.example/x", "https://a.example/x", false},
        OriginCase{"AnotherPort", "http://a.example:8080/", "http://a.example:8081/", false},
        OriginCase{"AnotherHost", "http://a.example/", "http://a.example.evil/", false},
        OriginCase{"UserInfoIsNoHost", "http://a.example/", "http://a.example@b.example/", false},
        OriginCase{"FileUrl", "http://a.example/", "file:///etc/passwd", false},
        OriginCase{"NoUrlAtAll", "http://a.example/", "not a url", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server's /start answers 302 with a Location the case chooses, given
// the server and another one on a second port.
struct RedirectCase {
    const char* name;
    // Takes both servers because an absolute URL needs a port, which belongs to the running server
    // and cannot be written into the table.
    std::function<std::string(const LocalHttpServer& self, const LocalHttpServer& other)> location;
    bool followed;
};

void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpRedirect : public ::testing::TestWithParam<RedirectCase> {
protected:
    // Both servers offer /target, so a redirect followed by mistake to the other port would reach
    // a working page and be counted. A failed start here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(server_.start());
        ASSERT_TRUE(other_.start());
        for (LocalHttpServer* s : {&server_, &other_}) {
            s->on("/target", [](const HttpTestRequest&) {
                HttpTestResponse r;
                r.body = "the target";
                return r;
            });
        }
        server_.on("/start", [this](const HttpTestRequest&) {
            HttpTestResponse r;
            r.status = 302;
            // The redirect has a body of its own so that the test can see it withheld from a
            // refused answer.
            r.body = "moved";
            r.headers.emplace_back("Location", GetParam().location(server_, other_));
            return r;
        });
    }
    // The client is shared by the whole process, and the test's callback refers to a local
    // variable. A request still pending after a failed assertion must be dropped, or its callback
    // could write to a variable that is gone.
    void TearDown() override { eng::HttpClient::getInstance()->cancelAll(); }

    size_t requestsFor(const LocalHttpServer& s, const std::string& path) const {
        size_t count = 0;
        for (const HttpTestRequest& r : s.requests()) count += r.path == path ? 1 : 0;
        return count;
    }

    LocalHttpServer server_;
    LocalHttpServer other_;
};

TEST_P(HttpRedirect, IsFollowedOnlyWithinItsOrigin) {
    std::optional<eng::HttpResponse> answer;
    eng::HttpClient::getInstance()->send(eng::HttpRequest(server_.url("/start")),
                                         [&](const eng::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(testsupport::stepUntil([&] { return answer.has_value(); }));
    // Adds up both servers, so the count is right whichever one was asked: 1 for a followed
    // redirect, 0 for a refused one.
    const size_t targetsAsked = requestsFor(server_, "/target") + requestsFor(other_, "/target");
    if (GetParam().followed) {
        EXPECT_TRUE(answer->isSucceed()) << answer->getErrorBuffer();
        EXPECT_EQ(answer->getResponseDataString(), "the target");
        EXPECT_EQ(targetsAsked, 1u);
        return;
    }
    EXPECT_FALSE(answer->isSucceed());
    EXPECT_EQ(answer->getResponseCode(), 302) << "the refusal shows what the server said";
    EXPECT_TRUE(answer->getResponseData().empty()) << "a redirect's body is no answer";
    EXPECT_FALSE(answer->getErrorBuffer().empty());
    EXPECT_EQ(targetsAsked, 0u) << "a redirect that is not followed asks nobody";
    // Stricter than the count above: the other server must see no request for any path.
    EXPECT_EQ(other_.requestCount(), 0u);
}

std::string hostPort(const LocalHttpServer& s) {
    return "127.0.0.1:" + std::to_string(s.port());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRedirect,
    ::testing::Values(
        RedirectCase{"SameOriginRelative",
                     [](const LocalHttpServer&, const LocalHttpServer&) { return "/target"; },
                     true},
        RedirectCase{
            "SameOriginAbsolute",
            [](const LocalHttpServer& self, const LocalHttpServer&) { return self.url("/target"); },
            true},
        RedirectCase{"AnotherPort",
                     [](const LocalHttpServer&, const LocalHttpServer& other) {
                         return other.url("/target");
                     },
                     false},
        // The same machine by another name is another host.
        RedirectCase{"AnotherHost",
                     [](const LocalHttpServer& self, const LocalHttpServer&) {
                         return "http://localhost:" + std::to_string(self.port()) + "/target";
                     },
                     false},
        RedirectCase{"AnotherScheme",
                     [](const LocalHttpServer& self, const LocalHttpServer&) {
                         // Host and port are the server's own, so the scheme is the one thing that
                         // differs from the request's origin.
                         return "https://" + hostPort(self) + "/target";
                     },
                     false},
        RedirectCase{
            "FileUrl",
            [](const LocalHttpServer&, const LocalHttpServer&) { return "file:///etc/hostname"; },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// The relative Location points back at /loop, so each redirect followed meets the same 302. With a
// limit of five, the server sees 1 + 5 = 6 requests, and the sixth 302 is the one the failed
// answer reports.
TEST(HttpRedirectLoop, EndsAsAFailureAfterFiveRedirects) {
    LocalHttpServer server;
    HttpTestResponse loop;
    loop.status = 302;
    loop.headers.emplace_back("Location", "/loop");
    server.on("/loop", loop);
    ASSERT_TRUE(server.start());
    std::optional<eng::HttpResponse> answer;
    eng::HttpClient::getInstance()->send(eng::HttpRequest(server.url("/loop")),
                                         [&](const eng::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(testsupport::stepUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->isSucceed());
    EXPECT_EQ(answer->getResponseCode(), 302);
    EXPECT_EQ(server.requestCount(), 1u + eng::HttpClient::kMaxRedirects)
        << "the request and its five redirects, and not one more";
}

}  // namespace
