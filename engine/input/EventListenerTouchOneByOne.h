#pragma once
// EventListenerTouchOneByOne: hears touches one at a time. onTouchBegan
// returns true to claim the touch: then that touch's moves, end or
// cancellation come to this listener. A claiming listener that swallows
// touches hides the touch's beginning from the listeners below it.
//
//   auto* listener = EventListenerTouchOneByOne::create();
//   listener->setSwallowTouches(true);
//   listener->onTouchBegan = [this](Touch* t, Event*) { return hit(t->getLocation()); };
//   getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace eng {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    // For the listener of a modal screen, one that claims and swallows every
    // touch that begins: while it is live, the nodes behind its node hear no
    // keys or controller buttons either, and the keyboard focus stays on its
    // node's buttons. Input is blocked exactly where touches are.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }
    // A modal sub-panel of a screen whose back key belongs to the screen
    // below it (the pause screen's credits, a tutorial over the run): the
    // back key still reaches the listeners behind, every other key waits.
    void setBackKeyPassesThrough(bool passes) { backKeyPassesThrough_ = passes; }
    bool isBackKeyPassingThrough() const { return backKeyPassesThrough_; }

    // A copy with the same callbacks and swallowing, not registered.
    EventListenerTouchOneByOne* clone() const;

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    // Touches (by id) this listener claimed and still follows.
    bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    void claim(int touchId);
    void unclaim(int touchId);

    bool swallowTouches_ = false;
    bool modal_ = false;
    bool backKeyPassesThrough_ = false;
    std::vector<int> claimed_;
};

}  // namespace eng
