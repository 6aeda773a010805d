#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithOpacity(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace eng
