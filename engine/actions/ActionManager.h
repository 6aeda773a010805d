#pragma once
// ActionManager: runs the actions of every node, owned by the director and
// stepped once per frame (not while the director is paused).
//
// It retains each running action until the action ends or is removed. A
// node's actions step only while the node is running and not paused, and
// the node is kept alive for the duration of its actions' step, so an
// action that removes its own node (RemoveSelf, a callback) finishes its
// frame safely. Removed actions are only marked during the frame and
// released after it.
//
// An action that says its next steps would only count time (a pause in a
// sequence, a frame of an animation still showing; Action::findQuietSpan)
// is not stepped until then: the manager adds the frame's time to its
// clock, the very addition the step makes, so every change, callback and
// end comes on the same frame as when stepped. An action object runs in
// one place at a time (one node, not also inside another running action).
// Such an action's node is active: pausing the node or taking it out of
// the scene has the action stepped in full again (a full step is always
// right; the skip only saves it). An action that is not quiet is asked
// again once enough of its time has passed for it to be.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target (startWithTarget runs at once).
    void addAction(Action* action, Node* target);

    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(int tag, const Node* target) const;

    void update(float dt);

    // The target paused or left the scene: its quiet actions are stepped in
    // full from now on, until they are quiet again (Node calls this).
    void wakeQuietActionsOf(const Node* target);

    // On by default; off, every action is stepped on every frame (the
    // tests compare both).
    void setSkipsQuietSteps(bool skips);
    // Steps left out so far.
    size_t getSkippedSteps() const { return skippedSteps_; }

private:
    struct Entry {
        RefPtr<Action> action;  // null once removed (moved to the release list)
        QuietSpan quiet;        // quiet.clock is null unless the next steps are quiet
        double askAt = 0.0;     // of time_: no quiet span before
        Action* raw = nullptr;
        Node* target = nullptr;
        bool removed = false;
    };

    void noteQuietSpan(Entry& entry);

    void markRemoved(Entry& entry);
    void retire(Entry& entry);  // markRemoved for an entry no longer in liveByTarget_
    const std::vector<Entry*>* liveEntriesOf(const Node* target) const;
    void unindex(Entry& entry);
    void settleIfIdle();
    void compact();

    // In the order the actions were started; entries keep their address, so
    // the per-target index can point at them. Removed entries are compacted
    // away after a frame once they are 32 or an eighth of the list, or
    // outside frames once they are half of it.
    std::vector<std::unique_ptr<Entry>> entries_;
    size_t removedCount_ = 0;
    std::unordered_map<const Node*, std::vector<Entry*>> liveByTarget_;
    // Removed actions wait here until no frame is running, then are released.
    std::vector<RefPtr<Action>> toRelease_;
    int tickDepth_ = 0;
    double time_ = 0.0;  // the frames' time so far (forward frames only)
    bool skipsQuietSteps_ = true;
    size_t skippedSteps_ = 0;
};

}  // namespace eng
