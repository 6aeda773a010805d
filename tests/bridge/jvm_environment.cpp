/*
 * Starts one Java VM for the whole test process through a global test environment, then gives the
 * tests small wrappers for calling static Java methods in it. SetUp registers the VM with
 * JniHelper, and the helpers get their JNIEnv back from there through env(), so none of them may
 * run before the environment is set up. Calls recorded and answers set live on the Java side,
 * which means they carry over from one test to the next until taken or cleared. CapturedStdout
 * stands apart: it swaps the process's standard output for a file and puts it back.
 */
#include "tests/bridge/jvm_environment.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bridge/IronSourceNatives.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniLocalRef.h"

namespace bridgetest {

namespace {

// The shared library that holds the exported natives (libgamecore.so).
std::string gameCorePath() {
    Dl_info info{};
    // dladdr maps an address to the loaded file that contains it, so the address of one exported
    // native is enough to find the library. A failed lookup gives an empty path.
    void* symbol =
        reinterpret_cast<void*>(&Java_com_brovik_cryptal_IronSourceCommunicator_failVideo);
    return dladdr(symbol, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The test main defaults it to the classes the build compiled.
        const char* classes = std::getenv("CRYPTAL_JAVA_CLASSES");
        std::string classPath =
            std::string("-Djava.class.path=") + (classes != nullptr ? classes : "");
        std::string corePath = "-Dcryptal.gamecore=" + gameCorePath();
        // The options hold bare pointers into classPath and corePath, so both strings must stay
        // alive and unchanged until JNI_CreateJavaVM returns.
        JavaVMOption options[] = {
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {classPath.data(), nullptr},
            {corePath.data(), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // With JNI_FALSE an option the VM does not know makes its creation fail instead of being
        // dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* created = nullptr;
        if (JNI_CreateJavaVM(&vm, &created, &args) != JNI_OK) {
            // Not a skip: without the VM no bridge test means anything.
            std::fprintf(stderr, "cannot create the Java VM (class path %s)\n", classes);
            std::exit(1);
        }
        eng::JniHelper::setJavaVM(vm);
    }
    // The VM stays until the process ends: destroying it is not worth the
    // time, and a VM cannot be made again in the same process anyway.
};

// Registered during static initialisation, so it is in place before RUN_ALL_TESTS. GoogleTest
// takes ownership of the object, so it must not be deleted here.
const testing::Environment* const kJvm = testing::AddGlobalTestEnvironment(new JvmEnvironment);

constexpr const char* kRecord = "com/brovik/cryptal/CallRecord";

}  // namespace

JNIEnv* env() {
    return eng::JniHelper::getEnv();
}

std::vector<std::string> takeJavaCalls() {
    JNIEnv* e = env();
    eng::JniLocalRef<jclass> record(e, e->FindClass(kRecord));
    jmethodID take = e->GetStaticMethodID(record.get(), "take", "()[Ljava/lang/String;");
    eng::JniLocalRef<jobjectArray> calls(
        e, static_cast<jobjectArray>(e->CallStaticObjectMethod(record.get(), take)));
    std::vector<std::string> out;
    // The exception check has to come before GetArrayLength: JNI allows very few calls while an
    // exception is pending, and there is no array to read after a throw.
    if (eng::JniHelper::clearException(e)) {
        ADD_FAILURE() << "CallRecord.take threw";
        return out;
    }
    const jsize count = e->GetArrayLength(calls.get());
    for (jsize i = 0; i < count; ++i) {
        eng::JniLocalRef<jstring> call(
            e, static_cast<jstring>(e->GetObjectArrayElement(calls.get(), i)));
        // The index stays in range, but -Xcheck:jni can warn about a JNI call made before the last
        // one was checked for an exception.
        eng::JniHelper::clearException(e);
        out.push_back(eng::JniHelper::toUtf8(e, call.get()));
    }
    return out;
}

void setJavaAnswer(const std::string& method, const std::string& value) {
    JNIEnv* e = env();
    eng::JniLocalRef<jclass> record(e, e->FindClass(kRecord));
    jmethodID set =
        e->GetStaticMethodID(record.get(), "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V");
    eng::JniLocalRef<jstring> key(e, eng::JniHelper::newJavaString(e, method));
    eng::JniLocalRef<jstring> answer(e, eng::JniHelper::newJavaString(e, value));
    e->CallStaticVoidMethod(record.get(), set, key.get(), answer.get());
    EXPECT_FALSE(eng::JniHelper::clearException(e));
}

void clearJavaAnswers() {
    callJavaVoid(kRecord, "clearAnswers");
}

void callJavaVoid(const char* classPath, const char* method) {
    JNIEnv* e = env();
    eng::JniLocalRef<jclass> owner(e, e->FindClass(classPath));
    // ASSERT_* returns from this function only. The calling test goes on after the failure is
    // recorded.
    ASSERT_TRUE(owner) << classPath;
    jmethodID id = e->GetStaticMethodID(owner.get(), method, "()V");
    ASSERT_NE(id, nullptr) << method;
    e->CallStaticVoidMethod(owner.get(), id);
    EXPECT_FALSE(eng::JniHelper::clearException(e)) << method << " threw";
}

bool callJavaBool(const char* classPath, const char* method) {
    JNIEnv* e = env();
    eng::JniLocalRef<jclass> owner(e, e->FindClass(classPath));
    jmethodID id = e->GetStaticMethodID(owner.get(), method, "()Z");
    const bool answer = e->CallStaticBooleanMethod(owner.get(), id) == JNI_TRUE;
    EXPECT_FALSE(eng::JniHelper::clearException(e)) << method << " threw";
    return answer;
}

CapturedStdout::CapturedStdout() {
    path_ = scratch_.file("stdout.txt");
    const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Flushing first sends text buffered earlier to the old output and not into the capture. The
    // swap is made on the descriptor itself because the VM does not write through this program's
    // stdio buffer.
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    close(file);
}

CapturedStdout::~CapturedStdout() {
    finish();
}

// Works once: saved_ becomes -1 after the restore, so a later call, the destructor's included,
// returns an empty string and leaves standard output alone.
std::string CapturedStdout::finish() {
    if (saved_ < 0) {
        return {};
    }
    // Text still in the stdio buffer must reach the file before the descriptor is switched back,
    // or it would appear on the real output and be lost to the capture.
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path_.c_str());
    return text.str();
}

}  // namespace bridgetest

// Under LeakSanitizer: the VM is never destroyed, so what it allocated is
// still held when the process ends; that is not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}
