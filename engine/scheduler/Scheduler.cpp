#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Frame times add up in floats: a due time within this margin counts as reached,
// so a 0.1 s timer fires on the 6th frame of 1/60 s and not the 7th.
constexpr double kTimeEpsilon = 1e-5;
// Outside ticks, removed timers are compacted once they are this many and at
// least half the list.
constexpr size_t kCompactAtLeast = 64;
}  // namespace

Scheduler::~Scheduler() = default;

void Scheduler::schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    auto timer = makeTimer(std::move(callback), target, interval, repeat, delay, key);
    timer->paused = paused || pausedTargets_.count(target) > 0;
    add(std::move(timer));
}

void Scheduler::schedule(TimerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleForNode(TimerCallback callback, Node* node, float interval, unsigned repeat,
                                float delay, const std::string& key) {
    auto timer = makeTimer(std::move(callback), node, interval, repeat, delay, key);
    timer->node = node;
    add(std::move(timer));
}

std::unique_ptr<Scheduler::Timer> Scheduler::makeTimer(TimerCallback callback, void* target,
                                                       float interval, unsigned repeat, float delay,
                                                       const std::string& key) {
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->delayPending = delay > 0.0f || interval <= 0.0f;
    return timer;
}

void Scheduler::add(std::unique_ptr<Timer> timer) {
    if (Timer* old = find(timer->key, timer->target)) markRemoved(*old);
    liveByTarget_[timer->target].push_back(timer.get());
    timers_.push_back(std::move(timer));
    settleIfIdle();
}

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    auto it = liveByTarget_.find(target);
    if (it == liveByTarget_.end()) return nullptr;
    for (Timer* timer : it->second) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::unindex(Timer& timer) {
    auto it = liveByTarget_.find(timer.target);
    if (it == liveByTarget_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &timer), list.end());
    if (list.empty()) liveByTarget_.erase(it);
}

void Scheduler::markRemoved(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    ++removedCount_;
    unindex(timer);
    if (tickDepth_ == 0) toRelease_.push_back(std::move(timer.callback));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = find(key, target)) markRemoved(*timer);
    settleIfIdle();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    pausedTargets_.erase(target);
    auto it = liveByTarget_.find(target);
    if (it != liveByTarget_.end()) {
        std::vector<Timer*> live = std::move(it->second);
        liveByTarget_.erase(it);
        for (Timer* timer : live) markRemoved(*timer);
    }
    settleIfIdle();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) markRemoved(*timer);
    pausedTargets_.clear();
    settleIfIdle();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
    auto it = liveByTarget_.find(target);
    if (it == liveByTarget_.end()) return;
    for (Timer* timer : it->second) timer->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
    auto it = liveByTarget_.find(target);
    if (it == liveByTarget_.end()) return;
    for (Timer* timer : it->second) timer->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) > 0;
}

bool Scheduler::isLive(const Timer& timer) const {
    if (timer.removed || timer.paused) return false;
    return timer.node == nullptr || timer.node->isActive();
}

void Scheduler::update(float dt) {
    ++tickDepth_;
    // Timers added by callbacks during this tick wait for the next one.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (isLive(timer)) advance(timer, dt);
    }
    --tickDepth_;
    if (tickDepth_ == 0 && removedCount_ > 0) compact();
    settleIfIdle();
}

void Scheduler::advance(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.delayPending) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        float sinceStart = static_cast<float>(timer.elapsed);
        // Time past the delay counts toward the first interval; an every-frame
        // timer measures from this run.
        timer.elapsed = timer.interval > 0.0 ? std::max(0.0, timer.elapsed - timer.delay) : 0.0;
        timer.delayPending = false;
        fire(timer, sinceStart);
        return;  // at most one run in the tick that ends the delay
    }
    if (timer.interval <= 0.0) {
        float since = static_cast<float>(timer.elapsed);
        timer.elapsed = 0.0;
        fire(timer, since);
        return;
    }
    while (!timer.removed && timer.elapsed + kTimeEpsilon >= timer.interval) {
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        fire(timer, static_cast<float>(timer.interval));
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    ++timer.timesExecuted;
    bool last = timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat;
    // A last run is cancelled first, so the callback may schedule the same key again.
    if (last) markRemoved(timer);
    // The callback may cancel or replace this very timer: it stays allocated
    // (only marked) until the tick is over.
    timer.callback(dt);
}

void Scheduler::settleIfIdle() {
    if (tickDepth_ != 0) return;
    if (removedCount_ >= kCompactAtLeast && removedCount_ * 2 >= timers_.size()) compact();
    // Destroying a callback may release objects whose destructors cancel more
    // timers; those land in a fresh list and are settled by their own call.
    while (!toRelease_.empty()) {
        std::vector<TimerCallback> releasing;
        releasing.swap(toRelease_);
        releasing.clear();
    }
}

void Scheduler::compact() {
    // Take the removed timers out first and destroy them (and their
    // callbacks) after the list is consistent again.
    std::vector<std::unique_ptr<Timer>> removed;
    auto firstRemoved = std::stable_partition(timers_.begin(), timers_.end(),
                                              [](const auto& t) { return !t->removed; });
    std::move(firstRemoved, timers_.end(), std::back_inserter(removed));
    timers_.erase(firstRemoved, timers_.end());
    removedCount_ = 0;
    removed.clear();
}

size_t Scheduler::getTimerCount() const {
    return timers_.size() - removedCount_;
}

}  // namespace eng
