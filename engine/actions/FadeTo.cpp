/*
 * Interpolates from the opacity read at each start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return eng::initAndAutorelease(new FadeTo(), &FadeTo::initWithOpacity, duration, opacity);
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    float value = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    // A back ease can pass t outside 0..1: from 0 to 255, t = 1.088 gives 277, which uint8_t
    // cannot hold, so the value is clamped before the cast.
    value = std::fmin(255.0f, std::fmax(0.0f, std::round(value)));
    target_->setOpacity(t == 1.0f ? end_ : static_cast<uint8_t>(value));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}
FadeTo* FadeTo::reverse() const {
    return clone();
}

}  // namespace eng
