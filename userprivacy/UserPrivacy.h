#pragma once
// UserPrivacy: the consent flow of a start. It decides whether the player
// must be asked to consent to the privacy policy (players in the listed
// countries), asks the policy server for the current policy (5 s at most;
// then the country list decides and the saved or built-in text is shown),
// walks the player through the agreement, notice and setting-guide popups,
// and reports one result to its caller; the result and the policy version
// it was given for are kept in the settings store.
//
// One process-wide instance (getInstance()), made on first use with every
// field cleared; the loading scene starts it once per process. The popups
// and their dimming layer live on the host node the caller names, which
// the flow keeps alive until it has reported. Main thread only: the HTTP
// answer and the time-out both arrive there.
//
// A server answer that arrives after the time-out is never read: the
// request is cancelled when the fallback starts, so nothing on screen
// changes twice.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "userprivacy/UPHttpConnection.h"
#include "userprivacy/UPResultType.h"

namespace eng {
class LayerColor;
class Node;
}  // namespace eng

class UserPrivacy {
public:
    using PopupEndedCallback = std::function<void(UPResultType)>;

    static constexpr const char* kCheckKey = "user_privacy_check";
    static constexpr const char* kVersionKey = "user_privacy_version";
    static constexpr const char* kSavedPolicyFile = "Brovik_UserPrivacy.txt";  // writable dir
    static constexpr const char* kBuiltInPolicyFile = "UserPrivacy/UserPrivacyText.txt";
    static constexpr const char* kTimeoutKey = "running time out";
    static constexpr float kTimeoutSeconds = 5.0f;
    static constexpr int kPopupZOrder = 1000000001;
    static constexpr uint8_t kDimOpacity = 178;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kReturnDelay = 0.5f;  // a popup opened from another one
    // A longer policy text from the server is treated like an empty one
    // (the saved or built-in text is shown): every line becomes a picture.
    static constexpr size_t kMaxPolicyTextBytes = 64 * 1024;

    static UserPrivacy* getInstance();
    // Drops the instance: the next getInstance() starts afresh, as a new
    // process would (tests).
    static void destroyInstance();
    ~UserPrivacy();
    UserPrivacy(const UserPrivacy&) = delete;
    UserPrivacy& operator=(const UserPrivacy&) = delete;

    // Starts the flow: the stored version, the local text, the request with
    // the device's country, and the 5 s time-out.
    void initUserPrivacy(const std::string& gameId, eng::Node* host, PopupEndedCallback callback,
                         eng::Vec2 offset);

    void setDebugState(bool debug) { debugState_ = debug; }
    void setTarget(eng::Node* host) { host_ = host; }
    void setPopupEndedCallback(PopupEndedCallback callback) { callback_ = std::move(callback); }
    bool isCountryState() const { return consentRequired_; }

    // --- steps of the flow ----------------------------------------------------------------
    // The server's answer, as UPHttpConnection read it.
    void responcePrivacyPolicyData(const UPPolicyAnswer& answer);
    // No usable answer: the device's country decides.
    void runFallback();
    // True when the player must be asked; decides once, then always false.
    bool startCheck();
    // The dimming layer and the agreement popup.
    void showAgreementFlow();
    // The report: the layer fades out, the caller hears the result once,
    // and the result is stored.
    void onPopupEnded(UPResultType result);

    // --- state, for tests -----------------------------------------------------------------
    const std::string& getPolicyText() const { return policyText_; }
    int getPolicyVersion() const { return policyVersion_; }
    bool isNewPolicy() const { return newPolicy_; }
    bool isStartCheckDone() const { return startCheckDone_; }
    bool isDebugState() const { return debugState_; }
    bool isWaitingForServer() const { return connection_.isPending(); }
    eng::LayerColor* getBackgroundLayer() const { return background_.get(); }
    eng::Node* getHost() const { return host_.get(); }

private:
    UserPrivacy();
    static std::unique_ptr<UserPrivacy>& instance();

    void loadPolicyText();
    void savePolicyText() const;
    void cancelTimeout();
    void addPopup(eng::Node* popup);
    void showAgreementPopup(float delay);
    void showNoticePopup();
    void showSettingPopup(bool turnOn);
    void onAgree();
    void onGotit();
    void removeBackground();

    eng::RefPtr<eng::LayerColor> background_;
    eng::RefPtr<eng::Node> host_;
    eng::Vec2 offset_;
    int policyVersion_ = 0;
    bool newPolicy_ = false;
    bool consentRequired_ = false;
    std::string policyText_;
    bool debugState_ = false;
    bool startCheckDone_ = false;
    PopupEndedCallback callback_;
    UPHttpConnection connection_;
};
