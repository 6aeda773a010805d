// HttpClient while a name lookup does not answer (an unreachable DNS
// server): dropping the request must not wait for libcurl's resolver thread,
// or quitting the game hangs until the lookup gives up.
//
// This binary's own getaddrinfo stands in for the C library's (libcurl's
// resolver finds the program's definition first) and holds every lookup of
// kSilentHost until the test lets it go; other names go to the real one.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/HttpClient.h"

namespace {

constexpr const char* kSilentHost = "lookup-never-answers.invalid";
// Long enough that a drop that waits is seen waiting, not so long that such a fault hangs ctest.
constexpr auto kLookupGivesUpAfter = std::chrono::seconds(20);

// The lookups of kSilentHost under way, and whether they may end.
struct SilentLookups {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool released = false;
};

SilentLookups& silent() {
    static SilentLookups lookups;
    return lookups;
}

int holdLookup() {
    SilentLookups& s = silent();
    std::unique_lock<std::mutex> lock(s.mutex);
    ++s.waiting;
    s.changed.notify_all();
    s.changed.wait_for(lock, kLookupGivesUpAfter, [&] { return s.released; });
    --s.waiting;
    s.changed.notify_all();
    return EAI_AGAIN;
}

}  // namespace

extern "C" int getaddrinfo(const char* __restrict name, const char* __restrict service,
                           const struct addrinfo* __restrict hints,
                           struct addrinfo** __restrict result) {
    if (name != nullptr && std::strcmp(name, kSilentHost) == 0) return holdLookup();
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(name, service, hints, result);
}

namespace {

class HttpClientSilentLookup : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::lock_guard<std::mutex> lock(silent().mutex);
        silent().released = false;
    }
    // Lets the held lookups end, and waits for them (the resolver threads
    // outlive the requests they served).
    void TearDown() override {
        client()->cancelAll();
        std::unique_lock<std::mutex> lock(silent().mutex);
        silent().released = true;
        silent().changed.notify_all();
        silent().changed.wait(lock, [] { return silent().waiting == 0; });
    }
    static eng::HttpClient* client() { return eng::HttpClient::getInstance(); }
    static int waitingLookups() {
        std::lock_guard<std::mutex> lock(silent().mutex);
        return silent().waiting;
    }
    // Steps the client until a lookup of kSilentHost is held (false after 5 s).
    static bool startLookup() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitingLookups() == 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            client()->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST_P(HttpClientSilentLookup, DropsTheRequestWithoutWaitingForTheLookup) {
    bool answered = false;
    const uint64_t id =
        client()->send(eng::HttpRequest(std::string("http://") + kSilentHost + "/", "silent"),
                       [&](const eng::HttpResponse&) { answered = true; });
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(startLookup()) << "the lookup of " << kSilentHost << " never began";

    if (std::strcmp(GetParam(), "cancel") == 0) {
        EXPECT_TRUE(client()->cancel(id));
    } else {
        client()->cancelAll();
    }
    EXPECT_EQ(waitingLookups(), 1) << GetParam() << "() waited until the lookup gave up";
    EXPECT_EQ(client()->getPendingCount(), 0u);
    client()->poll();
    EXPECT_FALSE(answered) << "a dropped request does not call back";
}

INSTANTIATE_TEST_SUITE_P(Drops, HttpClientSilentLookup, ::testing::Values("cancel", "cancelAll"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
