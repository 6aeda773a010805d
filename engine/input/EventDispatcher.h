#pragma once
// EventDispatcher: delivers touches and keys to the registered listeners,
// owned by the director. Input is delivered while the director is paused.
//
// Scene-graph listeners are ordered by their node's place in the running
// scene and then the director's overlay (drawn over the scene), front-most
// (drawn last) first; fixed-priority listeners with a negative priority come
// before them and positive ones after, lowest first. A listener hears
// nothing while its node is not running or paused, and goes away when its
// node is destroyed.
//
// Keys, controller events and the mouse wheel are held back where touches are: while a
// modal touch listener (setModal) is live, the keyboard and controller
// listeners of the nodes behind its node hear nothing; those of its node,
// of its descendants and of nodes in front of it still do. Listeners and nodes may be added or
// removed from inside callbacks: removal only marks, and the lists are swept
// when the outermost dispatch returns.
//
// The platform loop and the tests feed input through the dispatch* entry
// points, in design coordinates (origin bottom left, y up).

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/ControllerButton.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace eng {

class Event;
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

    // While disabled (a scene transition runs) only the overlay's listeners
    // hear input.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    void dispatchControllerButton(ControllerButton button, bool pressed);
    // The left stick's direction (x right, y up, (0, 0) at rest).
    void dispatchControllerStick(Vec2 direction);
    // The mouse wheel turned by `notches` (> 0 away from the player) with the
    // pointer at `location`.
    void dispatchMouseScroll(Vec2 location, float notches);

    // The node of the front-most live modal touch listener, in the running
    // scene or the overlay; null when no modal screen is up.
    Node* getModalNode();
    // True when a modal screen lies in front of `node` (which is then deaf
    // to keys and controller events).
    bool isBehindModal(const Node* node);
    // Those of `nodes` that no modal screen lies in front of, in their order.
    std::vector<Node*> withoutNodesBehindModal(const std::vector<Node*>& nodes);

    // Touches down now (id -> touch).
    size_t getActiveTouchCount() const { return touches_.size(); }
    // Ends every touch as cancelled and forgets them (scene switch, reset).
    void cancelAllTouches();

private:
    enum class Phase { MOVED, ENDED, CANCELLED };

    // Listeners of a type that may hear input now, in delivery order (a
    // snapshot that keeps them alive); keyboard and controller listeners
    // behind a modal screen are left out (for the back key, behind one that
    // does not let it through).
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type,
                                                        bool backKey = false);
    // Numbers the nodes with listeners (or every node) in drawing order: the
    // running scene (unless input is disabled), then the overlay.
    void indexRunningNodes(bool everyNode = false);
    void indexSceneGraph(Node* node, unsigned& counter, bool everyNode);
    bool hasLiveModal() const;
    // The front-most live modal listener's node among the indexed ones;
    // with `backKey`, among those that do not let the back key through.
    const Node* frontModalNode(bool backKey = false) const;
    bool isBehind(const Node* node, const Node* modal) const;
    void deliverToClaimers(int id, Vec2 location, Phase phase);
    // Offers one key or controller event to the listeners of `type` in order,
    // until one stops it.
    void deliverInOrder(EventListener::Type type, Event& event,
                        const std::function<void(EventListener&, Event&)>& call,
                        bool backKey = false);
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
