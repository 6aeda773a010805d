#pragma once
// The bridge tests' Java VM: one per process (a VM cannot be created twice),
// made before the first test with -Xcheck:jni and our compiled Java layer on
// its class path, and told where the game core library is so the Java side
// loads it and finds the exported natives by name, as on the phone.
// Helpers read back what the Java side recorded and set its answers.

#include <jni.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace bridgetest {

JNIEnv* env();

// The calls the Java layer recorded since the last take, as "method(args)".
std::vector<std::string> takeJavaCalls();
void setJavaAnswer(const std::string& method, const std::string& value);
void clearJavaAnswers();
// Calls a static ()V / ()Z method of ours by class path.
void callJavaVoid(const char* classPath, const char* method);
bool callJavaBool(const char* classPath, const char* method);

// Collects what is written to standard output (where the VM's -Xcheck:jni
// warnings go) while it is alive.
class CapturedStdout {
public:
    CapturedStdout();
    ~CapturedStdout();
    std::string finish();

private:
    testsupport::TempDir scratch_{"bridge-stdout-"};
    int saved_ = -1;
    std::string path_;
};

}  // namespace bridgetest
