/*
 * Blends the three colour channels separately, from the colour read at the start to a fixed end
 * colour.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Works in float and clamps before the cast, so an easing that overshoots cannot wrap a byte: 200
// to 250 at t = 1.2 gives 260, stored as 255. Halfway from 10 to 21, 15.5 rounds to 16.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::fmin(255.0f, std::fmax(0.0f, std::round(value))));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->end_ = Color3B{r, g, b};
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_ == nullptr) return;
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor(
        {mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const {
    return create(duration_, end_.r, end_.g, end_.b);
}
TintTo* TintTo::reverse() const {
    return clone();
}

}  // namespace eng
