#pragma once
// Scheduler: keyed timers, owned by the director and ticked once per frame.
//
// A timer belongs to a target and carries a string key; scheduling a key the
// target already uses replaces that timer. Node timers (scheduleForNode) run
// only while their node is running in a scene and not paused; timers of any
// other target (a manager, a singleton) are paused and resumed by target.
// A timer that fires at most once per tick, every frame when its interval
// is 0; a first delay of 0 fires at the next tick. Timers may be added and
// removed from inside callbacks: removed timers are only marked, and swept
// after the tick, so a callback never runs after it was cancelled.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

using TimerCallback = std::function<void(float)>;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // repeat = extra runs after the first (kRepeatForever: no end); the first
    // run comes after `delay` when delay > 0, otherwise after `interval`.
    void schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    // Every `interval` seconds, forever.
    void schedule(TimerCallback callback, void* target, float interval, bool paused,
                  const std::string& key);
    // A node's timer, live while the node is running and not paused.
    void scheduleForNode(TimerCallback callback, Node* node, float interval, unsigned repeat,
                         float delay, const std::string& key);

    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // For non-node targets (nodes pause through Node::pause).
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One tick: runs the timers that are due.
    void update(float dt);

    size_t getTimerCount() const;

private:
    struct Timer {
        TimerCallback callback;
        const void* target = nullptr;
        Node* node = nullptr;  // set for node timers
        std::string key;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned timesExecuted = 0;
        bool delayPending = false;
        bool paused = false;
        bool removed = false;
    };

    // A live timer with its clamped interval and delay; the caller sets node and pause.
    static std::unique_ptr<Timer> makeTimer(TimerCallback callback, void* target, float interval,
                                            unsigned repeat, float delay, const std::string& key);
    void add(std::unique_ptr<Timer> timer);
    Timer* find(const std::string& key, const void* target) const;
    void markRemoved(Timer& timer);
    void unindex(Timer& timer);
    void advance(Timer& timer, float dt);
    void fire(Timer& timer, float dt);
    bool isLive(const Timer& timer) const;
    void settleIfIdle();
    void compact();

    // In the order they were scheduled (the order they fire in a tick).
    // Removed timers are compacted away after a tick, or outside ticks once
    // they are half the list, so cancelling n timers costs O(n) in all.
    std::vector<std::unique_ptr<Timer>> timers_;
    size_t removedCount_ = 0;
    // The live timers of each target, for lookups by key and target.
    std::unordered_map<const void*, std::vector<Timer*>> liveByTarget_;
    std::unordered_set<const void*> pausedTargets_;
    // Callbacks of removed timers wait here until no tick is running: a
    // callback may cancel its own timer while it runs.
    std::vector<TimerCallback> toRelease_;
    int tickDepth_ = 0;
};

}  // namespace eng
