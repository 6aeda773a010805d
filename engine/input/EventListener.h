#pragma once
// EventListener: the base of the touch, keyboard, controller and mouse listeners. The event
// dispatcher retains a listener while it is registered. A listener added
// with scene-graph priority goes with its node: it hears nothing while the
// node is not running or paused, and it is removed when the node is destroyed.

#include "engine/base/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CONTROLLER, MOUSE };

    Type getType() const { return type_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node whose place in the scene sets the listener's priority (null for
    // fixed-priority listeners).
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

    // Registered, enabled, and (for scene-graph listeners) its node running and not paused.
    bool isLive() const;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
};

}  // namespace eng
