#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithOpacity(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace eng
