#pragma once
// Action: something a node does over time (or at once), run by the director's
// action manager on its target node.
//
// The manager calls startWithTarget() when the action is run, then step(dt)
// once per frame while the node is running and not paused, until isDone();
// then stop(). An action carries an integer tag so that it can be found and
// stopped. Actions are reference counted: the manager retains running ones,
// and composite actions retain their parts.

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Frames in which stepping an action would only count time: every step(dt)
// with dt >= 0 that brings *clock to at most `until` changes nothing but
// adding dt to *clock (no property, frame, callback or end), so the action
// manager may make that addition in place of the step. When there is no
// such span, `notQuietFor` may say how much of the action's time must pass
// before there can be one (asking sooner finds none; asking later only
// costs skips).
struct QuietSpan {
    double* clock = nullptr;
    double until = 0.0;
    double notQuietFor = 0.0;
};

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Shows the state at progress t (0 = start, 1 = end).
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }
    // Asked right after a step: whether the steps that follow are quiet, and
    // how far. It holds while only the action's own steps change it.
    virtual bool findQuietSpan(QuietSpan& span) { return false; }

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Called by the action manager when the action is removed before its end
    // (stopped, or its node cleaned up): composite actions stop feeding their
    // parts, so nothing more runs in the frame it was removed in.
    virtual void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    bool cancelled_ = false;

private:
    friend class ActionManager;

    int tag_ = kInvalidTag;
    unsigned runs_ = 0;  // the action manager's entries that run it
};

}  // namespace eng
