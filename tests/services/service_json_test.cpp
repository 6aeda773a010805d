// Reading the services' answers: which bodies parse, and how members of
// every type read through the typed getters.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/ServiceJson.h"
#include "tests/support/TestData.h"

namespace {

// Feeds texts to ServiceJson::parse() and reads members back through its typed getters. The table
// of bodies fixes what counts as one complete document, including size and depth limits. The
// member tests share one parsed document and expect an empty optional whenever the type does not
// fit, never a converted value. A last test runs a corpus of files whose name prefix says whether
// parsing must succeed.
struct BodyCase {
    const char* name;
    std::string body;
    bool parses;
};

// GoogleTest finds this by overload and prints the short name in reports, instead of a body that
// may run to hundreds of thousands of characters.
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class ServiceJsonBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ServiceJsonBody, ParsesOnlyOneWholeValidText) {
    const BodyCase& c = GetParam();
    rapidjson::Document document;
    EXPECT_EQ(ServiceJson::parse(c.body, document), c.parses);
    if (!c.parses) {
        // Callers see null after a refusal, even if part of the text had been read, as with "{}
        // {}".
        EXPECT_TRUE(document.IsNull()) << "a refused body left a value behind";
    }
}

// Builds balanced empty arrays: nested(2) gives [[]].
std::string nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Bodies holding a NUL are built with an explicit length, since a plain literal would stop at it:
// "{}", the NUL and "garbage" make 10. For the cap, kMaxBodyBytes - 2 letters plus two quotes fill
// it exactly, and one letter more goes over. The unclosed case has as many characters as the
// nested one that parses, so it is refused for its missing brackets and not for its size.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceJsonBody,
    ::testing::Values(
        BodyCase{"Object", R"({"success":true,"version":3})", true},
        BodyCase{"BareNumber", "12", true}, BodyCase{"Empty", "", false},
        BodyCase{"Html", "<html><body>502 Bad Gateway</body></html>", false},
        BodyCase{"TrailingGarbage", R"({"success":true} x)", false},
        BodyCase{"TwoValues", "{} {}", false},
        BodyCase{"NulAfterTheValue", std::string("{}\0garbage", 10), false},
        BodyCase{"NulAfterANumber", std::string("12\0", 3), false},
        BodyCase{"BadUtf8InAString", "{\"privacyPolicy\":\"\xC3\x28\"}", false},
        BodyCase{"LoneSurrogateEscape", R"({"a":"\ud800"})", false},
        BodyCase{"Truncated", R"({"success":tr)", false},
        BodyCase{"DeepNestingParses", nested(100000), true},
        BodyCase{"DeepNestingUnclosed", std::string(200000, '['), false},
        BodyCase{"AtTheCap", "\"" + std::string(ServiceJson::kMaxBodyBytes - 2, 'a') + "\"", true},
        BodyCase{"OverTheCap", "\"" + std::string(ServiceJson::kMaxBodyBytes - 1, 'a') + "\"",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// One document with a member of every type; each getter takes only its own.
class ServiceJsonMembers : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the getters are not tried on a
        // document that did not parse.
        ASSERT_TRUE(ServiceJson::parse(R"({
            "bool": true, "int": 3, "negative": -7, "float": 3.0, "exponent": 1e2,
            "big": 4294967296, "int32max": 2147483647, "int32over": 2147483648,
            "text": "caf\u00e9", "number text": "3", "null": null,
            "list": [1], "object": {"int": 5}, "twice": 1, "twice": "two",
            "nul inside": "a\u0000b"
        })",
                                       document_));
    }
    rapidjson::Document document_;
};

TEST_F(ServiceJsonMembers, IntsAreWholeNumbersWithin32Bits) {
    EXPECT_EQ(ServiceJson::getInt(document_, "int"), 3);
    EXPECT_EQ(ServiceJson::getInt(document_, "negative"), -7);
    EXPECT_EQ(ServiceJson::getInt(document_, "int32max"), 2147483647);
    // The form in the text decides, not the numeric value: 3.0 and 1e2 are refused although both
    // are whole. 2147483648 is one above the largest 32-bit value.
    for (const char* notAnInt : {"float", "exponent", "big", "int32over", "number text", "bool",
                                 "null", "list", "object", "missing"}) {
        EXPECT_EQ(ServiceJson::getInt(document_, notAnInt), std::nullopt) << notAnInt;
    }
    // 4294967296 is two to the power 32, too big for getInt() but within 64 bits.
    EXPECT_EQ(ServiceJson::getInt64(document_, "big"), 4294967296LL);
    EXPECT_EQ(ServiceJson::getInt64(document_, "float"), std::nullopt);
}

TEST_F(ServiceJsonMembers, BoolsAndStringsReadOnlyTheirOwnType) {
    EXPECT_EQ(ServiceJson::getBool(document_, "bool"), true);
    EXPECT_EQ(ServiceJson::getBool(document_, "int"), std::nullopt) << "1 is not true";
    EXPECT_EQ(ServiceJson::getBool(document_, "text"), std::nullopt);
    EXPECT_EQ(ServiceJson::getString(document_, "text"), "caf\xC3\xA9");
    // The length of 3 keeps the NUL and the b in the expected string.
    EXPECT_EQ(ServiceJson::getString(document_, "nul inside"), std::string("a\0b", 3))
        << "a string is read with its length, not up to a NUL";
    EXPECT_EQ(ServiceJson::getString(document_, "int"), std::nullopt);
    EXPECT_EQ(ServiceJson::getString(document_, "null"), std::nullopt);
}

TEST_F(ServiceJsonMembers, TheFirstOfARepeatedKeyCountsAndOnlyObjectsHaveMembers) {
    EXPECT_EQ(ServiceJson::getInt(document_, "twice"), 1);
    EXPECT_EQ(ServiceJson::getInt(document_["object"], "int"), 5);
    // Asking an array or a number for a member gives null, so callers need not check the type
    // first.
    EXPECT_EQ(ServiceJson::find(document_["list"], "int"), nullptr);
    EXPECT_EQ(ServiceJson::find(document_["int"], "int"), nullptr);
    rapidjson::Document array;
    ASSERT_TRUE(ServiceJson::parse(R"([{"success":true}])", array));
    EXPECT_EQ(ServiceJson::getBool(array, "success"), std::nullopt) << "the root is no object";
}

TEST_F(ServiceJsonMembers, WritesAValueBackAsCompactText) {
    EXPECT_EQ(ServiceJson::toCompactText(document_["object"]), R"({"int":5})");
    // The é was written as an escape in the source text and comes back as plain UTF-8 bytes.
    EXPECT_EQ(ServiceJson::toCompactText(document_["text"]), "\"caf\xC3\xA9\"");
}

// JSONTestSuite: every valid text parses, every invalid one is refused, and
// the implementation-defined ones (huge numbers, broken UTF-8 and UTF-16,
// lone surrogates) are either, without a crash.
TEST(ServiceJsonSuite, AcceptsTheValidTextsAndRefusesTheInvalidOnes) {
    const std::vector<std::filesystem::path> files = testsupport::jsonSuiteFiles();
    // Without this count an empty or partial folder would pass, because the loop would have
    // nothing to fail on.
    ASSERT_EQ(files.size(), 318u) << "the corpus in tests/data/json is incomplete";
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        rapidjson::Document document;
        const bool parsed = ServiceJson::parse(testsupport::readBytes(file), document);
        // Names with neither prefix are still parsed, but their result is not checked.
        if (name.starts_with("y_")) {
            EXPECT_TRUE(parsed) << name << " is valid JSON";
        } else if (name.starts_with("n_")) {
            EXPECT_FALSE(parsed) << name << " is not JSON";
        }
    }
}

}  // namespace
