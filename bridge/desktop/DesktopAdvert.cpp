/*
 * Counts down an advertisement's time and sends timeout, closing and abandonment through answer(),
 * where answered_ lets only the first one out.
 */
#include "bridge/desktop/DesktopAdvert.h"

#include <cmath>

DesktopAdvert::DesktopAdvert(Kind kind, Answer answer)
    : kind_(kind),
      answer_(std::move(answer)),
      remaining_(kind == Kind::Video ? kVideoSeconds : kInterstitialSeconds) {}

int DesktopAdvert::secondsLeft() const {
    // Rounding up shows 4.2 as 5 and keeps 1 on screen until the time is really up.
    return remaining_ <= 0.0f ? 0 : static_cast<int>(std::ceil(remaining_));
}

void DesktopAdvert::update(float dt) {
    if (answered_) {
        return;
    }
    remaining_ -= dt;
    if (remaining_ <= 0.0f) {
        answer(true);
    }
}

void DesktopAdvert::close() {
    answer(kind_ == Kind::Interstitial);
}

void DesktopAdvert::abandon() {
    answer(false);
}

void DesktopAdvert::answer(bool success) {
    if (answered_) {
        return;
    }
    // Set before the callback runs, so a callback that closes the advertisement again has no
    // effect.
    answered_ = true;
    if (answer_) {
        answer_(success);
    }
}
