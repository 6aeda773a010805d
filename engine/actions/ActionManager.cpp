#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// Outside frames, removed entries are compacted once they are this many and
// at least half the list, so removing n actions costs O(n) in all.
constexpr size_t kCompactAtLeast = 64;
// After a frame, they are compacted once they are this many or an eighth of
// the list: passing a removed entry costs a frame far less than a compaction.
constexpr size_t kCompactAfterFrameAtLeast = 32;
// An action that is not quiet is asked again this much before it may be: the
// frames' time and its own are sums of the same steps, far closer than this.
constexpr double kAskEarly = 1e-3;
}  // namespace

ActionManager::~ActionManager() {
    for (auto& entry : entries_) {
        if (!entry->removed) --entry->raw->runs_;
    }
}

void ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) return;
    // Run again while running: it restarts, and each run steps it in full.
    if (action->runs_++ > 0) {
        for (auto& running : entries_) {
            if (running->raw == action) {
                running->quiet.clock = nullptr;
                running->askAt = 0.0;
            }
        }
    }
    target->hasRunActions_ = true;
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->raw = action;
    entry->target = target;
    liveByTarget_[target].push_back(entry.get());
    entries_.push_back(std::move(entry));
    action->startWithTarget(target);
}

const std::vector<ActionManager::Entry*>* ActionManager::liveEntriesOf(const Node* target) const {
    auto it = liveByTarget_.find(target);
    return it == liveByTarget_.end() ? nullptr : &it->second;
}

void ActionManager::unindex(Entry& entry) {
    auto it = liveByTarget_.find(entry.target);
    if (it == liveByTarget_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &entry), list.end());
    // Dropping the key with its last entry leaves no stale node pointer behind as a key.
    if (list.empty()) liveByTarget_.erase(it);
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    unindex(entry);
    retire(entry);
}

void ActionManager::retire(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    entry.quiet.clock = nullptr;
    --entry.raw->runs_;
    ++removedCount_;
    entry.raw->cancel();
    toRelease_.push_back(std::move(entry.action));
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_) {
        if (!entry->removed && entry->raw == action) {
            markRemoved(*entry);
            break;
        }
    }
    settleIfIdle();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (const auto* live = liveEntriesOf(target)) {
        for (Entry* entry : *live) {
            if (entry->raw->getTag() == tag) {
                markRemoved(*entry);
                // The loop has to end here, since markRemoved() has just changed the list being
                // walked and may have erased it from the map.
                break;
            }
        }
    }
    settleIfIdle();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (const auto* live = liveEntriesOf(target)) {
        // Matches are collected first because each markRemoved() call shrinks the live list.
        std::vector<Entry*> matching;
        for (Entry* entry : *live) {
            if (entry->raw->getTag() == tag) matching.push_back(entry);
        }
        for (Entry* entry : matching) markRemoved(*entry);
    }
    settleIfIdle();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // Outside frames nothing waits for release, inside them nothing is
    // released: with no action of its own, there is nothing to do.
    if (target == nullptr || !target->hasRunActions_) return;
    auto it = liveByTarget_.find(target);
    if (it != liveByTarget_.end()) {
        std::vector<Entry*> live = std::move(it->second);
        liveByTarget_.erase(it);
        for (Entry* entry : live) retire(*entry);  // unindexed already
    }
    settleIfIdle();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) markRemoved(*entry);
    settleIfIdle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const auto* live = liveEntriesOf(target)) {
        for (const Entry* entry : *live) {
            // The list keeps start order, so the earliest started match wins.
            if (entry->raw->getTag() == tag) return entry->raw;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const auto* live = liveEntriesOf(target);
    return live == nullptr ? 0 : live->size();
}

size_t ActionManager::getNumberOfRunningActionsByTag(int tag, const Node* target) const {
    const auto* live = liveEntriesOf(target);
    if (live == nullptr) return 0;
    return static_cast<size_t>(std::count_if(
        live->begin(), live->end(), [tag](const Entry* e) { return e->raw->getTag() == tag; }));
}

void ActionManager::wakeQuietActionsOf(const Node* target) {
    if (const auto* live = liveEntriesOf(target)) {
        for (Entry* entry : *live) entry->quiet.clock = nullptr;
    }
}

void ActionManager::setSkipsQuietSteps(bool skips) {
    skipsQuietSteps_ = skips;
    if (skips) return;
    for (auto& entry : entries_) entry->quiet.clock = nullptr;
}

void ActionManager::update(float dt) {
    ++tickDepth_;
    // A quiet span holds for steps forward in time only.
    if (dt >= 0.0f) {
        time_ += dt;
    } else {
        for (auto& entry : entries_) entry->quiet.clock = nullptr;
    }
    // Actions started during this frame take their first step next frame.
    const size_t count = entries_.size();
    size_t skipped = 0;
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        // A quiet action is running on an active node (see the header).
        if (entry.quiet.clock != nullptr) {
            const double next = *entry.quiet.clock + dt;
            if (next <= entry.quiet.until) {
                *entry.quiet.clock = next;
                ++skipped;
                continue;
            }
            entry.quiet.clock = nullptr;
        }
        if (entry.removed || !entry.target->isActive()) continue;
        // The action may remove itself or its node. A removed action waits in
        // toRelease_ until the frame is over, so it outlives its step; the
        // node is held here. Stepped in this loop rather than in a call of its
        // own: this runs for every action on every frame.
        Action* action = entry.raw;
        RefPtr<Node> target = entry.target;
        action->step(dt);
        if (!entry.removed && action->isDone()) {
            action->stop();
            markRemoved(entry);
        }
        if (!entry.removed && time_ >= entry.askAt) noteQuietSpan(entry);
    }
    skippedSteps_ += skipped;
    --tickDepth_;
    if (tickDepth_ == 0 && (removedCount_ >= kCompactAfterFrameAtLeast ||
                            (removedCount_ > 0 && removedCount_ * 8 >= entries_.size()))) {
        compact();
    }
    settleIfIdle();
}

void ActionManager::noteQuietSpan(Entry& entry) {
    if (!skipsQuietSteps_ || entry.raw->runs_ != 1) return;
    QuietSpan span;
    if (!entry.raw->findQuietSpan(span)) {
        entry.askAt = time_ + span.notQuietFor - kAskEarly;
        return;
    }
    // Its own step may have paused its node.
    if (!entry.target->isActive()) return;
    entry.quiet = span;
    entry.target->hasQuietActions_ = true;
}

void ActionManager::settleIfIdle() {
    if (tickDepth_ != 0) return;
    if (removedCount_ >= kCompactAtLeast && removedCount_ * 2 >= entries_.size()) compact();
    // Releasing an action may destroy objects that remove more actions; those
    // land in a fresh list and are settled by their own call.
    while (!toRelease_.empty()) {
        std::vector<RefPtr<Action>> releasing;
        releasing.swap(toRelease_);
        releasing.clear();
        // The list's room is kept for the next removals, which come often.
        if (toRelease_.capacity() == 0) toRelease_.swap(releasing);
    }
}

void ActionManager::compact() {
    // remove_if keeps the survivors in start order. No index pointer dangles, since markRemoved()
    // unindexed these entries.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->removed; }),
                   entries_.end());
    removedCount_ = 0;
}

}  // namespace eng
