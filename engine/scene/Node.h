#pragma once
// Node: the element of the scene graph.
//
// A node has a position in its parent's space, an anchor point, a content
// size, scale, rotation, visibility, opacity and colour, and an ordered list
// of children that it owns (retains). Children are drawn and hit-tested in
// z-order; equal z keeps the order in which they were added. Every node
// carries its own keyed timers and tagged actions through the director's
// scheduler and action manager; both end with the node, so a callback never
// runs after its node is destroyed, whatever the order of removal.
//
// Nodes are made by a two-phase create(): allocate, init(), autorelease.
//
//   auto* node = eng::Node::create();
//   parent->addChild(node, /*z=*/2);
//   node->runAction(eng::MoveBy::create(0.5f, {0, 100}));
//   node->scheduleOnce([node](float) { node->removeFromParent(); }, 1.0f, "vanish");

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Action;
class ActionManager;
class EventDispatcher;
class MenuItem;
class Renderer;
class Scene;
class Scheduler;
class Sprite;
class Touch;

// Timer body: receives the elapsed seconds since it last ran.
using TimerCallback = std::function<void(float)>;

// What a parent hands to its children while drawing.
struct VisitState {
    Transform parentTransform;    // parent's node-to-world transform
    uint8_t parentOpacity = 255;  // parent's displayed opacity, when it cascades
    Color3B parentColor;          // parent's displayed colour, when it cascades
    bool parentTransformDirty = false;
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // --- hierarchy -----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // cleanup = true also stops the node's actions and timers (and those of
    // its descendants). Moving a node to another parent without losing its
    // actions: retain, removeFromParentAndCleanup(false), addChild, release.
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // In drawing order (sorted by z-order, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node included).
    Node* findDescendantByName(const std::string& name);
    Node* findDescendantByTag(int tag);
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry --------------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    // Anchor in unit coordinates of the content size; (0, 0) for plain nodes,
    // (0.5, 0.5) for sprites and labels.
    virtual void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers ignore their anchor when positioned unless told otherwise.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(Size size);
    const Size& getContentSize() const {
        if (contentPending_) makeContentNow();
        return contentSize_;
    }

    virtual void setScale(float scale);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Bounding box of the content in the parent's space.
    Rect getBoundingBox() const;

    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // A touch's design-space location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- appearance --------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the cascading ancestors' (0..255).
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    // When enabled, this node's displayed opacity / colour multiplies into its children.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- keyboard and controller focus (FocusNavigator) -----------------------------------
    // The focus rests on focusable nodes and presses one with a tap at its
    // centre, as a finger would. Menu items are focusable from the start;
    // any other node that acts as a button can say so.
    void setFocusable(bool focusable);
    bool isFocusable() const { return focusable_; }
    // Every focusable node alive, in no particular order: the focus finds the
    // buttons here rather than walking the whole scene on every frame.
    static const std::vector<Node*>& getFocusableNodes();
    // The node the focus starts on when its screen comes up (otherwise the
    // first focusable node in reading order).
    void setFocusPreferred(bool preferred) { focusPreferred_ = preferred; }
    bool isFocusPreferred() const { return focusPreferred_; }

    // --- life in the running scene ---------------------------------------------------
    // onEnter/onExit run when the node joins / leaves a running scene; they
    // resume / pause the node's timers, actions and listeners.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops all actions and timers of this node (not its children).
    virtual void cleanup();
    // cleanup() of this node and of every descendant (removal with cleanup,
    // scene exit).
    void cleanupSubtree();
    // Pause / resume this node's timers, actions and listeners. A paused node
    // stays paused when it leaves and re-enters a scene, until resume().
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Running in a scene and not paused: timers, actions and listeners are live.
    bool isActive() const { return running_ && !paused_; }

    // The director's services (shorthands for Director::getInstance()->get...()).
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // --- actions (tags are integers) ------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    // --- timers (keys are strings) ----------------------------------------------------
    // Every frame.
    void schedule(TimerCallback callback, const std::string& key);
    // Every `interval` seconds (0 = every frame), forever.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // repeat = number of extra runs after the first (kRepeatForever for no end).
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Once, after `delay` seconds; a delay of 0 fires at the next tick.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame (a timer under the key "update").
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // This node as a sprite, or null: for what runs on every loop of an
    // animation, where a dynamic_cast costs more than the step.
    virtual Sprite* asSprite() { return nullptr; }
    // This node as a menu item, or null: for the focus, which measures the
    // buttons on screen every frame.
    virtual const MenuItem* asMenuItem() const { return nullptr; }

    // --- drawing --------------------------------------------------------------------------
    // Visits children with z < 0, draws itself, then the rest.
    virtual void visit(Renderer& renderer, const VisitState& state);
    // Draws this node's own content with its world transform.
    virtual void draw(Renderer& renderer, const Transform& worldTransform);

    // For the scene dump: the class name, and the image file or sprite-frame
    // name shown, when the node shows one.
    virtual const char* getTypeName() const { return "Node"; }
    virtual std::string getImageName() const { return {}; }
    virtual std::string getText() const { return {}; }

protected:
    Node();
    virtual bool init();

    // Called when the node's transform changed, for subclasses with caches.
    void markTransformDirty();
    // For nodes that make their content on demand (a label's text picture):
    // the content is out of date, and makePendingContent() runs at the next
    // look at the size or the transform, or the next drawing, whichever
    // comes first. Many changes in one frame make the content once.
    void markContentPending();
    bool isContentPending() const { return contentPending_; }
    virtual void makePendingContent() {}
    void sortChildrenIfNeeded() const;

    // Appearance passed down while visiting, for subclasses that draw.
    uint8_t displayedOpacity_ = 255;
    Color3B displayedColor_;

private:
    friend class ActionManager;

    void insertChild(Node* child, int localZOrder);
    void wakeQuietActions();
    void detachChild(Node* child, size_t index, bool cleanup);
    const Transform& worldTransformForVisit(const VisitState& state, bool& dirty);
    void makeContentNow() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSort_ = false;

    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    mutable bool contentPending_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;

    mutable Transform transform_;
    mutable bool transformDirty_ = true;
    Transform worldTransform_;  // cached while visiting
    bool worldTransformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
    // Set by the action manager while it counts time for some of this node's
    // actions without stepping them; pausing or leaving tells it to stop.
    bool hasQuietActions_ = false;
    // Set once the node has run an action: most nodes never do, and their
    // end need not look for actions to stop.
    bool hasRunActions_ = false;
    bool focusable_ = false;
    bool focusPreferred_ = false;
    size_t focusableIndex_ = 0;  // in getFocusableNodes(), while focusable
};

constexpr unsigned kRepeatForever = 0xfffffffeu;

}  // namespace eng
