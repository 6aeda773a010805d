/*
 * Talks to the promotion service and turns its answers into a view, badges and an interstitial
 * gate. loginCrossmarketing leads to accessLogging, directly with a stored uuid or through
 * installLogging and onInstallAnswer; onAccessAnswer then fills the badge pool, campaign, interval
 * and extra data that the rest reads. initialize has to come before the login, since the addresses
 * are built from the base and game id it sets. Without a uuid, the reports and createView do
 * nothing. Requests go through callHttpRequest, which drops answers from before a reset.
 */
#include "crossmarketing/CrossMarketing.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "crossmarketing/CMAddress.h"
#include "crossmarketing/CMDeviceCommunicator.h"
#include "crossmarketing/CMView.h"
#include "crossmarketing/CMWebSprite.h"
#include "crossmarketing/CMWebSpriteManager.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "services/ServiceAddress.h"
#include "services/ServiceJson.h"

namespace {

constexpr const char* kPlatform = "android";

long long systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The first byte of a campaign's type ("bedge" gives "b"), as a segment.
std::string typeLetter(const std::string& type) {
    // An empty type is allowed: substr(0, 1) then gives empty text and does not throw.
    return CMAddress::segment(type.substr(0, 1));
}

std::string logPath(const char* kind, const std::string& type, const std::string& gameId, int rid) {
    // A click on badge 1234 of type "bedge" with no request id gives "c/b/1234?rid=0", which
    // sendReport puts after the user address.
    return std::string(kind) + "/" + typeLetter(type) + "/" + CMAddress::segment(gameId) +
           "?rid=" + std::to_string(rid);
}

// "badgePool" entries that carry all three keys with their types, in order.
std::vector<CMBadge> readBadgePool(const rapidjson::Value& pool) {
    std::vector<CMBadge> badges;
    for (const rapidjson::Value& entry : pool.GetArray()) {
        const auto gameId = ServiceJson::getInt(entry, "gameId");
        auto iconUrl = ServiceJson::getString(entry, "iconUrl");
        auto storeUrl = ServiceJson::getString(entry, "storeUrl");
        // An incomplete entry is dropped alone; the others still make up the pool.
        if (gameId && iconUrl && storeUrl) {
            badges.push_back({std::to_string(*gameId), std::move(*iconUrl), std::move(*storeUrl)});
        }
    }
    return badges;
}

// A campaign with its four required keys, or nothing when one is missing
// (or of another type). Resource addresses that are not text are left out,
// and those past the first kMaxCampaignPictures are not taken.
std::optional<CMViewData> readCampaign(const rapidjson::Value& cp) {
    const auto gameId = ServiceJson::getInt(cp, "gameId");
    auto type = ServiceJson::getString(cp, "type");
    auto storeUrl = ServiceJson::getString(cp, "storeUrl");
    const rapidjson::Value* resources = ServiceJson::find(cp, "resourceUrls");
    if (!gameId || !type || !storeUrl || resources == nullptr || !resources->IsArray()) {
        return std::nullopt;
    }
    CMViewData data;
    data.gameId = std::to_string(*gameId);
    data.type = std::move(*type);
    data.storeUrl = std::move(*storeUrl);
    // The request id is optional, unlike the four keys above: without it the campaign stands and
    // is logged with rid=0.
    data.rid = ServiceJson::getInt(cp, "rid").value_or(0);
    for (const rapidjson::Value& url : resources->GetArray()) {
        // The limit counts addresses taken, not entries read: three numbers followed by sixteen
        // texts still give sixteen pictures.
        if (data.resourceUrls.size() == CrossMarketing::kMaxCampaignPictures) break;
        // The length is passed along because a JSON string may contain a zero character, which
        // would cut the text short.
        if (url.IsString()) data.resourceUrls.emplace_back(url.GetString(), url.GetStringLength());
    }
    return data;
}

}  // namespace

CrossMarketing::CrossMarketing() : clock_(systemSeconds) {}

CrossMarketing* CrossMarketing::getInstance() {
    static CrossMarketing instance;
    return &instance;
}

void CrossMarketing::setClock(Clock clock) {
    // clock_ is never left empty, since now() calls it without a check.
    clock_ = clock ? std::move(clock) : systemSeconds;
}

void CrossMarketing::useGameClock() {
    const eng::Director* director = eng::Director::getInstance();
    const long long origin = systemSeconds();
    const uint64_t firstFrame = director->getTotalFrames();
    clock_ = [director, origin, firstFrame] {
        const uint64_t frames = director->getTotalFrames();
        // 90 frames at 1/60 second make 1.5 and count as 1 whole second. A frame count below the
        // starting one counts as 0, where the unsigned subtraction would wrap to a huge number.
        const double stepped = double(frames > firstFrame ? frames - firstFrame : 0) *
                               double(director->getAnimationInterval());
        return origin + static_cast<long long>(std::floor(stepped));
    };
}

void CrossMarketing::reset() {
    // Requests already sent carry the old number, so callHttpRequest will not pass their answers
    // to the handlers and the cleared state stays clear.
    ++session_;
    deleteView();
    CMWebSpriteManager::getInstance()->forgetDownloads();
    uuid_.clear();
    badgePool_.clear();
    viewData_ = CMViewData{};
    interstitialInterval_ = kDefaultInterstitialInterval;
    extraData_.clear();
    lastIntervalTime_ = 0;
    // Cleared after deleteView, so a view that reports something while it is being removed cannot
    // leave the flag set.
    viewShown_ = false;
}

// --- set-up ------------------------------------------------------------------------------

void CrossMarketing::initialize(const std::string& gameId, const std::string& closeImage,
                                const std::string& selectImage, const std::string& navigatorImage) {
    // Uses the debug state as it stands now. setDebugState chooses the base again, so the two may
    // be called in either order.
    serverBase_ = ServiceAddress::getBase(WebService::CrossMarketing, debugState_);
    gameId_ = gameId;
    setStrCloseBtn(closeImage);
    setStrSelectBtn(selectImage);
    setStrNavigater(navigatorImage);
}

void CrossMarketing::setDebugState(bool debug) {
    debugState_ = debug;
    serverBase_ = ServiceAddress::getBase(WebService::CrossMarketing, debugState_);
}

std::string CrossMarketing::versionAddress() const {
    return serverBase_ + "/v3/l/" + CMAddress::segment(gameId_) + "/";
}

std::string CrossMarketing::userAddress() const {
    // The uuid goes in unencoded, which is why both places that set it from outside first ask
    // CMAddress::isUsableUuid.
    return versionAddress() + uuid_ + "/";
}

std::string CrossMarketing::uuidFilePath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + kUuidFile;
}

// --- requests ------------------------------------------------------------------------------

void CrossMarketing::callHttpRequest(const std::string& url, HttpHandler handler) {
    eng::HttpRequest request(url, "crossmarketing");
    request.setTimeouts(kRequestSeconds, kRequestSeconds);
    request.setMaxBodySize(ServiceJson::kMaxBodyBytes);
    eng::HttpClient::getInstance()->send(
        request, [this, session = session_,
                  handler = std::move(handler)](const eng::HttpResponse& response) {
            // The session was copied when the request was sent: one sent in session 0 is ignored
            // once reset() has made it 1. A null handler is allowed and is what sendReport passes.
            if (session == session_ && handler) handler(response);
        });
}

void CrossMarketing::loginCrossmarketing() {
    const std::string stored = eng::FileUtils::getInstance()->getStringFromFile(uuidFilePath());
    if (!stored.empty() && CMAddress::isUsableUuid(stored)) {
        // A second login with a uuid already in use sends nothing, so access is not asked for
        // twice.
        if (uuid_.empty()) {
            uuid_ = stored;
            accessLogging();
        }
        return;
    }
    // No uuid file yet (or one that does not hold a uuid): register first.
    uuid_.clear();
    // uuid_ has to be empty by now, because onInstallAnswer ignores an answer that arrives while
    // one is set.
    installLogging();
}

void CrossMarketing::installLogging() {
    const std::string country = CMDeviceCommunicator::getCountryCode();
    const std::string deviceId = CMDeviceCommunicator::getDeviceUniqueID();
    // Without a device id there is no registration, so the uuid stays empty and no view or report
    // follows from this login.
    if (deviceId.empty()) return;
    callHttpRequest(versionAddress() + "i/" + kPlatform + "/" + CMAddress::segment(country) + "/" +
                        CMAddress::segment(deviceId),
                    [this](const eng::HttpResponse& response) { onInstallAnswer(response); });
}

void CrossMarketing::onInstallAnswer(const eng::HttpResponse& response) {
    rapidjson::Document answer;
    if (!response.isSucceed() || !ServiceJson::parse(response.getResponseDataString(), answer)) {
        return;
    }
    // If two installs were under way, the first usable answer wins; the test on uuid_ below drops
    // the later one.
    const auto uuid = ServiceJson::getString(answer, "uuid");
    // A uuid that is not plain text would change every address it goes into:
    // it counts as none, and the next start registers again.
    if (!uuid || !CMAddress::isUsableUuid(*uuid) || !uuid_.empty()) return;
    std::printf("install %s\n", uuid->c_str());
    // Set before the two calls at the end, which both return early while the uuid is empty.
    uuid_ = *uuid;
    eng::FileUtils::getInstance()->writeStringToFile(uuid_, uuidFilePath());
    accessLogging();
    // Sent after a fresh registration only; a login that finds a stored uuid goes to accessLogging
    // alone.
    referrerLogging();
}

void CrossMarketing::accessLogging() {
    if (uuid_.empty()) return;
    callHttpRequest(userAddress() + "a",
                    [this](const eng::HttpResponse& response) { onAccessAnswer(response); });
}

void CrossMarketing::onAccessAnswer(const eng::HttpResponse& response) {
    rapidjson::Document answer;
    if (!response.isSucceed() || !ServiceJson::parse(response.getResponseDataString(), answer)) {
        return;
    }
    const rapidjson::Value* pool = ServiceJson::find(answer, "badgePool");
    // Without a pool array nothing of the answer is used, not even a complete campaign beside it.
    if (pool == nullptr || !pool->IsArray()) return;
    // The old pool is replaced whole, even by an empty one, and this stands even if the campaign
    // below turns out incomplete.
    badgePool_ = readBadgePool(*pool);

    // An answer without "cp" is not an incomplete one: the campaign held so far stays and the
    // remaining keys are still read.
    if (const rapidjson::Value* cp = ServiceJson::find(answer, "cp")) {
        std::optional<CMViewData> campaign = readCampaign(*cp);
        if (!campaign) return;  // an incomplete campaign stops here: the rest keeps its values
        viewData_ = std::move(*campaign);
    }
    // Taken as sent: -1 closes the gate in checkIntervalTime for good, and 0 opens it at every
    // call unless the clock runs back. Without the key the present value stays, 111 at first.
    if (const auto interval = ServiceJson::getInt(answer, "interstitialInterval")) {
        interstitialInterval_ = *interval;
    }
    if (const rapidjson::Value* extra = ServiceJson::find(answer, "extraData")) {
        extraData_ = ServiceJson::toCompactText(*extra);
    }
}

void CrossMarketing::sendReport(const std::string& path) {
    if (uuid_.empty()) return;
    callHttpRequest(userAddress() + path, nullptr);
}

void CrossMarketing::referrerLogging() {
    const std::string referrer = CMDeviceCommunicator::getAndroidReferrer();
    if (referrer.empty()) return;
    // An install referrer commonly contains "=" and "&" itself, which would split the query if it
    // were not encoded.
    sendReport("r?referrer=" + ServiceAddress::queryValue(referrer));
}

void CrossMarketing::cpClickLogging(const std::string& type, const std::string& gameId, int rid) {
    sendReport(logPath("c", type, gameId, rid));
}

void CrossMarketing::cpExposeLogging(const std::string& type, const std::string& gameId, int rid) {
    sendReport(logPath("e", type, gameId, rid));
}

void CrossMarketing::loggingAdvertising(CMAdvertisingType type) {
    sendReport(type == CMAdvertisingType::Reward ? "ad/r" : "ad/i");
}

// --- the promotion view ----------------------------------------------------------------------

void CrossMarketing::createView(eng::Node* parent, eng::Vec2 offset) {
    // viewShown_ is set by the view once it has appeared, not here, so a view removed before that
    // does not use up the process's one showing.
    if (uuid_.empty() || viewData_.gameId.empty() || viewShown_) return;
    // A view with a picture that cannot come would never appear: building it
    // at every title would only report exposures and fetch pictures again.
    const auto* sprites = CMWebSpriteManager::getInstance();
    for (const std::string& address : viewData_.resourceUrls) {
        if (sprites->cannotShow(address)) return;
    }
    // The parent is settled before the view is made, so with no running scene nothing is built and
    // no exposure is sent.
    if (parent == nullptr) parent = eng::Director::getInstance()->getRunningScene();
    if (parent == nullptr) return;
    CMView* view = CMView::create(viewData_);
    if (view == nullptr) return;
    // The offset is added to the place the view chose for itself, so a zero offset leaves it
    // there.
    view->setPosition(view->getPosition() + offset);
    parent->addChild(view, kViewZOrder);
    view_ = view;
    cpExposeLogging(viewData_.type, viewData_.gameId, viewData_.rid);
}

void CrossMarketing::deleteView() {
    if (view_ == nullptr) return;
    CMView* view = view_;
    // Cleared before the removal, which may destroy the view: its call to forgetView then finds
    // nothing to do, and getView cannot return a view that is going.
    view_ = nullptr;
    view->removeFromParent();
}

void CrossMarketing::forgetView(const CMView* view) {
    // Compared first, so an older view that goes late does not clear the pointer to a newer one.
    if (view_ == view) view_ = nullptr;
}

// --- the interstitial gate -------------------------------------------------------------------

bool CrossMarketing::checkIntervalTime() {
    if (interstitialInterval_ == kNeverInterval) {
        return false;
    }
    // With an interval of 111 and the last pass at 1000, 1110 is refused and 1111 passes. The last
    // time starts at 0, so with a clock in epoch seconds the first call of a process passes at the
    // default interval.
    if (now() - lastIntervalTime_ < interstitialInterval_) {
        return false;
    }
    // Passing restarts the interval at once, so a caller should ask only when it is ready to show:
    // a second call straight after is refused for any positive interval.
    intervalTimeReset();
    return true;
}

void CrossMarketing::intervalTimeReset() {
    lastIntervalTime_ = now();
}

// --- badges ------------------------------------------------------------------------------------

eng::Menu* CrossMarketing::getRandomBadge(LoadedCallback loaded) {
    eng::MenuItem* item = getRandomBadgeItem(std::move(loaded));
    if (item == nullptr) return nullptr;
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(0.0f, 0.0f);
    return menu;
}

eng::MenuItem* CrossMarketing::getRandomBadgeItem(LoadedCallback loaded) {
    if (badgePool_.empty()) return nullptr;
    // The pool is known not to be empty here; otherwise the upper bound would be -1. Three badges
    // give the bounds 0 and 2.
    const int last = static_cast<int>(badgePool_.size()) - 1;
    const CMBadge& badge = badgePool_[eng::Random::getInstance()->randomInt(0, last)];
    return makeBadgeItem(badge, std::move(loaded));
}

eng::MenuItem* CrossMarketing::makeBadgeItem(const CMBadge& badge, LoadedCallback loaded) {
    auto* item = eng::MenuItem::create([this](eng::Ref* sender) {
        auto* tapped = static_cast<eng::MenuItem*>(sender);
        // The tap reads the id and store address from the item, not from the badge, because a
        // later access answer may have replaced the pool the badge was in. Badges have no request
        // id, so 0 is logged.
        cpClickLogging(kBadgeClickType, std::to_string(tapped->getTag()), 0);
        CMDeviceCommunicator::callUrl(tapped->getName());
    });
    int gameId = 0;
    // The tag is a number, so the text made in readBadgePool is turned back into one. from_chars
    // does not throw, and text that is no number would leave 0.
    std::from_chars(badge.gameId.data(), badge.gameId.data() + badge.gameId.size(), gameId);
    item->setTag(gameId);
    item->setName(badge.storeUrl);
    item->setPosition(0.0f, 0.0f);
    // The item is as large as its icon, which may still be downloading.
    CMWebSprite* icon = CMWebSprite::create(badge.iconUrl, nullptr);
    // Anchored at its lower left corner, so the icon covers the item's area from the origin
    // instead of being centred on it.
    icon->setAnchorPoint({0.0f, 0.0f});
    item->setContentSize(icon->getContentSize());
    item->addChild(icon);
    // Setting this after create is early enough even for a cached icon, whose callback waits for a
    // tick. The pointers are plain because the item owns the icon and the icon owns this function:
    // a counted reference to the item would close a circle and keep all three alive. If the icon
    // never arrives, neither does the caller's callback.
    icon->setLoadCallback([item, icon, loaded = std::move(loaded)] {
        item->setContentSize(icon->getContentSize());
        if (loaded) loaded();
    });
    return item;
}
