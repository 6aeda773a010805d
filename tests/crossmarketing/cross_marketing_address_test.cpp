// Text from outside that tries to change a cross-promotion address: a uuid
// from the service that is not plain text counts as none, and the device's
// country, identifier and referrer are encoded so that they stay one path
// segment or one query value, whatever they hold.

#include <gtest/gtest.h>

#include <string>

#include "crossmarketing/CMAddress.h"
#include "tests/crossmarketing/cm_service_world.h"

namespace {

using namespace std::string_literals;

struct UuidCase {
    const char* name;
    // Held as raw JSON, with the quotes where it is a string, so that a number, an object or an
    // escape can stand in the answer too.
    std::string json;  // the value of "uuid" in the install answer, as JSON
    bool usable;
};

void PrintTo(const UuidCase& c, std::ostream* os) {
    *os << c.name;
}

class InstallUuid : public CMServiceWorld, public testing::WithParamInterface<UuidCase> {};

TEST_P(InstallUuid, IsUsedOnlyWhenPlain) {
    // A usable value is its JSON text without the two quotes: "ab-CD_09" with quotes has 10
    // characters, and substr(1, 8) leaves ab-CD_09. This holds as long as usable cases contain no
    // escapes.
    const std::string uuid =
        GetParam().usable ? GetParam().json.substr(1, GetParam().json.size() - 2) : std::string();
    serveInstall(R"({"uuid": )" + GetParam().json + "}");
    client()->loginCrossmarketing();
    // The final count differs from case to case, so the test waits for the install alone and then
    // until nothing is under way.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() >= 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(client()->getUuid(), uuid);
    EXPECT_EQ(storedUuid(), uuid) << "nothing is written for a uuid that is not used";
    // Three requests are the install, the access and the referrer; the last two carry the uuid in
    // their path.
    EXPECT_EQ(server().requestCount(), GetParam().usable ? 3u : 1u)
        << "no access or referrer request without a usable uuid";
    for (const auto& request : server().requests()) {
        EXPECT_EQ(request.path.rfind(versionPath(), 0), 0u) << request.target;
    }
}

// The two long cases mark the limit: 64 characters are accepted and 65 are not. The others each
// hold something outside letters, digits, hyphen and underscore, or are empty or no string at all.
INSTANTIATE_TEST_SUITE_P(
    Uuids, InstallUuid,
    testing::Values(UuidCase{"Plain", R"("ab-CD_09")", true},
                    UuidCase{"SixtyFourLong", "\"" + std::string(64, 'u') + "\"", true},
                    UuidCase{"SixtyFiveLong", "\"" + std::string(65, 'u') + "\"", false},
                    UuidCase{"ParentSegments", R"("../../x")", false},
                    UuidCase{"Dots", R"("..")", false}, UuidCase{"Slash", R"("a/b")", false},
                    UuidCase{"Query", R"("a?b=c")", false}, UuidCase{"Fragment", R"("a#b")", false},
                    UuidCase{"EncodedSlash", R"("a%2Fb")", false},
                    UuidCase{"Nul", R"("a\u0000b")", false}, UuidCase{"Space", R"("a b")", false},
                    UuidCase{"NonAscii", R"("\u00e9t\u00e9")", false},
                    UuidCase{"Empty", R"("")", false}, UuidCase{"Number", "5", false},
                    UuidCase{"Object", R"({"id": "x"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A device whose data holds address syntax.
class HostileDevice : public CMServiceWorld {
protected:
    static constexpr const char* kReferrer = "utm_source=a&evil=1#frag/../x?y=%2F z";
    testsupport::RecordingJavaSide::Answers deviceAnswers() const override {
        return {{"getCountryCode", "K/R"s},
                {"getDeviceUniqueID", "../../a?b=1"s},
                {"getReferrerData", std::string(kReferrer)}};
    }
};

TEST_F(HostileDevice, ItsTextStaysInsideItsOwnSegmentsAndValue) {
    // The answer is served at the encoded path, so the client gets its uuid only if it encodes
    // exactly like this. The dots may stay, because with the slashes encoded they are no segment
    // of their own.
    const std::string install = versionPath() + "i/android/K%2FR/..%2F..%2Fa%3Fb%3D1";
    testsupport::HttpTestResponse answer;
    answer.body = R"({"uuid": "u-42_abc"})";
    server().on(install, answer);
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 3; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().requests()[0].target, install);
    bool sawReferrer = false;
    for (const auto& request : server().requests()) {
        if (request.path != userPath() + "r") continue;
        sawReferrer = true;
        // An ampersand left as it is would split the value and make "evil" a second parameter.
        EXPECT_EQ(request.params.size(), 1u) << request.target;
        EXPECT_EQ(request.params.at("referrer"), kReferrer) << "decoded, it is the text as given";
    }
    EXPECT_TRUE(sawReferrer);
}

TEST(CMAddressText, EncodesAllButUnreservedBytesAndNeverLeavesADotSegment) {
    EXPECT_EQ(CMAddress::segment("ab-C.9_~"), "ab-C.9_~");
    // The percent sign is encoded as well, so text that already looks encoded comes back unchanged
    // after one decoding.
    EXPECT_EQ(CMAddress::segment("a/b?c#d%e f"), "a%2Fb%3Fc%23d%25e%20f");
    // Dots are unreserved, but a segment of nothing but dots could be taken as a step in the path,
    // so there each dot is encoded. Dots among other characters stay.
    EXPECT_EQ(CMAddress::segment("."), "%2E");
    EXPECT_EQ(CMAddress::segment(".."), "%2E%2E");
    EXPECT_EQ(CMAddress::segment("..."), "%2E%2E%2E");
    EXPECT_EQ(CMAddress::segment("a..b"), "a..b");
    // The s suffix keeps the length of the literal, so the NUL in the middle reaches the encoder
    // instead of ending the text.
    EXPECT_EQ(CMAddress::segment("x\0y\n"s), "x%00y%0A");
    EXPECT_EQ(CMAddress::segment("\xC3\xA9"), "%C3%A9");
}

}  // namespace
