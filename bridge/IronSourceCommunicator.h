#pragma once
// IronSourceCommunicator: full-screen advertisements through the Java layer:
// rewarded videos (a reward when watched to the end) and interstitials. The
// outcome comes back through the four exported native callbacks
// (IronSourceNatives.cpp) on the engine's main thread. While a video shows,
// touches are blocked; while an interstitial shows, the director is paused;
// the background music is held during both. One process-wide instance,
// created on first use, holding the pending reward and closed callbacks.

#include <functional>
#include <string>

#include "bridge/AdvertEffects.h"

class IronSourceCommunicator {
public:
    using Callback = std::function<void()>;

    static IronSourceCommunicator* getInstance();

    static bool loadVideoCheck();
    static bool loadInterstitialCheck();
    // Replaces the stored reward, blocks input, holds the music, shows the video.
    static void playVideo(Callback reward);
    // Replaces the stored closed callback, holds the music, pauses the director.
    static void playInterstitial(Callback closed);

    // Outcomes. A success runs the stored callback once and clears it; a
    // failure leaves it stored. Both lift the block and the pause.
    void callVideoSuccessed();
    void callVideoFailed();
    void callInterstitialSuccessed();
    void callInterstitialFailed();

    // Replaces what showing an advertisement does to the game (tests).
    void setEffects(AdvertEffects effects) { effects_ = std::move(effects); }
    bool hasVideoReward() const { return static_cast<bool>(videoReward_); }
    bool hasInterstitialCallback() const { return static_cast<bool>(interstitialClosed_); }

    static std::string classPath();

private:
    IronSourceCommunicator();
    static void run(const std::function<void()>& effect);

    AdvertEffects effects_;
    Callback videoReward_;
    Callback interstitialClosed_;
};
