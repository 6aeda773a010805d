#pragma once
// CrossMarketing: the client of the maker's cross-promotion service. One
// process-wide instance, created on first use and destroyed at exit.
//
// At start (loginCrossmarketing) it registers the installation once and
// keeps the per-install uuid the service gives in "cmfile.cm"; then, on
// every start, it asks for the current promotion: a pool of badges of other
// games, an optional campaign for the promotion view (CMView), the minimum
// time between interstitial advertisements and a free-form extra-data value.
// It reports the promotion's exposures and clicks, watched advertisements
// and the install referrer back. Every request is an HTTP GET whose answer
// arrives on the main thread; a failed one is ignored and not retried, and
// the reports that need the uuid are skipped while there is none.
//
// Addresses: V = base + "/v3/l/" + game id + "/", U = V + uuid + "/".
//   install      V + "i/android/" + country + "/" + device id
//   access       U + "a"
//   referrer     U + "r?referrer=" + referrer
//   click        U + "c/" + first letter of type + "/" + game id + "?rid=" + rid
//   exposure     U + "e/" + first letter of type + "/" + game id + "?rid=" + rid
//   advertising  U + "ad/r" (rewarded video) or U + "ad/i" (interstitial)
// Text from the device or the service is encoded as CMAddress describes.
//
// The game scene shows the view over the title (createView) and removes it
// when a run starts (deleteView); the end of a run asks the interval gate
// (checkIntervalTime) before an interstitial. Its clock is the device's
// wall clock; a headless run, whose time is the game's own, gives it the
// game's time instead (useGameClock), so the advertisements such a run
// meets do not depend on how fast the machine plays it. The clock is
// injectable so the gate can be tested at chosen times.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "crossmarketing/CMBadge.h"
#include "crossmarketing/CMViewData.h"
#include "engine/base/Types.h"

namespace eng {
class HttpResponse;
class Menu;
class MenuItem;
class Node;
}  // namespace eng
class CMView;

// The kind of a watched advertisement: a rewarded video, or (any other
// value) an interstitial.
enum class CMAdvertisingType : int { Interstitial = 0, Reward = 1 };

class CrossMarketing {
public:
    // Seconds since the epoch.
    using Clock = std::function<long long()>;
    using HttpHandler = std::function<void(const eng::HttpResponse&)>;
    using LoadedCallback = std::function<void()>;

    static constexpr int kDefaultInterstitialInterval = 111;
    static constexpr int kNeverInterval = -1;
    static constexpr const char* kUuidFile = "cmfile.cm";
    static constexpr int kViewZOrder = 100000000;            // over everything of the title
    static constexpr const char* kBadgeClickType = "bedge";  // logged as "b"
    // The pictures taken from one campaign: the view decodes them all at once.
    static constexpr size_t kMaxCampaignPictures = 16;
    // Every request, its connection included, ends within this (seconds).
    static constexpr double kRequestSeconds = 10.0;

    static CrossMarketing* getInstance();

    // Picture paths of the promotion view's close button, select button and
    // page navigator.
    virtual std::string getStrCloseBtn() const { return closeImage_; }
    virtual void setStrCloseBtn(const std::string& path) { closeImage_ = path; }
    virtual std::string getStrSelectBtn() const { return selectImage_; }
    virtual void setStrSelectBtn(const std::string& path) { selectImage_ = path; }
    virtual std::string getStrNavigater() const { return navigatorImage_; }
    virtual void setStrNavigater(const std::string& path) { navigatorImage_ = path; }

    // Chooses the server base (live, or development in the debug state) and
    // keeps this game's id and the view's three picture paths.
    void initialize(const std::string& gameId, const std::string& closeImage,
                    const std::string& selectImage, const std::string& navigatorImage);
    void setDebugState(bool debug);
    bool getDebugState() const { return debugState_; }
    const std::string& getServerBase() const { return serverBase_; }

    // The start-up requests: access with the stored uuid, or the install
    // first when there is none.
    void loginCrossmarketing();
    void installLogging();
    void accessLogging();
    void referrerLogging();
    void cpClickLogging(const std::string& type, const std::string& gameId, int rid);
    void cpExposeLogging(const std::string& type, const std::string& gameId, int rid);
    void loggingAdvertising(CMAdvertisingType type);

    // Shows the promotion view on `parent` (the running scene when null),
    // moved by `offset`, when there is a campaign, a uuid and no view has
    // appeared yet in this process; sends the exposure log.
    void createView(eng::Node* parent, eng::Vec2 offset);
    // Removes the view at once, if there is one.
    void deleteView();
    CMView* getView() const { return view_; }
    // The view calls these: when it has appeared, and when it closes or goes.
    void setViewShown(bool shown) { viewShown_ = shown; }
    bool isViewShown() const { return viewShown_; }
    void forgetView(const CMView* view);

    // True when an interstitial may show now (and the interval starts again);
    // false while the interval has not passed since the last pass, or never
    // when the interval is -1.
    bool checkIntervalTime();
    void intervalTimeReset();

    // A menu at (0, 0) holding one tappable badge of a random pool entry, or
    // null when the pool is empty; `loaded` runs once its icon is ready. A
    // tap sends the click log and opens the badge's store address.
    eng::Menu* getRandomBadge(LoadedCallback loaded);
    // The same badge item without its menu.
    eng::MenuItem* getRandomBadgeItem(LoadedCallback loaded);

    // An HTTP GET to `url` whose handler runs on the main thread when the
    // exchange ends, however it ends.
    void callHttpRequest(const std::string& url, HttpHandler handler);

    // What the install and access answers do to the client, as their
    // requests' handlers (public so the fuzzer can hand them any answer).
    void onInstallAnswer(const eng::HttpResponse& response);
    void onAccessAnswer(const eng::HttpResponse& response);

    // --- state ---------------------------------------------------------------------------
    const std::string& getGameId() const { return gameId_; }
    const std::string& getUuid() const { return uuid_; }
    const std::vector<CMBadge>& getBadgePool() const { return badgePool_; }
    const CMViewData& getViewData() const { return viewData_; }
    const std::string& getExtraData() const { return extraData_; }
    int getInterstitialInterval() const { return interstitialInterval_; }
    void setInterstitialInterval(int seconds) { interstitialInterval_ = seconds; }
    long long getLastIntervalTime() const { return lastIntervalTime_; }

    // Replaces the clock (tests); an empty clock restores the system clock.
    void setClock(Clock clock);
    // The game's time as the clock: the whole seconds since the epoch at
    // this call, plus the whole seconds of the frames the director has
    // stepped since (paused ones included: an advertisement takes the
    // device's time too).
    void useGameClock();
    // Back to the state of a new process (tests): no uuid, campaign, pool or
    // view; the default interval; the answers still under way are dropped
    // when they arrive. The game id, images, debug state and clock stay.
    void reset();

private:
    CrossMarketing();
    virtual ~CrossMarketing() = default;
    long long now() const { return clock_(); }

    std::string versionAddress() const;  // V
    std::string userAddress() const;     // U
    std::string uuidFilePath() const;
    // Sends a report to U + path when there is a uuid; its answer is ignored.
    void sendReport(const std::string& path);
    eng::MenuItem* makeBadgeItem(const CMBadge& badge, LoadedCallback loaded);

    bool debugState_ = false;
    std::string serverBase_;
    std::string gameId_;
    std::string uuid_;
    std::string closeImage_;
    std::string selectImage_;
    std::string navigatorImage_;
    std::vector<CMBadge> badgePool_;
    CMViewData viewData_;
    int interstitialInterval_ = kDefaultInterstitialInterval;
    std::string extraData_;
    long long lastIntervalTime_ = 0;
    bool viewShown_ = false;
    CMView* view_ = nullptr;  // owned by its parent; it tells us when it goes
    unsigned session_ = 0;    // bumped by reset(), so older answers are dropped
    Clock clock_;
};
