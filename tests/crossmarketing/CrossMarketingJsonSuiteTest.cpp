// Every file of the JSONTestSuite corpus (valid, invalid and
// implementation-defined JSON, deep nesting included) as the body of the
// install answer and of the access answer. None of them is an answer the
// service would give (no "uuid" text, no "badgePool"), so each must leave
// the client exactly as it was, and none may crash it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/crossmarketing/CMServiceWorld.h"

namespace {

std::vector<std::filesystem::path> jsonSuiteFiles() {
    std::vector<std::filesystem::path> files;
    const char* data = std::getenv("CRYPTAL_TEST_DATA");
    if (data == nullptr) return files;
    const std::filesystem::path folder = std::filesystem::path(data) / "json";
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string contentOf(const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes =
        eng::FileUtils::getInstance()->getDataFromFile(file.string());
    return std::string(bytes.begin(), bytes.end());
}

class JsonSuiteAnswer : public CMServiceWorld {
protected:
    void SetUp() override {
        CMServiceWorld::SetUp();
        files = jsonSuiteFiles();
        ASSERT_GE(files.size(), 318u) << "tests/data/json (CRYPTAL_TEST_DATA) is missing";
    }
    // Sends one request with `send` after serving `body` at `path`, and waits for its answer.
    void answerOnce(const std::string& path, const std::string& body,
                    const std::function<void()>& send) {
        testsupport::HttpTestResponse answer;
        answer.body = body;
        server().on(path, answer);
        const size_t before = server().requestCount();
        send();
        ASSERT_TRUE(waitUntil([&] { return server().requestCount() == before + 1; }));
        ASSERT_TRUE(settle());
    }

    std::vector<std::filesystem::path> files;
};

TEST_F(JsonSuiteAnswer, AsTheInstallAnswerNoFileGivesAUuid) {
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        answerOnce(installPath(), contentOf(file), [] { client()->installLogging(); });
        EXPECT_TRUE(client()->getUuid().empty());
        EXPECT_TRUE(storedUuid().empty());
    }
    EXPECT_EQ(server().requestCount(), files.size()) << "no access or referrer request followed";
}

TEST_F(JsonSuiteAnswer, AsTheAccessAnswerNoFileChangesThePromotion) {
    storeUuid(kUuid);
    client()->loginCrossmarketing();
    ASSERT_TRUE(settle());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        answerOnce(userPath() + "a", contentOf(file), [] { client()->accessLogging(); });
        EXPECT_TRUE(client()->getBadgePool().empty());
        EXPECT_TRUE(client()->getViewData().gameId.empty());
        EXPECT_EQ(client()->getInterstitialInterval(),
                  CrossMarketing::kDefaultInterstitialInterval);
        EXPECT_TRUE(client()->getExtraData().empty());
    }
}

}  // namespace
