#include "crossmarketing/CrossMarketing.h"

#include <chrono>

namespace {

long long systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

CrossMarketing::CrossMarketing() : clock_(systemSeconds) {}

CrossMarketing* CrossMarketing::getInstance() {
    static CrossMarketing instance;
    return &instance;
}

void CrossMarketing::setClock(Clock clock) {
    clock_ = clock ? std::move(clock) : systemSeconds;
}

bool CrossMarketing::checkIntervalTime() {
    if (interstitialInterval_ == kNeverInterval) {
        return false;
    }
    if (now() - lastIntervalTime_ < interstitialInterval_) {
        return false;
    }
    intervalTimeReset();
    return true;
}

void CrossMarketing::intervalTimeReset() {
    lastIntervalTime_ = now();
}
