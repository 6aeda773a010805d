/*
 * Shows advertisements and restores the game once their outcome is known. A play call stores its
 * callback, applies the effects that quiet the game and then asks the Java side to show the
 * advertisement. The matching success or failure call later reverses those effects, and a success
 * first runs the stored callback. All of this passes through the single instance, so one callback
 * of each kind can be pending at a time.
 */
#include "bridge/IronSourceCommunicator.h"

#include <utility>

#include "bridge/Communicator.h"
#include "bridge/JavaSide.h"

IronSourceCommunicator::IronSourceCommunicator() : effects_(AdvertEffects::directorDefaults()) {}

IronSourceCommunicator* IronSourceCommunicator::getInstance() {
    static IronSourceCommunicator instance;
    return &instance;
}

std::string IronSourceCommunicator::classPath() {
    return Communicator::classPathOf("IronSourceCommunicator");
}

// An unset effect is skipped, since calling an empty std::function throws std::bad_function_call.
void IronSourceCommunicator::run(const std::function<void()>& effect) {
    if (effect) {
        effect();
    }
}

bool IronSourceCommunicator::loadVideoCheck() {
    // The false fallback means that a missing or throwing Java method reads as no video ready.
    return JavaSide::callBool(classPath(), "loadVideoCheck", "()Z", false);
}

bool IronSourceCommunicator::loadInterstitialCheck() {
    return JavaSide::callBool(classPath(), "loadInterstitialCheck", "()Z", false);
}

void IronSourceCommunicator::playVideo(Callback reward) {
    IronSourceCommunicator* self = getInstance();
    // The reward and the effects are in place before the Java call, so an outcome finds them
    // however soon it comes.
    self->videoReward_ = std::move(reward);
    run(self->effects_.blockInput);
    run(self->effects_.pauseMusic);
    JavaSide::callVoid(classPath(), "playVideo", "()V");
}

void IronSourceCommunicator::playInterstitial(Callback closed) {
    IronSourceCommunicator* self = getInstance();
    self->interstitialClosed_ = std::move(closed);
    run(self->effects_.pauseMusic);
    run(self->effects_.pauseGame);
    JavaSide::callVoid(classPath(), "playInterstitial", "()V");
}

void IronSourceCommunicator::callVideoSuccessed() {
    // Cleared before it runs, so a reward that starts another video keeps it.
    if (Callback reward = std::exchange(videoReward_, nullptr)) {
        reward();
    }
    run(effects_.unblockInput);
    run(effects_.resumeMusic);
}

void IronSourceCommunicator::callVideoFailed() {
    run(effects_.unblockInput);
    run(effects_.resumeMusic);
}

void IronSourceCommunicator::callInterstitialSuccessed() {
    // The exchange empties the member, so a repeated success runs no callback but still resumes
    // music and game.
    if (Callback closed = std::exchange(interstitialClosed_, nullptr)) {
        closed();
    }
    run(effects_.resumeMusic);
    run(effects_.resumeGame);
}

void IronSourceCommunicator::callInterstitialFailed() {
    run(effects_.resumeMusic);
    run(effects_.resumeGame);
}
