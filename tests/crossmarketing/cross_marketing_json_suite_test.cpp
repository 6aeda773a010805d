// Every file of the JSONTestSuite corpus (valid, invalid and
// implementation-defined JSON, deep nesting included) as the body of the
// install answer and of the access answer. None of them is an answer the
// service would give (no "uuid" text, no "badgePool"), so each must leave
// the client exactly as it was, and none may crash it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/crossmarketing/cm_service_world.h"
#include "tests/support/TestData.h"

namespace {

class JsonSuiteAnswer : public CMServiceWorld {
protected:
    void SetUp() override {
        CMServiceWorld::SetUp();
        files = testsupport::jsonSuiteFiles();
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
        answerOnce(installPath(), testsupport::readBytes(file), [] { client()->installLogging(); });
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
        answerOnce(userPath() + "a", testsupport::readBytes(file),
                   [] { client()->accessLogging(); });
        EXPECT_TRUE(client()->getBadgePool().empty());
        EXPECT_TRUE(client()->getViewData().gameId.empty());
        EXPECT_EQ(client()->getInterstitialInterval(),
                  CrossMarketing::kDefaultInterstitialInterval);
        EXPECT_TRUE(client()->getExtraData().empty());
    }
}

}  // namespace
