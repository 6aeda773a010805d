/*
 * Fixes FadeTo's end value at 255; the fade starts from the node's current opacity, not from 0.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
    return eng::initAndAutorelease(new FadeIn(), &FadeIn::initWithOpacity, duration, 255);
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace eng
