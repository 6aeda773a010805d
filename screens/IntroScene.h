#pragma once
// IntroScene: the loading scene, the first thing a player sees. It shows
// the splash while it starts the platform services (the game-services
// sign-in, the cross-promotion client and the privacy-consent flow, whose
// popups it hosts), warms the texture cache with the effect animations of
// a run and the audio players with their sounds, and waits until both the
// minimum time of 3.0 s has passed and the consent flow has reported. One
// second after that it sends the cross-promotion start-up requests, hands
// control back to its creator through the callback (once) and removes
// itself, splash and any leftover popup included.
//
// The first game scene of a process adds one as its child
// (GameScene::initIntro); it draws nothing itself but the splash.
//
// Timeline when the consent flow ends at T: sign-in retry at 1.0 s, the
// minimum time at 3.0 s, the hand-over at max(3.0, T) + 1.0 s.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class IntroScene : public eng::Node {
public:
    using HandOver = std::function<void()>;

    static constexpr const char* kGameId = "18";
    static constexpr const char* kSplash = "intro/Default.png";
    static constexpr const char* kCloseImage = "Crossmarketing/img_close.png";
    static constexpr const char* kCheckImage = "Crossmarketing/img_check.png";
    static constexpr const char* kNavigatorImage = "Crossmarketing/img_navigater.png";
    static constexpr float kReconnectSeconds = 1.0f;
    static constexpr float kMinimumSeconds = 3.0f;
    static constexpr float kHandOverSeconds = 1.0f;
    static constexpr const char* kReconnectKey = "reconnect";
    static constexpr const char* kImagesKey = "loding img";
    static constexpr const char* kMinimumKey = "next scene";
    static constexpr const char* kHandOverKey = "delete delay";

    // The 40 effect pictures decoded ahead of the first run, in order.
    static const std::vector<std::string>& effectImages();
    // The sounds preloaded into the id-based player, then the simple one's.
    static const std::vector<std::string>& countedSounds();
    static const std::vector<std::string>& simpleSounds();

    static IntroScene* create(HandOver callback);
    // A fresh engine scene holding one under "running_scene" (not used by the game).
    static eng::Scene* createScene(HandOver callback);
    const char* getTypeName() const override { return "IntroScene"; }

    // Next tick: the effect pictures go to the texture cache's loader thread.
    void lodingImg();
    // The sounds, at once.
    void lodingSound();
    // Arms the hand-over once the minimum time and the consent flow are both done.
    void introOut();

    bool isMinimumTimeDone() const { return minimumTimeDone_; }
    bool isConsentDone() const { return consentDone_; }
    eng::Sprite* getSplash() const { return splash_; }

protected:
    IntroScene() = default;
    using eng::Node::init;  // the plain form stays visible beside this one
    bool init(HandOver callback);

private:
    void startCrossMarketing();
    void onConsentEnded();
    void handOver();

    HandOver callback_;
    eng::Sprite* splash_ = nullptr;
    bool minimumTimeDone_ = false;
    bool consentDone_ = false;
    bool handOverArmed_ = false;
};
