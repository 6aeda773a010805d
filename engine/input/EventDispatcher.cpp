#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
    ++listenerCountByNode_[node];
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr || priority == 0 || listener->registered_) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::markRemoved(EventListener& listener) {
    if (!listener.registered_) return;
    listener.registered_ = false;
    if (listener.node_ != nullptr) {
        auto it = listenerCountByNode_.find(listener.node_);
        if (it != listenerCountByNode_.end() && --it->second == 0) listenerCountByNode_.erase(it);
        listener.node_ = nullptr;
    }
    needsSweep_ = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) return;
    for (auto& entry : listeners_) {
        if (entry.get() == listener) markRemoved(*entry);
    }
    if (dispatchDepth_ == 0) sweep();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (listenerCountByNode_.find(node) == listenerCountByNode_.end()) return;
    for (auto& entry : listeners_) {
        if (entry->node_ == node) markRemoved(*entry);
    }
    if (dispatchDepth_ == 0) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& entry : listeners_) markRemoved(*entry);
    if (dispatchDepth_ == 0) sweep();
}

size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const auto& l) { return l->registered_; }));
}

void EventDispatcher::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    // Releasing a listener may destroy nodes its callbacks held, which remove
    // more listeners: take the dead ones out first, release them after.
    auto firstDead = std::stable_partition(listeners_.begin(), listeners_.end(),
                                           [](const auto& l) { return l->registered_; });
    std::vector<RefPtr<EventListener>> dead(std::make_move_iterator(firstDead),
                                            std::make_move_iterator(listeners_.end()));
    listeners_.erase(firstDead, listeners_.end());
    dead.clear();
}

void EventDispatcher::indexSceneGraph(Node* node, unsigned& counter) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        indexSceneGraph(children[i], counter);
    }
    if (listenerCountByNode_.count(node) > 0) sceneOrder_[node] = counter;
    ++counter;
    for (; i < children.size(); ++i) indexSceneGraph(children[i], counter);
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int type) {
    sceneOrder_.clear();
    unsigned counter = 0;
    if (Scene* scene = Director::getInstance()->getRunningScene()) indexSceneGraph(scene, counter);

    struct Ranked {
        EventListener* listener;
        int group;  // 0: fixed < 0, 1: scene graph, 2: fixed > 0
        long rank;  // ascending within the group
    };
    std::vector<Ranked> ranked;
    for (const auto& entry : listeners_) {
        EventListener* listener = entry.get();
        if (!listener->registered_ || static_cast<int>(listener->getType()) != type) continue;
        if (listener->node_ == nullptr) {
            int p = listener->fixedPriority_;
            ranked.push_back({listener, p < 0 ? 0 : 2, p});
            continue;
        }
        auto it = sceneOrder_.find(listener->node_);
        if (it == sceneOrder_.end()) continue;  // not in the running scene
        ranked.push_back({listener, 1, -static_cast<long>(it->second)});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.group != b.group ? a.group < b.group : a.rank < b.rank;
    });
    std::vector<RefPtr<EventListener>> result;
    result.reserve(ranked.size());
    for (const auto& r : ranked) result.emplace_back(r.listener);
    return result;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    if (!enabled_) return;
    if (touches_.count(id) > 0) dispatchTouchCancelled(id, touches_[id]->getLocation());
    auto* raw = new Touch(id, location);
    RefPtr<Touch> touch(raw);
    raw->release();
    touches_[id] = touch;

    ++dispatchDepth_;
    auto listeners = orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE));
    Event event(Event::Type::TOUCH);
    for (const auto& entry : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!listener->isLive() || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        bool claimed = listener->onTouchBegan(touch.get(), &event);
        if (claimed && listener->isRegistered()) {
            listener->claim(id);
            if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) sweep();
}

void EventDispatcher::deliverToClaimers(int id, Vec2 location, Phase phase) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    RefPtr<Touch> touch = found->second;
    touch->moveTo(location);
    if (phase != Phase::MOVED) touches_.erase(found);

    ++dispatchDepth_;
    auto listeners = orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE));
    Event event(Event::Type::TOUCH);
    for (const auto& entry : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!listener->hasClaimed(id)) continue;
        if (phase != Phase::MOVED) listener->unclaim(id);
        if (!listener->isLive()) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        const auto& callback = phase == Phase::MOVED   ? listener->onTouchMoved
                               : phase == Phase::ENDED ? listener->onTouchEnded
                                                       : listener->onTouchCancelled;
        if (callback) callback(touch.get(), &event);
        if (event.isStopped()) break;
    }
    if (phase != Phase::MOVED) {
        // Claimers that were not in the running scene forget the touch too.
        for (const auto& entry : listeners_) {
            if (entry->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(entry.get())->unclaim(id);
            }
        }
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) sweep();
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    if (enabled_) deliverToClaimers(id, location, Phase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    if (enabled_) deliverToClaimers(id, location, Phase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    deliverToClaimers(id, location, Phase::CANCELLED);
}

void EventDispatcher::cancelAllTouches() {
    while (!touches_.empty()) {
        auto first = touches_.begin();
        deliverToClaimers(first->first, first->second->getLocation(), Phase::CANCELLED);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatchDepth_;
    auto listeners = orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD));
    Event event(Event::Type::KEYBOARD);
    for (const auto& entry : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        if (!listener->isLive()) continue;
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        callback(key, &event);
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) sweep();
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    dispatchKey(key, true);
}
void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    dispatchKey(key, false);
}

}  // namespace eng
