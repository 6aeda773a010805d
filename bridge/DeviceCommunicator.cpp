/*
 * Turns each device service into a JavaSide call that names a static Java method by class path,
 * name and signature. Sharing alone goes through the engine first, since the picture must be on
 * disk before Java is asked to send it.
 */
#include "bridge/DeviceCommunicator.h"

#include "bridge/Communicator.h"
#include "bridge/JavaSide.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kTextArg = "(Ljava/lang/String;)V";

}  // namespace

std::string DeviceCommunicator::classPath() {
    return Communicator::classPathOf("DeviceCommunicator");
}

void DeviceCommunicator::loadCommunicator() {
    // This method is looked up on AppActivity, not on the class that classPath() names.
    JavaSide::callVoid(Communicator::classPathOf("AppActivity"), "loadCommunicator", "()V");
}

void DeviceCommunicator::goUrlLink(const std::string& url) {
    JavaSide::callVoid(classPath(), "goUrlLink", kTextArg, {url});
}

void DeviceCommunicator::onPopup(const std::string& text) {
    JavaSide::callVoid(classPath(), "onPopup", kTextArg, {text});
}

void DeviceCommunicator::onToast(const std::string& text) {
    JavaSide::callVoid(classPath(), "onToast", kTextArg, {text});
}

void DeviceCommunicator::initShare(int score) {
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + kScreenshotFile;
    // The score is captured by value because the callback may run after initShare has returned,
    // when a reference to the parameter would dangle.
    eng::Director::getInstance()->captureScreen(path, [score](bool written, const std::string&) {
        if (written) {
            JavaSide::callVoid(classPath(), "initShareIntent", "(I)V", {score});
        }
    });
}

void DeviceCommunicator::onBackKey() {
    JavaSide::callVoid(classPath(), "onBackKey", "()V");
}
