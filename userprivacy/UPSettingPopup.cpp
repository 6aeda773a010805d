/*
 * Guides the player to a device setting that matches the answer, and holds back okay until it
 * does. A repeating check compares the device's state with turnOn_ and switches the button and
 * spinner together; on a mismatch it also asks for a refresh, which a later check can pick up.
 * Back stays available throughout.
 */
#include "userprivacy/UPSettingPopup.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "userprivacy/UPDeviceCommunicator.h"

namespace {

constexpr float kSettingLineGap = 60.0f;  // below the body
constexpr float kButtonDrop = 145.0f;     // below the setting line
constexpr float kSpinSeconds = 1.0f;      // one turn

}  // namespace

UPSettingPopup* UPSettingPopup::create(ResultAction onResult, Action onBack, bool turnOn,
                                       float delay) {
    auto* popup = new UPSettingPopup();
    if (!popup->init(std::move(onResult), std::move(onBack), turnOn, delay)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool UPSettingPopup::init(ResultAction result, Action back, bool turnOn, float delay) {
    if (!initPopup(turnOn ? "TURN ON" : "TURN OFF", kBodyText, kBodySize)) return false;
    onResult_ = std::move(result);
    onBack_ = std::move(back);
    turnOn_ = turnOn;

    settingLine_ =
        eng::Label::createWithTTF(turnOn ? kTurnOnLine : kTurnOffLine, kRegularFont, kBodySize);
    settingLine_->setMaxLineWidth(kLineWidth);
    settingLine_->setAlignment(eng::TextHAlignment::CENTER);
    settingLine_->setTextColor(kTextColour);
    settingLine_->setAnchorPoint({0.5f, 1.0f});
    settingLine_->setPosition(0.0f, below(getBody(), kSettingLineGap));
    getContent()->addChild(settingLine_);
    addButtons(
        kLeftPicture, kRightPicture, below(settingLine_, kButtonDrop), [this] { callbackBack(); },
        [this] { callbackButton(); });

    getRightButton()->setFocusPreferred(true);  // keys land on okay once it is enabled
    spinner_ = eng::Sprite::create(kSpinnerPicture);
    spinner_->setPosition(getRightButton()->getPosition());
    spinner_->setVisible(false);
    spinner_->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSpinSeconds, -360.0f)));
    getContent()->addChild(spinner_);

    // Needs the button and spinner to exist. Okay starts off even on a device that already
    // matches, until the first check; neither timer below is given the popup's delay.
    setOkay(false);
    onPopup(delay);
    schedule([this](float) { checkDevice(); }, kCheckSeconds, kCheckKey);
    scheduleOnce([](float) { UPDeviceCommunicator::openSettingView(); }, kOpenSettingsSeconds,
                 kOpenSettingsKey);
    return true;
}

void UPSettingPopup::checkDevice() {
    // Once answered, the popup is shrinking with its buttons disabled, and a late check must not
    // enable okay again.
    if (isAnswered()) return;
    // With turnOn_ false, a device reporting false matches, so okay then reports
    // UP_RESULT_DISAGREED.
    if (UPDeviceCommunicator::isADID() == turnOn_) {
        setOkay(true);
        return;
    }
    setOkay(false);
    UPDeviceCommunicator::getADID();
}

void UPSettingPopup::setOkay(bool on) {
    getRightButton()->setEnabled(on);
    getRightButton()->setOpacity(on ? 255 : kDisabledOpacity);
    spinner_->setVisible(!on);
}

bool UPSettingPopup::isOkayOn() const {
    // The button's own enabled flag is the only record of this state, so it also reads false after
    // an answer disables the buttons.
    return getRightButton()->isEnabled();
}

void UPSettingPopup::callbackButton() {
    if (!isOkayOn()) return;  // okay waits for the device
    // The wrapper fits the result callable to the plain Action that answer takes; with an empty
    // onResult_ the popup still closes.
    answer([this] {
        if (onResult_) onResult_(turnOn_ ? UP_RESULT_AGREED : UP_RESULT_DISAGREED);
    });
}

void UPSettingPopup::callbackBack() {
    answer(onBack_);
}
