/*
 * Creates and copies touch listeners and keeps the list of touch ids each one has claimed, which
 * the dispatcher fills and clears as touches begin and end.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    // The claims and the enabled state are not copied, so the copy starts enabled and follows no
    // touch.
    auto* copy = create();
    copy->swallowTouches_ = swallowTouches_;
    copy->modal_ = modal_;
    copy->backKeyPassesThrough_ = backKeyPassesThrough_;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Each id is held at most once.
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    // An id that was not claimed changes nothing, so the dispatcher can call this on every touch
    // listener.
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

}  // namespace eng
