#pragma once
// Event: what the dispatcher passes with each touch, key or controller callback. A
// listener may stop its propagation to the listeners below it.

namespace eng {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CONTROLLER, MOUSE };

    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace eng
