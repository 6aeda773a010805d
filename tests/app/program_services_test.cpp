// The built program against real web services on 127.0.0.1, headless: its
// clock waits for open requests, so a start takes the path a window takes
// (a quick server is heard in time, one that never answers loses to the
// consent time-out at 5.0 s of game time), and a start whose requests all
// fail at once keeps its frame-exact timeline. Autoplay meets the promotion
// view as a player would: it closes it, and never opens an address.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;

constexpr const char* kUuid = "5f0c-uuid-1";
constexpr int kHandOverFrame = 240;          // 3.0 s shown, then 1.0 s: consent ended at once
constexpr int kTimedOutHandOverFrame = 360;  // consent waited its 5.0 s, then 1.0 s

// What a run leaves behind: its exit status, its scene at the end, its files.
struct Outcome {
    int status = -1;
    std::string scene;
    bool showsTheLoadingScene() const {
        return scene.find("\"type\":\"IntroScene\"") != std::string::npos;
    }
};

class ProgramServices : public testsupport::ProgramFixture {
protected:
    // Starts headless runs of `frames` frames each, all at once (each in its
    // own data folder), and waits for them all.
    std::vector<Outcome> playAtOnce(const std::vector<std::vector<std::string>>& runs) {
        std::vector<std::unique_ptr<testsupport::ChildProcess>> children;
        for (size_t i = 0; i < runs.size(); ++i) {
            std::vector<std::string> argv{testsupport::programPath(),
                                          "--headless",
                                          "--seed",
                                          "3",
                                          "--data-dir",
                                          dataDir(i),
                                          "--dump-scene",
                                          scenePath(i)};
            argv.insert(argv.end(), runs[i].begin(), runs[i].end());
            children.push_back(std::make_unique<testsupport::ChildProcess>(
                argv, dir_.file("err" + std::to_string(i) + ".txt")));
        }
        std::vector<Outcome> results(runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            // Long autoplay runs of the sanitizer build on a loaded two-core
            // machine take minutes: the bound is for a run that never ends.
            results[i].status = children[i]->wait(std::chrono::minutes(10)).value_or(-1);
            results[i].scene = testsupport::readBytes(scenePath(i));
        }
        return results;
    }
    std::string dataDir(size_t run) const { return dir_.file("data" + std::to_string(run)); }
    std::string scenePath(size_t run) const {
        return dir_.file("scene" + std::to_string(run) + ".json");
    }
};

std::vector<std::string> startIn(const char* country, const std::string& services, int frames) {
    return {"--country", country, "--services", services, "--frames", std::to_string(frames)};
}

// A first start in a country that asks for consent, against a service that
// answers everything after 50 ms and says consent is not needed here.
TEST_F(ProgramServices, AQuickServerIsHeardAndTheInstallIsStored) {
    testsupport::LocalHttpServer server;
    server.onOtherPaths([](const HttpTestRequest& request) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        HttpTestResponse answer;
        answer.contentType = "application/json";
        if (request.path == "/v3/privacyPolicy/") {
            answer.body = R"({"success": true, "accepted": false})";
        } else if (request.path.find("/v3/l/18/i/android/DE/") == 0) {
            answer.body = std::string(R"({"uuid": ")") + kUuid + "\"}";
        } else {
            answer.body = R"({"badgePool": []})";
        }
        return answer;
    });
    ASSERT_TRUE(server.start());

    const std::vector<Outcome> runs = playAtOnce({startIn("DE", server.baseUrl(), 600)});
    ASSERT_EQ(runs[0].status, 0) << testsupport::readBytes(dir_.file("err0.txt"));
    EXPECT_FALSE(runs[0].showsTheLoadingScene())
        << "the server's \"accepted\": false ends the consent flow without a popup";
    EXPECT_EQ(testsupport::readBytes(dataDir(0) + "/cmfile.cm"), kUuid)
        << "the install answer arrives within 600 frames, as in a window";
    bool accessSent = false;
    for (const HttpTestRequest& request : server.requests()) {
        accessSent = accessSent || request.path == std::string("/v3/l/18/") + kUuid + "/a";
    }
    EXPECT_TRUE(accessSent) << "the access request follows the install answer";
}

// Refused at once (in a country without consent, so the fallback ends the
// flow): the timeline is the game's own, frame for frame, every time.
TEST_F(ProgramServices, AClosedPortHandsOverAtTheSameFrameEveryTime) {
    const std::string closed = testsupport::LocalHttpServer::closedBaseUrl();
    ASSERT_FALSE(closed.empty());

    const std::vector<Outcome> runs = playAtOnce(
        {startIn("US", closed, kHandOverFrame - 1), startIn("US", closed, kHandOverFrame),
         startIn("US", closed, kHandOverFrame - 1), startIn("US", closed, kHandOverFrame)});
    for (size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].status, 0) << "run " << i;
        const bool beforeTheHandOver = i % 2 == 0;
        EXPECT_EQ(runs[i].showsTheLoadingScene(), beforeTheHandOver)
            << "run " << i << ": the title comes at frame " << kHandOverFrame << " exactly";
    }
}

// The consent flow gives up on the server after 5.0 s of game time, which a
// headless run now spends in real time too, and the title follows 1.0 s later.
TEST_F(ProgramServices, AServerThatNeverAnswersHandsOverAtSixSecondsOfGameTime) {
    testsupport::LocalHttpServer server;
    HttpTestResponse silence;
    silence.hang = true;
    server.onOtherPaths([silence](const HttpTestRequest&) { return silence; });
    ASSERT_TRUE(server.start());

    const std::vector<Outcome> runs =
        playAtOnce({startIn("US", server.baseUrl(), kTimedOutHandOverFrame - 1),
                    startIn("US", server.baseUrl(), kTimedOutHandOverFrame)});
    ASSERT_EQ(runs[0].status, 0);
    ASSERT_EQ(runs[1].status, 0);
    EXPECT_TRUE(runs[0].showsTheLoadingScene()) << "handed over before 6.0 s";
    EXPECT_FALSE(runs[1].showsTheLoadingScene()) << "still loading at 6.0 s";
    size_t policyRequests = 0;
    for (const HttpTestRequest& request : server.requests()) {
        policyRequests += request.path == "/v3/privacyPolicy/" ? 1 : 0;
    }
    EXPECT_EQ(policyRequests, 2u) << "each run waited for a server that heard it";
}

// A service offering a campaign of one picture (these PNG bytes), with an
// interstitial allowed after every run (each one then reported).
std::unique_ptr<testsupport::LocalHttpServer> promotionService(const std::string& picture) {
    auto server = std::make_unique<testsupport::LocalHttpServer>();
    testsupport::LocalHttpServer* self = server.get();
    server->onOtherPaths([self, picture](const HttpTestRequest& request) {
        HttpTestResponse answer;
        answer.contentType = "application/json";
        if (request.path == "/v3/privacyPolicy/") {
            answer.body = R"({"success": true, "accepted": false})";
        } else if (request.path.find("/v3/l/18/i/") == 0) {
            answer.body = std::string(R"({"uuid": ")") + kUuid + "\"}";
        } else if (request.path == std::string("/v3/l/18/") + kUuid + "/a") {
            answer.body = R"({"badgePool": [], "interstitialInterval": 0, "cp": {"gameId": 5,)"
                          R"( "type": "video", "storeUrl": "https://store.test/g5",)"
                          R"( "resourceUrls": [")" +
                          self->url("/cp/picture.png") + "\"]}}";
        } else if (request.path == "/cp/picture.png") {
            answer.contentType = "image/png";
            answer.body = picture;
        } else {
            answer.body = "{}";
        }
        return answer;
    });
    return server;
}

std::string plainPng(int width, int height, const std::string& scratch) {
    eng::Image(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 90))
        .saveToPng(scratch);
    return testsupport::readBytes(scratch);
}

size_t requestsContaining(const testsupport::LocalHttpServer& server, const std::string& part) {
    size_t count = 0;
    for (const HttpTestRequest& request : server.requests()) {
        count += request.target.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The programs started after it find this folder first on their PATH.
class PathFirst {
public:
    explicit PathFirst(const std::string& folder) {
        const char* path = std::getenv("PATH");
        previous_ = path ? path : "";
        setenv("PATH", (folder + ":" + previous_).c_str(), 1);
    }
    ~PathFirst() { setenv("PATH", previous_.c_str(), 1); }
    PathFirst(const PathFirst&) = delete;
    PathFirst& operator=(const PathFirst&) = delete;

private:
    std::string previous_;
};

// The view swallows every touch, and the autoplayer's taps would land on its
// picture: it must close it instead (with the close button when that is on
// the screen, else the back key) and play on. A stand-in for the desktop's
// opener records any address the game tries to open.
TEST_F(ProgramServices, AutoplayClosesThePromotionViewAndNeverOpensIt) {
    const std::string bin = dir_.file("bin");
    std::filesystem::create_directories(bin);
    const std::string opened = dir_.file("opened.txt");
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\necho \"$@\" >> '" << opened << "'\n";
    ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0755), 0);
    const PathFirst opener(bin);
    // The whole screen, its close button on it; and larger than the screen.
    auto fullScreen = promotionService(plainPng(1242, 2208, dir_.file("full.png")));
    auto larger = promotionService(plainPng(4096, 4096, dir_.file("larger.png")));
    ASSERT_TRUE(fullScreen->start());
    ASSERT_TRUE(larger->start());

    // The view comes at the second title and, once closed, never again in
    // the process: 20,000 frames (about twenty runs) see it come, go, and
    // the runs go on. A picture tap shows within them (hundreds of clicks).
    const std::vector<Outcome> runs = playAtOnce(
        {{"--autoplay", "--country", "US", "--frames", "20000", "--services",
          fullScreen->baseUrl()},
         {"--autoplay", "--country", "US", "--frames", "20000", "--services", larger->baseUrl()}});

    for (const testsupport::LocalHttpServer* service : {fullScreen.get(), larger.get()}) {
        const std::string which = service == fullScreen.get() ? "full screen" : "larger";
        ASSERT_EQ(runs[service == fullScreen.get() ? 0 : 1].status, 0) << which;
        EXPECT_EQ(requestsContaining(*service, "/e/v/5"), 1u) << which << ": the view was shown";
        EXPECT_EQ(requestsContaining(*service, "/c/"), 0u) << which << ": a click was sent";
        EXPECT_GE(requestsContaining(*service, "/ad/i"), 2u)
            << which << ": no run ended after the view appeared";
    }
    EXPECT_FALSE(std::filesystem::exists(opened)) << testsupport::readBytes(opened);
}

}  // namespace
