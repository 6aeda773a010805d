#pragma once
// EventDispatcher: delivers touches and keys to the registered listeners,
// owned by the director. Input is delivered while the director is paused.
//
// Scene-graph listeners are ordered by their node's place in the running
// scene, front-most (drawn last) first; fixed-priority listeners with a
// negative priority come before them and positive ones after, lowest first.
// A listener hears nothing while its node is not running or paused, and goes
// away when its node is destroyed. Listeners and nodes may be added or
// removed from inside callbacks: removal only marks, and the lists are swept
// when the outermost dispatch returns.
//
// The platform loop and the tests feed input through the dispatch* entry
// points, in design coordinates (origin bottom left, y up).

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

namespace eng {

class EventListener;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority != 0: < 0 before every scene-graph listener, > 0 after them.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const;

    // While disabled (a scene transition runs) no input is delivered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    // Touches down now (id -> touch).
    size_t getActiveTouchCount() const { return touches_.size(); }
    // Ends every touch as cancelled and forgets them (scene switch, reset).
    void cancelAllTouches();

private:
    enum class Phase { MOVED, ENDED, CANCELLED };

    // Live listeners of a type, in delivery order (a snapshot that keeps them alive).
    std::vector<RefPtr<EventListener>> orderedListeners(int type);
    void indexSceneGraph(Node* node, unsigned& counter);
    void deliverToClaimers(int id, Vec2 location, Phase phase);
    void dispatchKey(KeyCode key, bool pressed);
    void markRemoved(EventListener& listener);
    void sweep();

    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    // Drawing order index of each node that has listeners, rebuilt per dispatch.
    std::unordered_map<const Node*, unsigned> sceneOrder_;
    std::unordered_map<const Node*, unsigned> listenerCountByNode_;
    int dispatchDepth_ = 0;
    bool needsSweep_ = false;
    bool enabled_ = true;
};

}  // namespace eng
