/*
 * Throws a node to random positions while an interval action runs and puts it back at the end.
 * startWithTarget records the position that stop and cancel both restore, so it has to run before
 * the first update.
 */
#include "screens/kit/Shake.h"

#include "engine/platform/Random.h"
#include "engine/scene/Node.h"

float fgRangeRand(float min, float max) {
    constexpr float kTwoToThe31 = 2147483648.0f;
    const uint32_t n = eng::Random::getInstance()->randomUint32() >> 1;  // 31 random bits
    const float r = static_cast<float>(n) / kTwoToThe31;
    // For strength 8 the range is -8 to 8, and r = 0.25 gives -8 + 16 x 0.25 = -4.
    return min + (max - min) * r;
}

Shake* Shake::actionWithDuration(float duration, float strength) {
    return actionWithDuration(duration, strength, strength);
}

Shake* Shake::actionWithDuration(float duration, float strengthX, float strengthY) {
    auto* shake = new Shake();
    if (!shake->initWithDuration(duration, strengthX, strengthY)) {
        delete shake;
        return nullptr;
    }
    shake->autorelease();
    return shake;
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return ActionInterval::initWithDuration(duration);
}

void Shake::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    initialX_ = target->getPositionX();
    initialY_ = target->getPositionY();
}

void Shake::update(float /*t*/) {
    if (!target_) return;
    const float x = fgRangeRand(-strengthX_, strengthX_);
    const float y = fgRangeRand(-strengthY_, strengthY_);
    target_->setPosition(x, y);
}

void Shake::stop() {
    // Restored before the base call, so it does not depend on what the base does with target_.
    if (target_) target_->setPosition(initialX_, initialY_);
    ActionInterval::stop();
}

void Shake::cancel() {
    // An action already cancelled leaves the node alone, so a repeated cancel cannot undo a later
    // move.
    if (target_ && !isCancelled()) target_->setPosition(initialX_, initialY_);
    ActionInterval::cancel();
}

Shake* Shake::clone() const {
    // The start position is not carried over; the copy records its own when it starts.
    return actionWithDuration(duration_, strengthX_, strengthY_);
}

Shake* Shake::reverse() const {
    return clone();
}
