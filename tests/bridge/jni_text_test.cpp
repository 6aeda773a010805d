// Text across the JNI boundary and the method lookup of the engine's JNI
// helper, against the real VM.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "bridge/DeviceCommunicator.h"
#include "bridge/JavaSide.h"
#include "bridge/JniJavaSide.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniLocalRef.h"
#include "engine/jni/Utf16.h"
#include "tests/bridge/jvm_environment.h"

using namespace std::string_literals;

namespace {

// The same text as CallRecord.SAMPLE on the Java side: characters of one to
// four UTF-8 bytes (two outside the Basic Multilingual Plane) and a NUL.
const std::string kSample = "Grüße ☃—漢字 😀𝄞 end\0!"s;

// A byte string and the UTF-16 text it must decode to, with the name used as the test's suffix.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf16Conversion : public testing::TestWithParam<Utf8Case> {};

// In the malformed cases every bad byte gives its own U+FFFD, not one for the whole sequence: the
// truncated "x\xE6\xBC" keeps its x and ends in two replacements.
TEST_P(Utf16Conversion, DecodesWellFormedAndReplacesMalformed) {
    EXPECT_EQ(eng::Utf16::fromUtf8(GetParam().utf8), GetParam().utf16);
}

// The s suffix on the EmbeddedNul texts keeps the part after the NUL, where a plain literal would
// be cut off. The bytes of EncodedSurrogate would stand for U+D800, and those of BeyondUnicode for
// U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Conversion,
    testing::Values(Utf8Case{"Ascii", "abc", u"abc"},
                    Utf8Case{"Supplementary", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    Utf8Case{"EmbeddedNul", "a\0b"s, u"a\0b"s},
                    Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"Truncated", "x\xE6\xBC", u"x\uFFFD\uFFFD"},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a high surrogate without its partner, where the z after it must survive, and a low one on
// its own. The last line checks that the sample survives the way there and back.
TEST(Utf16Conversion, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(eng::Utf16::toUtf8(u"a\xD800z"s), "a\uFFFDz");
    EXPECT_EQ(eng::Utf16::toUtf8(u"\xDC00"s), "\uFFFD");
    EXPECT_EQ(eng::Utf16::toUtf8(eng::Utf16::fromUtf8(kSample)), kSample);
}

// Installs a JNI side for each test and puts the previous one back afterwards. Records left by
// earlier tests are dropped at the start.
class JavaText : public testing::Test {
protected:
    void SetUp() override {
        previous_ = JavaSide::install(std::make_unique<JniJavaSide>());
        bridgetest::takeJavaCalls();
    }
    void TearDown() override { JavaSide::install(std::move(previous_)); }

    std::unique_ptr<JavaSide> previous_;
};

// Each direction is compared with a fixed text on its own side. A plain round trip could hide two
// conversion errors that cancel each other out.
TEST_F(JavaText, NonAsciiTextArrivesUnchangedInBothDirections) {
    DeviceCommunicator::onPopup(kSample);
    EXPECT_TRUE(bridgetest::callJavaBool("com/brovik/cryptal/CallRecord", "lastTextIsSample"))
        << "the Java side must receive the very characters we sent";

    const std::string back =
        JavaSide::callString("com/brovik/cryptal/CallRecord", "sample", "()Ljava/lang/String;", "");
    EXPECT_EQ(back, kSample) << "Java's text must come back as the same UTF-8";
}

TEST_F(JavaText, LookupOfMissingClassOrMethodLeavesNoExceptionOrReference) {
    JNIEnv* env = bridgetest::env();
    eng::JniMethodInfo info;
    EXPECT_FALSE(
        eng::JniHelper::getStaticMethodInfo(info, "com/brovik/absent/Nothing", "x", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    // Here the class is found and only the signature is wrong, so classID must be null again
    // afterwards, not left holding the class.
    EXPECT_FALSE(eng::JniHelper::getStaticMethodInfo(info, "com/brovik/cryptal/DeviceCommunicator",
                                                     "onPopup", "(I)V"))
        << "a wrong signature is a missing method";
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(info.classID, nullptr);

    ASSERT_TRUE(eng::JniHelper::getStaticMethodInfo(info, "com/brovik/cryptal/DeviceCommunicator",
                                                    "onBackKey", "()V"));
    // After a successful lookup the class reference belongs to the caller; this wrapper takes it
    // over.
    eng::JniLocalRef<jclass> owned(info.env, info.classID);
    EXPECT_EQ(info.env, env);
    EXPECT_NE(info.methodID, nullptr);
}

// A JNIEnv is valid only on its own thread, so the worker cannot borrow the main thread's and has
// to be attached to the VM first. The join makes reading the answer without a lock correct.
TEST_F(JavaText, OtherThreadsAreAttachedAndDetached) {
    std::string answer;
    std::thread worker([&] {
        answer = JavaSide::callString("com/brovik/cryptal/CallRecord", "sample",
                                      "()Ljava/lang/String;", "");
    });
    worker.join();
    EXPECT_EQ(answer, kSample);
}

}  // namespace
