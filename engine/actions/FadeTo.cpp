/*
 * Fades a node's opacity to a stored target, carried as a float and rounded to a byte at each
 * write.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return eng::initAndAutorelease(new FadeTo(), &FadeTo::initWithOpacity, duration, opacity);
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    // Kept for aim(), which passes it on as the end value.
    opacity_ = opacity;
    return initWithDuration(duration);
}

void OpacityProperty::write(Node& node, float value) {
    node.setOpacity(nearestByte(value));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, opacity_);
}
FadeTo* FadeTo::reverse() const {
    return clone();
}

}  // namespace eng
