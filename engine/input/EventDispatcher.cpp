/*
 * Keeps the registered listeners and delivers touches, keys, controller and mouse input to them in
 * order of priority. For each event it numbers the nodes of the running scene and the overlay in
 * drawing order, builds a sorted list of listeners and calls them until one stops the event.
 * Touches are claimed: a listener whose onTouchBegan returns true gets the later phases of that
 * touch. Other input is held back from nodes behind the front modal node. Callbacks may remove
 * listeners at any time, so removal only marks them and sweep() drops them once no dispatch is
 * running.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered is left as it is, so it keeps its first node and
    // priority.
    if (listener == nullptr || node == nullptr || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
    // The count lets the tree walk and removeEventListenersForTarget() tell at once whether a node
    // has listeners.
    ++listenerCountByNode_[node];
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused because it stands for scene graph order. A null node is what marks a
    // listener as fixed later on.
    if (listener == nullptr || priority == 0 || listener->registered_) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

// Marks the listener without touching listeners_, so callers can do this while looping over it. A
// node's count is erased when it reaches zero, since other methods take the mere presence of an
// entry to mean that the node has listeners.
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
    // Inside a dispatch the sweep is left to the outermost dispatch, which runs it when the depth
    // returns to 0.
    if (dispatchDepth_ == 0) sweep();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // A node without listeners costs one lookup instead of a pass over the whole list.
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
    // Marked listeners that still await a sweep are not counted.
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const auto& l) { return l->registered_; }));
}

void EventDispatcher::sweep() {
    if (!needsSweep_) return;
    // Cleared before anything is released, so a removal triggered by the release can set it again
    // and run its own sweep. The stable partition below keeps registration order, which decides
    // between listeners of equal rank.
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

// Numbers a subtree in order: children with negative z, the node itself, then the other children.
// A parent with children a (z -1), b (0) and c (2) gives a = 0, parent = 1, b = 2, c = 3; a higher
// number lies further in front. The first loop stops at the first child that is not negative, so
// the children must be sorted by z.
void EventDispatcher::indexSceneGraph(Node* node, unsigned& counter, bool everyNode) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        indexSceneGraph(children[i], counter, everyNode);
    }
    if (everyNode || listenerCountByNode_.count(node) > 0) sceneOrder_[node] = counter;
    // Advances for nodes that are not stored too, so a node gets the same number whichever way
    // everyNode is set.
    ++counter;
    for (; i < children.size(); ++i) indexSceneGraph(children[i], counter, everyNode);
}

// Rebuilds the numbering from scratch. One counter runs through the scene and then the overlay, so
// overlay nodes rank above those of the scene. With input disabled the scene gets no numbers, and
// its listeners drop out of the lookups that follow.
void EventDispatcher::indexRunningNodes(bool everyNode) {
    sceneOrder_.clear();
    unsigned counter = 0;
    Director* director = Director::getInstance();
    if (Scene* scene = director->getRunningScene(); scene && enabled_) {
        indexSceneGraph(scene, counter, everyNode);
    }
    indexSceneGraph(director->getOverlay(), counter, everyNode);
}

// Finds the modal node with the highest number; sceneOrder_ must be up to date. For the back key,
// modal listeners that let it pass are skipped, so a modal node further back may be the one that
// blocks.
const Node* EventDispatcher::frontModalNode(bool backKey) const {
    const Node* front = nullptr;
    unsigned frontOrder = 0;
    for (const auto& entry : listeners_) {
        if (entry->getType() != EventListener::Type::TOUCH_ONE_BY_ONE || !entry->isLive()) continue;
        const auto& touch = static_cast<const EventListenerTouchOneByOne&>(*entry);
        if (!touch.isModal() || (backKey && touch.isBackKeyPassingThrough())) continue;
        auto it = sceneOrder_.find(entry->node_);
        // Drops modal listeners with a fixed priority, which have no node, and those on nodes
        // outside the numbered trees.
        if (it == sceneOrder_.end()) continue;
        // The null test is needed because 0 is a valid number for the first node.
        if (front == nullptr || it->second > frontOrder) {
            front = it->first;
            frontOrder = it->second;
        }
    }
    return front;
}

// Walks up the parents before comparing numbers, because a child of the modal node with negative z
// has a lower number than the modal node and would otherwise count as behind it. A node without a
// number is not treated as behind.
bool EventDispatcher::isBehind(const Node* node, const Node* modal) const {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == modal) return false;  // the modal screen itself, or one of its own nodes
    }
    auto nodeOrder = sceneOrder_.find(node);
    auto modalOrder = sceneOrder_.find(modal);
    if (nodeOrder == sceneOrder_.end() || modalOrder == sceneOrder_.end()) return false;
    return nodeOrder->second < modalOrder->second;
}

bool EventDispatcher::hasLiveModal() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](const auto& entry) {
        return entry->getType() == EventListener::Type::TOUCH_ONE_BY_ONE && entry->isLive() &&
               static_cast<const EventListenerTouchOneByOne&>(*entry).isModal();
    });
}

Node* EventDispatcher::getModalNode() {
    if (!hasLiveModal()) return nullptr;  // no walk of the tree for the common case
    // Numbering only nodes with listeners is enough here, since a modal node has one.
    indexRunningNodes();
    return const_cast<Node*>(frontModalNode());
}

bool EventDispatcher::isBehindModal(const Node* node) {
    if (node == nullptr || !hasLiveModal()) return false;
    // The node may have no listener of its own: number every node.
    indexRunningNodes(/*everyNode=*/true);
    const Node* modal = frontModalNode();
    return modal != nullptr && isBehind(node, modal);
}

std::vector<Node*> EventDispatcher::withoutNodesBehindModal(const std::vector<Node*>& nodes) {
    // Numbers the tree once for the whole list, where isBehindModal() would do it for each node.
    // The order of the input is kept.
    if (!hasLiveModal()) return nodes;
    indexRunningNodes(/*everyNode=*/true);
    const Node* modal = frontModalNode();
    std::vector<Node*> kept;
    for (Node* node : nodes) {
        if (modal == nullptr || !isBehind(node, modal)) kept.push_back(node);
    }
    return kept;
}

// Builds the call order for one event: negative fixed priorities, then scene graph listeners from
// front to back, then positive fixed priorities. The result holds references, so a listener
// removed by a callback stays alive until the dispatch is done with it.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type,
                                                                     bool backKey) {
    indexRunningNodes();
    // Touches are not filtered by the modal node; for them swallowing decides who else hears the
    // touch.
    const bool blockable = type != EventListener::Type::TOUCH_ONE_BY_ONE;
    const Node* modal = blockable ? frontModalNode(backKey) : nullptr;

    struct Ranked {
        EventListener* listener;
        int group;  // 0: fixed < 0, 1: scene graph, 2: fixed > 0
        long rank;  // ascending within the group
    };
    std::vector<Ranked> ranked;
    for (const auto& entry : listeners_) {
        EventListener* listener = entry.get();
        if (!listener->registered_ || listener->getType() != type) continue;
        if (listener->node_ == nullptr) {
            if (!enabled_) continue;  // a fade: only the overlay hears
            int p = listener->fixedPriority_;
            ranked.push_back({listener, p < 0 ? 0 : 2, p});
            continue;
        }
        auto it = sceneOrder_.find(listener->node_);
        if (it == sceneOrder_.end()) continue;  // not in the running scene or the overlay
        if (modal != nullptr && isBehind(listener->node_, modal)) continue;
        // Negated so that the front node sorts first. Fixed -5, nodes numbered 7 and 3, and fixed
        // 2 become (0, -5), (1, -7), (1, -3) and (2, 2), and are called in that order.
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
    // A touch that begins again without having ended is cancelled at its last location first, so
    // old claims do not carry over to the new one.
    if (touches_.count(id) > 0) dispatchTouchCancelled(id, touches_[id]->getLocation());
    auto* raw = new Touch(id, location);
    RefPtr<Touch> touch(raw);
    // The RefPtr holds its own reference, so the one that came with new is given up.
    raw->release();
    touches_[id] = touch;

    ++dispatchDepth_;
    auto listeners = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    Event event(Event::Type::TOUCH);
    for (const auto& entry : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        // Checked again for each call, since an earlier callback may have removed or disabled this
        // listener.
        if (!listener->isLive() || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        bool claimed = listener->onTouchBegan(touch.get(), &event);
        // A listener that removed itself in its callback claims nothing, and the touch goes on to
        // the next one. Without swallowing, several listeners can claim the same touch.
        if (claimed && listener->isRegistered()) {
            listener->claim(id);
            if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) sweep();
}

// Common path for the later phases of a touch, which reach only the listeners that claimed it. An
// unknown id is ignored.
void EventDispatcher::deliverToClaimers(int id, Vec2 location, Phase phase) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    RefPtr<Touch> touch = found->second;
    touch->moveTo(location);
    // Forgotten before any callback runs, so code called from here no longer finds the touch among
    // those in progress, and cancelAllTouches() gets closer to its end with each call.
    if (phase != Phase::MOVED) touches_.erase(found);

    ++dispatchDepth_;
    auto listeners = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    Event event(Event::Type::TOUCH);
    for (const auto& entry : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!listener->hasClaimed(id)) continue;
        // The claim goes before the live check, so a listener that is not live now does not keep a
        // claim on a finished touch.
        if (phase != Phase::MOVED) listener->unclaim(id);
        if (!listener->isLive()) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        const auto& callback = phase == Phase::MOVED   ? listener->onTouchMoved
                               : phase == Phase::ENDED ? listener->onTouchEnded
                                                       : listener->onTouchCancelled;
        if (callback) callback(touch.get(), &event);
        // Claimers further down are not called after a stop, but the loop below still clears their
        // claims when the touch is over.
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
    deliverToClaimers(id, location, Phase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    deliverToClaimers(id, location, Phase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    deliverToClaimers(id, location, Phase::CANCELLED);
}

void EventDispatcher::cancelAllTouches() {
    // Starts from the first entry each time instead of iterating, because each delivery erases its
    // touch and callbacks may change the map.
    while (!touches_.empty()) {
        auto first = touches_.begin();
        deliverToClaimers(first->first, first->second->getLocation(), Phase::CANCELLED);
    }
}

// Common path for keys, controller and mouse. The list, including the choice of modal node, is
// fixed before the first callback, so a modal screen opened by one listener does not hold this
// same event back from the rest.
void EventDispatcher::deliverInOrder(EventListener::Type type, Event& event,
                                     const std::function<void(EventListener&, Event&)>& call,
                                     bool backKey) {
    ++dispatchDepth_;
    for (const auto& entry : orderedListeners(type, backKey)) {
        if (!entry->isLive()) continue;
        event.setCurrentTarget(entry->getAssociatedNode());
        call(*entry, event);
        if (event.isStopped()) break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) sweep();
}

// The back key is flagged so that modal screens which let it pass do not block it; the release is
// treated in the same way.
void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    Event event(Event::Type::KEYBOARD);
    deliverInOrder(
        EventListener::Type::KEYBOARD, event,
        [key](EventListener& l, Event& e) {
            auto& listener = static_cast<EventListenerKeyboard&>(l);
            if (listener.onKeyPressed) listener.onKeyPressed(key, &e);
        },
        key == KeyCode::BACK);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    Event event(Event::Type::KEYBOARD);
    deliverInOrder(
        EventListener::Type::KEYBOARD, event,
        [key](EventListener& l, Event& e) {
            auto& listener = static_cast<EventListenerKeyboard&>(l);
            if (listener.onKeyReleased) listener.onKeyReleased(key, &e);
        },
        key == KeyCode::BACK);
}

void EventDispatcher::dispatchControllerButton(ControllerButton button, bool pressed) {
    Event event(Event::Type::CONTROLLER);
    deliverInOrder(
        EventListener::Type::CONTROLLER, event, [button, pressed](EventListener& l, Event& e) {
            auto& listener = static_cast<EventListenerController&>(l);
            // A listener without the matching callback is passed over, and the event goes on to
            // the next one.
            const auto& callback = pressed ? listener.onButtonPressed : listener.onButtonReleased;
            if (callback) callback(button, &e);
        });
}

void EventDispatcher::dispatchControllerStick(Vec2 direction) {
    Event event(Event::Type::CONTROLLER);
    deliverInOrder(EventListener::Type::CONTROLLER, event, [direction](EventListener& l, Event& e) {
        auto& listener = static_cast<EventListenerController&>(l);
        if (listener.onStickMoved) listener.onStickMoved(direction, &e);
    });
}

// The location plays no part in choosing listeners: they are called from front to back until one
// stops the event, so a listener that cares where the pointer is must test it itself.
void EventDispatcher::dispatchMouseScroll(Vec2 location, float notches) {
    Event event(Event::Type::MOUSE);
    deliverInOrder(EventListener::Type::MOUSE, event,
                   [location, notches](EventListener& l, Event& e) {
                       auto& listener = static_cast<EventListenerMouse&>(l);
                       if (listener.onMouseScroll) listener.onMouseScroll(location, notches, &e);
                   });
}

}  // namespace eng
