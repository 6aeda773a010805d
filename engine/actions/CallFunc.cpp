/*
 * Wraps a function as an instant action; update() calls it whatever the progress value.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float t) {
    // Calling an empty std::function would throw, so it is skipped.
    if (function_) function_();
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}

}  // namespace eng
