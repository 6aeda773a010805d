#pragma once
// UPSettingPopup: the setting guide. It asks the player to make the
// device's advertising setting match the answer ("TURN ON" after agreeing
// on a device that opts out of interest-based ads, "TURN OFF" after
// disagreeing on one that allows them), opens the device's settings one
// second after it was made, and checks the setting every second: okay is
// enabled only while the device matches, with a spinner in its place
// otherwise. Okay reports the answer (agreed in turn-on mode, disagreed in
// turn-off mode); back goes back to the agreement. Its timers end with it.

#include <functional>

#include "userprivacy/UPPopup.h"
#include "userprivacy/UPResultType.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class UPSettingPopup : public UPPopup {
public:
    using ResultAction = std::function<void(UPResultType)>;

    static constexpr float kBodySize = 35.0f;
    static constexpr const char* kBodyText =
        "You can agree or disagree on our privacy policy. You can change the status anytime if "
        "you need to change it.";
    static constexpr const char* kTurnOnLine =
        "Google Setting - Ads - Disable opt out of interest-based ads";
    static constexpr const char* kTurnOffLine =
        "Google Setting - Ads - Enable opt out of interest-based ads";
    static constexpr const char* kLeftPicture = "UserPrivacy/pop_btn_back_gray.png";
    static constexpr const char* kRightPicture = "UserPrivacy/pop_btn_okay.png";
    static constexpr const char* kSpinnerPicture = "UserPrivacy/loading.png";
    static constexpr float kCheckSeconds = 1.0f;
    static constexpr float kOpenSettingsSeconds = 1.0f;
    static constexpr const char* kCheckKey = "adid check";
    static constexpr const char* kOpenSettingsKey = "go setting view";
    static constexpr uint8_t kDisabledOpacity = 76;

    static UPSettingPopup* create(ResultAction onResult, Action onBack, bool turnOn, float delay);
    const char* getTypeName() const override { return "UPSettingPopup"; }

    void callbackButton();  // okay
    void callbackBack();

    bool isTurnOn() const { return turnOn_; }
    bool isOkayOn() const;
    eng::Label* getSettingLine() const { return settingLine_; }
    eng::Sprite* getSpinner() const { return spinner_; }

protected:
    UPSettingPopup() = default;
    using eng::Node::init;  // the plain form stays visible beside this one
    bool init(ResultAction result, Action back, bool turnOn, float delay);

private:
    // The device matches the mode: okay on; otherwise okay off and the Java
    // side is asked to refresh what it reports.
    void checkDevice();
    void setOkay(bool on);

    ResultAction onResult_;
    Action onBack_;
    bool turnOn_ = false;
    eng::Label* settingLine_ = nullptr;
    eng::Sprite* spinner_ = nullptr;
};
