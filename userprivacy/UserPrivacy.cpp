/*
 * Runs the consent flow from request to report. initUserPrivacy() starts a server request and a
 * timer; the answer goes to responcePrivacyPolicyData(), the timer to runFallback(), and each
 * stops the timer first. Both use startCheck() to choose between reporting at once and showing the
 * popups, whose buttons lead to one another or to onPopupEnded(). That method hands the result to
 * the caller, then stores the policy version and the fact that the flow has ended.
 */
#include "userprivacy/UserPrivacy.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/LayerColor.h"
#include "engine/scheduler/Scheduler.h"
#include "userprivacy/UPAgreementPopup.h"
#include "userprivacy/UPDeviceCommunicator.h"
#include "userprivacy/UPNoticePopup.h"
#include "userprivacy/UPSettingPopup.h"

namespace {

eng::Director* director() {
    return eng::Director::getInstance();
}

eng::Settings* settings() {
    return eng::Settings::getInstance();
}

std::string savedPolicyPath() {
    return eng::FileUtils::getInstance()->getWritablePath() + UserPrivacy::kSavedPolicyFile;
}

}  // namespace

// --- the instance -------------------------------------------------------------------------

std::unique_ptr<UserPrivacy>& UserPrivacy::instance() {
    // The engine services the flow uses exist first, so they outlive it at exit.
    director();
    eng::HttpClient::getInstance();
    // Function statics are destroyed in reverse order of construction, and ~UserPrivacy() still
    // calls the director's scheduler, so this one must be constructed after the calls above.
    static std::unique_ptr<UserPrivacy> privacy;
    return privacy;
}

UserPrivacy* UserPrivacy::getInstance() {
    std::unique_ptr<UserPrivacy>& privacy = instance();
    if (!privacy) privacy.reset(new UserPrivacy());
    return privacy.get();
}

void UserPrivacy::destroyInstance() {
    instance().reset();
}

UserPrivacy::UserPrivacy() = default;

UserPrivacy::~UserPrivacy() {
    // The timer's lambda holds a bare this, so it must not outlive the instance.
    cancelTimeout();
    removeBackground();
}

// --- start ----------------------------------------------------------------------------------

void UserPrivacy::initUserPrivacy(const std::string& gameId, eng::Node* host,
                                  PopupEndedCallback callback, eng::Vec2 offset) {
    policyVersion_ = settings()->getInt(kVersionKey, 0);
    host_ = host;
    offset_ = offset;
    callback_ = std::move(callback);
    // Loaded before the request, so there is text to show when the answer brings no newer policy.
    loadPolicyText();
    connection_.upGetPrivacyPolicyData(
        gameId, UPDeviceCommunicator::getCountry(), policyVersion_, debugState_,
        [this](const UPPolicyAnswer& answer) { responcePrivacyPolicyData(answer); });
    // Interval 0, no repeats and a delay of 5 seconds: the fallback fires once.
    director()->getScheduler()->schedule([this](float) { runFallback(); }, this, 0.0f, 0,
                                         kTimeoutSeconds, false, kTimeoutKey);
}

// The saved copy of the last policy received, else the one built in.
void UserPrivacy::loadPolicyText() {
    auto* files = eng::FileUtils::getInstance();
    policyText_ = files->getStringFromFile(savedPolicyPath());
    if (policyText_.empty()) policyText_ = files->getStringFromFile(kBuiltInPolicyFile);
}

void UserPrivacy::savePolicyText() const {
    eng::FileUtils::getInstance()->writeStringToFile(policyText_, savedPolicyPath());
}

void UserPrivacy::cancelTimeout() {
    director()->getScheduler()->unschedule(kTimeoutKey, this);
}

// --- the decision ---------------------------------------------------------------------------

void UserPrivacy::responcePrivacyPolicyData(const UPPolicyAnswer& answer) {
    cancelTimeout();
    if (!answer.usable) {
        runFallback();
        return;
    }
    // The value says whether consent is required, and false ends the flow here. When it is absent,
    // consentRequired_ keeps its value, false on a new instance, and startCheck() then reports
    // "not required".
    if (answer.accepted) {
        consentRequired_ = *answer.accepted;
        if (!consentRequired_) {
            onPopupEnded(UP_RESULT_NOT_REQUIRED);
            return;
        }
    }
    // With version 3 stored, an answer of 4 with a text is a new policy; an answer of 3 leaves the
    // local text and version in place.
    if (answer.version && *answer.version > policyVersion_ && answer.privacyPolicy) {
        const std::string& text = *answer.privacyPolicy;
        // Checked before any field changes: the stored version stays as it was, so the next start
        // asks the server with the old number again.
        if (text.empty() || text.size() > kMaxPolicyTextBytes) {
            runFallback();
            return;
        }
        policyText_ = text;
        policyVersion_ = *answer.version;
        newPolicy_ = true;
    }
    if (startCheck()) showAgreementFlow();
}

void UserPrivacy::runFallback() {
    cancelTimeout();
    connection_.cancel();  // a late answer changes nothing
    consentRequired_ = UPDeviceCommunicator::isCountry(UPDeviceCommunicator::getCountry());
    // Without a new policy, startCheck() lets an answer from an earlier start stand.
    newPolicy_ = false;
    if (startCheck()) {
        loadPolicyText();
        showAgreementFlow();
    }
}

bool UserPrivacy::startCheck() {
    if (startCheckDone_) return false;
    // Set before any report, so a callback that comes back here gets false.
    startCheckDone_ = true;
    if (!consentRequired_) {
        onPopupEnded(UP_RESULT_NOT_REQUIRED);
        return false;
    }
    // Tested before the stored flag, so a player who answered for version 3 is asked again for
    // version 4. The text is saved now but the version only in onPopupEnded(): quitting before
    // answering leaves the old version stored.
    if (newPolicy_) {
        savePolicyText();
        return true;
    }
    if (settings()->getBool(kCheckKey, false)) {
        onPopupEnded(UP_RESULT_UNCHANGED);
        return false;
    }
    return true;
}

// --- the popups -----------------------------------------------------------------------------

// A black layer over everything below the popups that takes every touch
// (and holds back the keys behind it; the popups in front keep theirs).
void UserPrivacy::showAgreementFlow() {
    removeBackground();
    if (!host_) return;
    const eng::Size size = director()->getVisibleSize();
    background_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), size.width, size.height);
    background_->setPosition(offset_);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                             background_.get());
    // The layer shares the popups' z-order; being added first keeps it behind them.
    host_->addChild(background_.get(), kPopupZOrder);
    background_->runAction(eng::FadeTo::create(kFadeSeconds, kDimOpacity));
    showAgreementPopup(0.0f);
}

void UserPrivacy::addPopup(eng::Node* popup) {
    if (popup == nullptr || !host_) return;
    // The offset is added to the position the popup chose for itself, so popups and layer shift
    // alike.
    popup->setPosition(popup->getPosition() + offset_);
    host_->addChild(popup, kPopupZOrder);
}

void UserPrivacy::showAgreementPopup(float delay) {
    addPopup(UPAgreementPopup::create(
        policyText_, [this] { showNoticePopup(); }, [this] { onAgree(); }, delay));
}

void UserPrivacy::showNoticePopup() {
    addPopup(UPNoticePopup::create([this] { onGotit(); },
                                   [this] { showAgreementPopup(kReturnDelay); }, kReturnDelay));
}

void UserPrivacy::showSettingPopup(bool turnOn) {
    addPopup(UPSettingPopup::create([this](UPResultType result) { onPopupEnded(result); },
                                    [this] { showAgreementPopup(kReturnDelay); }, turnOn,
                                    kReturnDelay));
}

void UserPrivacy::onAgree() {
    // The answer must match the device before it is reported. Agreeing while isADID() is false
    // leads to the guide in turn-on mode; onGotit() mirrors this, with turn-off mode when it is
    // true.
    if (UPDeviceCommunicator::isADID()) {
        onPopupEnded(UP_RESULT_AGREED);
    } else {
        showSettingPopup(true);
    }
}

void UserPrivacy::onGotit() {
    if (UPDeviceCommunicator::isADID()) {
        showSettingPopup(false);
    } else {
        onPopupEnded(UP_RESULT_DISAGREED);
    }
}

// --- the report -----------------------------------------------------------------------------

void UserPrivacy::onPopupEnded(UPResultType result) {
    if (background_) {
        // The fade-in may still be running and would work against the fade-out. The host keeps the
        // layer alive until RemoveSelf takes it out, so the reference can go at once.
        background_->stopAllActions();
        background_->runAction(
            eng::Sequence::create({eng::FadeOut::create(kFadeSeconds), eng::RemoveSelf::create()}));
        background_.reset();
    }
    if (callback_) {
        // Moved out and cleared before the call, so a second report finds no callback, and one set
        // during the call is kept. The callback must not destroy the instance: its fields are read
        // afterwards.
        PopupEndedCallback callback = std::move(callback_);
        callback_ = nullptr;
        callback(result);
    }
    settings()->setBool(kCheckKey, true);
    settings()->setInt(kVersionKey, policyVersion_);
    // The host is let go after this frame: a popup's button may be what got
    // here, and it must not lose its parent under its own feet.
    director()->runOnMainThread([held = std::move(host_)] {});
}

void UserPrivacy::removeBackground() {
    // Removes the layer without a fade. After a report background_ is already empty, so a layer
    // still fading is left to its own action.
    if (background_) background_->removeFromParent();
    background_.reset();
}
