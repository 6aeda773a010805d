#pragma once
// CrossMarketing: the client of the maker's cross-promotion service. One
// process-wide instance, created on first use and destroyed at exit.
//
// So far it holds the interstitial gate: the service sets the minimum time
// between interstitial advertisements (111 s until it answers; -1 means
// never), and the end of a run asks checkIntervalTime() before showing one.
// The clock is injectable so the gate can be tested at chosen times.

#include <functional>
#include <string>

class CrossMarketing {
public:
    // Seconds since the epoch.
    using Clock = std::function<long long()>;

    static constexpr int kDefaultInterstitialInterval = 111;
    static constexpr int kNeverInterval = -1;

    static CrossMarketing* getInstance();

    // Picture paths of the promotion view's close button, select button and
    // page navigator.
    virtual std::string getStrCloseBtn() const { return closeImage_; }
    virtual void setStrCloseBtn(const std::string& path) { closeImage_ = path; }
    virtual std::string getStrSelectBtn() const { return selectImage_; }
    virtual void setStrSelectBtn(const std::string& path) { selectImage_ = path; }
    virtual std::string getStrNavigater() const { return navigatorImage_; }
    virtual void setStrNavigater(const std::string& path) { navigatorImage_ = path; }

    // True when an interstitial may show now (and the interval starts again);
    // false while the interval has not passed since the last pass, or never
    // when the interval is -1.
    bool checkIntervalTime();
    void intervalTimeReset();

    int getInterstitialInterval() const { return interstitialInterval_; }
    void setInterstitialInterval(int seconds) { interstitialInterval_ = seconds; }
    long long getLastIntervalTime() const { return lastIntervalTime_; }

    // Replaces the clock (tests); an empty clock restores the system clock.
    void setClock(Clock clock);

private:
    CrossMarketing();
    virtual ~CrossMarketing() = default;
    long long now() const { return clock_(); }

    std::string closeImage_;
    std::string selectImage_;
    std::string navigatorImage_;
    int interstitialInterval_ = kDefaultInterstitialInterval;
    long long lastIntervalTime_ = 0;
    Clock clock_;
};
