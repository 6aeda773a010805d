#pragma once
// DesktopJavaSide: the Java layer's methods served on a desktop without
// Java, so the game stays whole there: links open with the system's opener,
// popups, toasts and panels show in the game, sharing saves the screenshot
// and says where, the country comes from the locale, the device id is kept
// in the writable directory, scores and achievements are recorded locally,
// and advertisements are a stand-in screen that answers through the same
// native callbacks as the Java layer. A method it does not serve counts as
// missing, as over JNI.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bridge/JavaSide.h"
#include "bridge/desktop/DesktopPresenter.h"

class DesktopJavaSide : public JavaSide {
public:
    using Handler = std::function<JavaValue(const std::vector<JavaArg>& args)>;

    // Without a presenter, the in-game one is used.
    explicit DesktopJavaSide(std::unique_ptr<DesktopPresenter> presenter = nullptr);

    std::optional<JavaValue> callStatic(const std::string& classPath, const char* methodName,
                                        const char* signature,
                                        const std::vector<JavaArg>& args) override;

    DesktopPresenter& presenter() { return *presenter_; }

private:
    void serve(const std::string& classPath, const char* methodAndSignature, Handler handler);
    void serveDevice();
    void serveGameServices();
    void serveAdverts();
    void serveDeviceData();
    void playAdvert(DesktopAdvert::Kind kind);
    // Opens a link with the system's opener; where that cannot be done, an
    // in-game notice shows the address.
    void openLink(const std::string& url);

    // Shared with the link openers' failure notices, which may come late.
    std::shared_ptr<DesktopPresenter> presenter_;
    std::map<std::string, Handler> handlers_;
};
