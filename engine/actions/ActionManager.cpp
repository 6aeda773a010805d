#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) return;
    Entry entry;
    entry.action = action;
    entry.target = target;
    entries_.push_back(std::move(entry));
    ++liveCountByTarget_[target];
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    needsSweep_ = true;
    entry.action->cancel();
    auto it = liveCountByTarget_.find(entry.target);
    if (it != liveCountByTarget_.end() && --it->second == 0) liveCountByTarget_.erase(it);
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_) {
        if (!entry.removed && entry.action.get() == action) {
            markRemoved(entry);
            break;
        }
    }
    sweepIfIdle();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (liveCountByTarget_.count(target) == 0) return;
    for (auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            markRemoved(entry);
            break;
        }
    }
    sweepIfIdle();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (liveCountByTarget_.count(target) == 0) return;
    for (auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            markRemoved(entry);
        }
    }
    sweepIfIdle();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (liveCountByTarget_.count(target) == 0) return;
    for (auto& entry : entries_) {
        if (entry.target == target) markRemoved(entry);
    }
    sweepIfIdle();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) markRemoved(entry);
    sweepIfIdle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (liveCountByTarget_.count(target) == 0) return nullptr;
    for (const auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = liveCountByTarget_.find(target);
    return it == liveCountByTarget_.end() ? 0 : it->second;
}

size_t ActionManager::getNumberOfRunningActionsByTag(int tag, const Node* target) const {
    if (liveCountByTarget_.count(target) == 0) return 0;
    size_t count = 0;
    for (const auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) ++count;
    }
    return count;
}

void ActionManager::update(float dt) {
    ++tickDepth_;
    // Actions started during this frame take their first step next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.removed && entry.target->isActive()) stepEntry(i, dt);
    }
    --tickDepth_;
    sweepIfIdle();
}

void ActionManager::stepEntry(size_t index, float dt) {
    // entries_ may grow (and move) while the action runs: hold what we need.
    RefPtr<Action> action = entries_[index].action;
    RefPtr<Node> target = entries_[index].target;
    action->step(dt);
    Entry& entry = entries_[index];
    if (!entry.removed && action->isDone()) {
        action->stop();
        markRemoved(entry);
    }
}

void ActionManager::sweepIfIdle() {
    if (tickDepth_ == 0 && needsSweep_) sweep();
}

void ActionManager::sweep() {
    needsSweep_ = false;
    // Releasing an action may destroy objects that remove more actions:
    // take the dead entries out first, release them after.
    auto firstDead = std::stable_partition(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.removed; });
    std::vector<Entry> dead;
    dead.swap(dead_);
    std::move(firstDead, entries_.end(), std::back_inserter(dead));
    entries_.erase(firstDead, entries_.end());
    dead.clear();
    if (dead_.empty()) dead.swap(dead_);  // keep the buffer for the next sweep
}

}  // namespace eng
