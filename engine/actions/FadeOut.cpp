/*
 * Fixes FadeTo's end value at 0; the fade starts from whatever opacity the node has when the
 * action starts.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
    return eng::initAndAutorelease(new FadeOut(), &FadeOut::initWithOpacity, duration, 0);
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace eng
