#pragma once
// DeviceCommunicator: device services of the Java layer: opening links,
// native popups and toasts, sharing a screenshot with the best score, the
// back key, and the signal to load the Java-side communicators once the
// privacy-consent flow has ended. No state; static operations only.

#include <string>

class DeviceCommunicator {
public:
    // The file the share sheet sends, in the writable directory.
    static constexpr const char* kScreenshotFile = "screenshot.png";

    static void loadCommunicator();
    static void goUrlLink(const std::string& url);
    static void onPopup(const std::string& text);
    static void onToast(const std::string& text);
    // Captures the screen after this frame into kScreenshotFile and, once the
    // file is written, opens the share sheet with the score. A failed capture
    // shares nothing.
    static void initShare(int score);
    static void onBackKey();

    // The Java class of these calls.
    static std::string classPath();
};
