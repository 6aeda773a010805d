/*
 * Answers calls meant for Java from a table of handlers, keyed by class path, method name and
 * signature. The constructor fills the table in four groups, and callStatic then only looks up and
 * runs an entry. Handlers pass what the player should see to the presenter, and scores,
 * achievements and device data to their local stores. Advert results travel the other way, from
 * the advert's callback through the main thread to the game's communicator. Many handlers hold
 * this object's address, so they must not be run after it is gone.
 */
#include "bridge/desktop/DesktopJavaSide.h"

#include "bridge/Communicator.h"
#include "bridge/DeviceCommunicator.h"
#include "bridge/GSCommunicator.h"
#include "bridge/IronSourceCommunicator.h"
#include "bridge/desktop/DesktopDevice.h"
#include "bridge/desktop/DesktopDeviceId.h"
#include "bridge/desktop/DesktopGameServices.h"
#include "bridge/desktop/EngineDesktopPresenter.h"
#include "bridge/desktop/UrlOpener.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

const std::string kCrossMarketing = "com/brovik/crossmarketing/CrossMarketing";
const std::string kUserPrivacy = "com/brovik/userprivacy/UserPrivacy";

// A missing argument, or one of another type, reads as empty text, so a handler never has to check
// its list before using it.
std::string textArg(const std::vector<JavaArg>& args, size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return {};
}

// The same leniency for numbers: a missing or mistyped argument counts as 0.
int intArg(const std::vector<JavaArg>& args, size_t index) {
    if (index < args.size()) {
        if (const auto* number = std::get_if<int>(&args[index])) {
            return *number;
        }
    }
    return 0;
}

// The outcome reaches the game as the Java layer's would through the
// exported callbacks (IronSourceNatives), which forward to these, on the
// main thread, after the current frame's work. Called directly, so a build
// without the JNI layer has them too.
void answerAdvert(DesktopAdvert::Kind kind, bool success) {
    using Outcome = void (IronSourceCommunicator::*)();
    // Holds which member function to call, not on which object: the instance is fetched only when
    // the queued task runs. The task therefore needs neither the advert nor this class to be alive
    // by then.
    Outcome outcome = nullptr;
    if (kind == DesktopAdvert::Kind::Video) {
        outcome = success ? &IronSourceCommunicator::callVideoSuccessed
                          : &IronSourceCommunicator::callVideoFailed;
    } else {
        outcome = success ? &IronSourceCommunicator::callInterstitialSuccessed
                          : &IronSourceCommunicator::callInterstitialFailed;
    }
    eng::Director::getInstance()->runOnMainThread(
        [outcome] { (IronSourceCommunicator::getInstance()->*outcome)(); });
}

}  // namespace

// A null presenter is replaced before any handler is registered, so handlers use presenter_
// without a check.
DesktopJavaSide::DesktopJavaSide(std::unique_ptr<DesktopPresenter> presenter)
    : presenter_(presenter ? std::move(presenter) : std::make_unique<EngineDesktopPresenter>()) {
    serveDevice();
    serveGameServices();
    serveAdverts();
    serveDeviceData();
}

std::optional<JavaValue> DesktopJavaSide::callStatic(const std::string& classPath,
                                                     const char* methodName, const char* signature,
                                                     const std::vector<JavaArg>& args) {
    // The parts join without a blank, so "isAdid" with "()Z" is looked up as the class path
    // followed by ".isAdid()Z". As the signature belongs to the key, a method asked for with other
    // parameter or return types is not found.
    const auto handler = handlers_.find(classPath + "." + methodName + signature);
    if (handler == handlers_.end()) {
        // No value at all means the method is not served. A served void method returns an empty
        // JavaValue instead, so the caller can tell the two apart.
        return std::nullopt;
    }
    return handler->second(args);
}

void DesktopJavaSide::serve(const std::string& classPath, const char* methodAndSignature,
                            Handler handler) {
    // Registering the same key again replaces the earlier handler. The text must match what
    // callStatic joins, character for character, or the entry is never reached.
    handlers_[classPath + "." + methodAndSignature] = std::move(handler);
}

void DesktopJavaSide::serveDevice() {
    const std::string device = DeviceCommunicator::classPath();
    // Does nothing, but has to be registered: without an entry the call would count as missing.
    // The other empty handlers below are here for the same reason.
    serve(Communicator::classPathOf("AppActivity"), "loadCommunicator()V",
          [](const auto&) { return JavaValue{}; });
    serve(device, "goUrlLink(Ljava/lang/String;)V", [this](const auto& args) {
        openLink(textArg(args, 0));
        return JavaValue{};
    });
    serve(device, "onPopup(Ljava/lang/String;)V", [this](const auto& args) {
        presenter_->showPopup(textArg(args, 0));
        return JavaValue{};
    });
    serve(device, "onToast(Ljava/lang/String;)V", [this](const auto& args) {
        presenter_->showToast(textArg(args, 0));
        return JavaValue{};
    });
    serve(device, "initShareIntent(I)V", [this](const auto& args) {
        // Only names the place of the screenshot; this handler does not write the picture itself.
        // The number goes into the notice as metres, so 120 ends it with "(120m)".
        const std::string path =
            eng::FileUtils::getInstance()->getWritablePath() + DeviceCommunicator::kScreenshotFile;
        presenter_->showToast("Screenshot saved to " + path + " (" +
                              std::to_string(intArg(args, 0)) + "m)");
        return JavaValue{};
    });
    serve(device, "onBackKey()V", [](const auto&) { return JavaValue{}; });
}

void DesktopJavaSide::serveGameServices() {
    const std::string services = GSCommunicator::classPath();
    serve(services, "reconnect()V", [](const auto&) { return JavaValue{}; });
    // The board's id is ignored, as there is one local list. The signature promises an int, so a
    // number is returned even though the panel is all that happens.
    serve(services, "openLeaderBoard(Ljava/lang/String;)I", [this](const auto&) {
        presenter_->showPanel("Ranking", DesktopGameServices::leaderboardLines());
        return JavaValue(1);
    });
    serve(services, "openAchievements()I", [this](const auto&) {
        presenter_->showPanel("Achievements", DesktopGameServices::achievementLines());
        return JavaValue(1);
    });
    serve(services, "submitScore(Ljava/lang/String;I)V", [](const auto& args) {
        // The score is the second argument; the id before it is not used.
        DesktopGameServices::submitScore(intArg(args, 1));
        return JavaValue{};
    });
    serve(services, "unLockAchievements(Ljava/lang/String;)V", [](const auto& args) {
        DesktopGameServices::unlock(textArg(args, 0));
        return JavaValue{};
    });
}

void DesktopJavaSide::serveAdverts() {
    const std::string adverts = Communicator::classPathOf("IronSourceCommunicator");
    serve(adverts, "loadVideoCheck()Z", [](const auto&) { return JavaValue(true); });
    serve(adverts, "loadInterstitialCheck()Z", [](const auto&) { return JavaValue(true); });
    serve(adverts, "playVideo()V", [this](const auto&) {
        playAdvert(DesktopAdvert::Kind::Video);
        return JavaValue{};
    });
    serve(adverts, "playInterstitial()V", [this](const auto&) {
        playAdvert(DesktopAdvert::Kind::Interstitial);
        return JavaValue{};
    });
}

// The failure notice may come after this object is destroyed, so it captures a weak pointer and
// its own copy of the address rather than this object. If the presenter is gone by then, the
// notice is dropped.
void DesktopJavaSide::openLink(const std::string& url) {
    std::weak_ptr<DesktopPresenter> presenter = presenter_;
    UrlOpener::open(url, [presenter, url] {
        if (auto shown = presenter.lock()) {
            shown->showPopup(
                "This address could not be opened here.\nOpen it in your browser:\n\n" + url);
        }
    });
}

// The advert is handed over to the presenter and not kept here. Its callback carries only the
// kind, which picks the matching pair of outcomes in answerAdvert.
void DesktopJavaSide::playAdvert(DesktopAdvert::Kind kind) {
    presenter_->showAdvert(std::make_shared<DesktopAdvert>(
        kind, [kind](bool success) { answerAdvert(kind, success); }));
}

void DesktopJavaSide::serveDeviceData() {
    // Both classes have a country method of the same name, and each needs its own entry because
    // the class path is part of the key.
    for (const std::string& owner : {kCrossMarketing, kUserPrivacy}) {
        serve(owner, "getCountryCode()Ljava/lang/String;",
              [](const auto&) { return JavaValue(DesktopDevice::countryCode()); });
    }
    // The identifier is fetched at each call, not at registration, so its file is not touched
    // until the game asks for it.
    serve(kCrossMarketing, "getDeviceUniqueID()Ljava/lang/String;",
          [](const auto&) { return JavaValue(DesktopDeviceId::get()); });
    serve(kCrossMarketing, "getReferrerData()Ljava/lang/String;",
          [](const auto&) { return JavaValue(std::string()); });
    serve(kCrossMarketing, "callUrl(Ljava/lang/String;)V", [this](const auto& args) {
        openLink(textArg(args, 0));
        return JavaValue{};
    });
    serve(kUserPrivacy, "isAdid()Z",
          [](const auto&) { return JavaValue(DesktopDevice::isAdTrackingAllowed()); });
    serve(kUserPrivacy, "getAdid()V", [](const auto&) { return JavaValue{}; });
    // The device's setting is the opt-out: on means no interest-based ads.
    serve(kUserPrivacy, "openSettingView()V", [this](const auto&) {
        // The switch shows the opposite of the stored value: with tracking allowed it starts off.
        // Turning it on reports true, which is stored as not allowed, and the next isAdid call
        // answers false. Both negations must stay together, or the page would show one choice and
        // store the other.
        presenter_->showSwitchPanel("Settings - Ads", "Opt out of interest-based ads",
                                    !DesktopDevice::isAdTrackingAllowed(), [](bool optedOut) {
                                        DesktopDevice::setAdTrackingAllowed(!optedOut);
                                    });
        return JavaValue{};
    });
}
