/*
 * Keeps a tree of retained children and turns it into ordered drawing, cached transforms and
 * enter, exit and cleanup calls. Setters mark a node's transforms dirty; getters rebuild the
 * node-to-parent matrix on demand, and visit() rebuilds the world matrix and passes its dirtiness
 * down to the children. Adding a child to a running node enters it at once, and removing it exits
 * it before it is unlinked. Child order is repaired lazily, behind a flag set by inserts and z
 * changes. Actions, timers and listeners live in the director's services, keyed by the node's
 * address, so the destructor has to withdraw them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {

namespace {
// Order of arrival of children, shared by all nodes: equal z-orders keep it.
unsigned nextOrderOfArrival = 1;

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The key under which scheduleUpdate() runs update(dt).
const std::string kUpdateKey = "update";

// Children kept alive while a callback walks them (released first to last,
// as a vector of references would). The usual few are held without an
// allocation: scenes are entered and left a node at a time.
class ChildrenHeld {
public:
    // The constructor and begin() must choose storage by the same test: 16 children still fit
    // inline, 17 go to the heap. Slots of inline_ past count_ stay uninitialised and are not read.
    explicit ChildrenHeld(const std::vector<Node*>& children) : count_(children.size()) {
        if (count_ > kInline) {
            heap_.assign(children.begin(), children.end());
        } else {
            std::copy(children.begin(), children.end(), inline_.begin());
        }
        // Retaining comes after the copy, so the destructor releases exactly these pointers even
        // if the node's own list has changed since.
        for (Node* child : *this) child->retain();
    }
    ~ChildrenHeld() {
        for (Node* child : *this) child->release();
    }
    // A copy would release the same children a second time.
    ChildrenHeld(const ChildrenHeld&) = delete;
    ChildrenHeld& operator=(const ChildrenHeld&) = delete;

    Node* const* begin() const { return count_ > kInline ? heap_.data() : inline_.data(); }
    Node* const* end() const { return begin() + count_; }

private:
    static constexpr size_t kInline = 16;
    size_t count_;
    std::array<Node*, kInline> inline_;
    std::vector<Node*> heap_;
};

// Never destroyed: a node may outlive the program's static objects.
std::vector<Node*>& focusableNodes() {
    static auto* nodes = new std::vector<Node*>();
    return *nodes;
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Takes the node out of the shared focus list while its index is still valid; otherwise the
    // list would keep a dangling pointer.
    setFocusable(false);
    // Whatever the order of removal, nothing of this node runs after it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children;
    // The list is emptied before the first release, so code run by a child's destruction finds no
    // half-released children here.
    children.swap(children_);
    for (Node* child : children) {
        // Somebody else may still hold the child, so it must not keep a pointer to this dying
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return eng::initAndAutorelease(new Node(), &Node::init);
}

// Each focusable node remembers its slot in the shared list, so leaving needs no search. The last
// node fills the gap: with [A, B, C], removing A moves C to slot 0 and gives [C, B]. When the node
// is itself the last, the two writes change nothing and the pop removes it.
void Node::setFocusable(bool focusable) {
    // Without this test a repeated true would list the node twice, and a repeated false would
    // remove another node's entry.
    if (focusable == focusable_) return;
    focusable_ = focusable;
    std::vector<Node*>& nodes = focusableNodes();
    if (focusable) {
        focusableIndex_ = nodes.size();
        nodes.push_back(this);
        return;
    }
    Node* last = nodes.back();
    nodes[focusableIndex_] = last;
    last->focusableIndex_ = focusableIndex_;
    nodes.pop_back();
}

const std::vector<Node*>& Node::getFocusableNodes() {
    return focusableNodes();
}

bool Node::init() {
    return true;
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

// --- hierarchy -------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Reuses the z-order set on the child earlier. Null is passed on, to be turned away by the
    // next overload.
    addChild(child, child != nullptr ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child != nullptr && child->parent_ == nullptr && "child already has a parent");
    // Repeats the assert's conditions for builds where asserts are compiled out: there a bad child
    // is ignored without a message. Adding a node to itself is refused here as well.
    if (child == nullptr || child->parent_ != nullptr || child == this) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before insertion, so the child's onEnter() can already read its tag; the name overload
    // does the same.
    if (child != nullptr) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) child->name_ = name;
    addChild(child, localZOrder);
}

// Links the child completely before it is entered, so its onEnter() sees its parent, z-order and
// place among the siblings. The node-to-parent matrix stays valid under a new parent; the cached
// world matrix does not.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->worldTransformDirty_ = true;
    children_.push_back(child);
    childrenNeedSort_ = true;
    // A parent that is already running gets no later enter walk that would reach this child, so
    // both enter calls are made here.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The position is not used by detachChild(), which searches again after the callbacks, as they
    // may have shifted the list.
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, size_t /*index*/, bool cleanup) {
    // Its onExit may remove it (or more) already: keep it alive until done.
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Cleanup runs after the exit calls, so actions or timers started in onExit() are stopped too.
    // The child is still linked to its parent at this point.
    if (cleanup) child->cleanupSubtree();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // removed meanwhile by its own onExit
    children_.erase(it);
    child->parent_ = nullptr;
    child->worldTransformDirty_ = true;
    child->release();
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Works on a swapped-out list, so callbacks already see this node without children. A child that
// removes itself in onExit() is then not found in children_ and is released once, by this loop. A
// child added to this node by such a callback goes into the new list and stays.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanupSubtree();
        child->parent_ = nullptr;
        child->worldTransformDirty_ = true;
        child->release();
    }
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Sorts by z-order, then by arrival number. A new child with z 0 after siblings with z 0, 0, 5
// moves one step, ahead of the 5, and stays behind the older zeros. It is const because getters
// call it; the list and its flag are mutable.
void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    // Insertion sort: the list is nearly sorted (one child added or moved).
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* item = children_[i];
        size_t j = i;
        auto before = [](const Node* a, const Node* b) {
            return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                      : a->orderOfArrival_ < b->orderOfArrival_;
        };
        while (j > 0 && before(item, children_[j - 1])) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = item;
    }
    childrenNeedSort_ = false;
}

Node* Node::getChildByTag(int tag) const {
    // Searches the list as stored, without sorting it, so among children with the same tag the
    // match need not be the first in drawing order.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Tests a node before its children and walks the children in drawing order, so the first match in
// that order wins.
Node* Node::findDescendantByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : getChildren()) {
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) {
    if (tag_ == tag) return this;
    for (Node* child : getChildren()) {
        if (Node* found = child->findDescendantByTag(tag)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    // Gives nullptr when the topmost ancestor is not a Scene, as in a tree not yet placed in one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_ != nullptr) {
        // A reordered child goes after the others of its new z-order.
        orderOfArrival_ = nextOrderOfArrival++;
        parent_->childrenNeedSort_ = true;
    }
}

// --- geometry ----------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags are needed because a getter may rebuild the node-to-parent matrix between frames
    // and clear the first; the second still tells the next visit that the world matrix is stale.
    transformDirty_ = true;
    worldTransformDirty_ = true;
}

void Node::markContentPending() {
    contentPending_ = true;
    // The size may change with the content, and the anchor with it.
    markTransformDirty();
}

// Content is made on demand behind const getters: making it is not a change
// a caller can see, only the moment it happens.
void Node::makeContentNow() const {
    // Cleared first: makePendingContent() may ask for the content size, and with the flag still
    // set that would call back into here without end.
    contentPending_ = false;
    const_cast<Node*>(this)->makePendingContent();
}

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The anchor in points is a fraction of the size, so a new size moves the content even when
    // the position stays.
    markTransformDirty();
}

void Node::setScale(float scale) {
    // Both axes are compared, since setScaleX() and setScaleY() may have left them different.
    if (scaleX_ == scale && scaleY_ == scale) return;
    scaleX_ = scale;
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    if (scaleX_ == sx) return;
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    if (scaleY_ == sy) return;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

// Scales, then rotates about the anchor, then moves the anchor to the position. For size 100 x 50,
// anchor (0.5, 0.5), position (200, 100) and scale 2, the anchor is (50, 25) in points, so tx =
// 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
Transform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Reading the size may make pending content, which can mark the transform dirty again; the
    // flag is therefore cleared at the end and not before this call.
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // Shifting the target by the anchor puts the bottom-left corner on the position when the node
    // is unscaled and unrotated. Scale and rotation still act about the anchor.
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise on screen with y up is a negative mathematical angle.
    float cosine = 1.0f;
    float sine = 0.0f;
    if (rotation_ != 0.0f) {
        // At 90 degrees the sine is -1, so the point (1, 0) goes to (0, -1): right turns to down,
        // which is clockwise.
        float radians = -rotation_ * kDegreesToRadians;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    Transform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    // Translate so that the anchor lands on (x, y).
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// Multiplies up the parent chain instead of returning worldTransform_, which is only as recent as
// the last visit.
Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), getContentSize()));
}

// --- appearance --------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // Refreshes the cached value for this node alone; descendants get theirs at the next visit.
    displayedOpacity_ = getDisplayedOpacity();
}

uint8_t Node::getDisplayedOpacity() const {
    if (parent_ == nullptr || !parent_->cascadeOpacity_) return opacity_;
    // Integer division rounds down: 128 under a displayed 128 gives 16384 / 255 = 64.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

void Node::setColor(Color3B color) {
    color_ = color;
    displayedColor_ = getDisplayedColor();
}

Color3B Node::getDisplayedColor() const {
    if (parent_ == nullptr || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

// --- life in the running scene -------------------------------------------------------------

// Children enter and leave in drawing order, sorted here as well: a headless run
// draws no frame that would have sorted them.
void Node::onEnter() {
    // Set before the walk, so a child added to this node by a callback is entered by
    // insertChild(). The walk uses a snapshot and would miss it.
    running_ = true;
    for (Node* child : ChildrenHeld(getChildren())) {
        // Skips children that a sibling's callback has moved away, or that were removed and added
        // again and so have entered already.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : ChildrenHeld(getChildren())) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (Node* child : ChildrenHeld(getChildren())) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Cleared before the walk, so a child added by a callback during the exit is not entered into
    // a scene this node is leaving.
    running_ = false;
    wakeQuietActions();
    for (Node* child : ChildrenHeld(getChildren())) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
}

// Calls the virtual cleanup() on this node first, then goes down, skipping children that a
// cleanup() has unlinked meanwhile.
void Node::cleanupSubtree() {
    cleanup();
    for (Node* child : ChildrenHeld(getChildren())) {
        if (child->parent_ == this) child->cleanupSubtree();
    }
}

void Node::pause() {
    paused_ = true;
    wakeQuietActions();
}

void Node::wakeQuietActions() {
    if (!hasQuietActions_) return;
    // Cleared before the call, so pausing and then leaving wakes the actions once unless the flag
    // is set again.
    hasQuietActions_ = false;
    getActionManager()->wakeQuietActionsOf(this);
}
void Node::resume() {
    paused_ = false;
}

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    // Passes the action alone, without this node, unlike the calls by tag.
    getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return getActionManager()->getNumberOfRunningActionsByTag(tag, this);
}

// --- timers --------------------------------------------------------------------------------

void Node::schedule(TimerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The other schedule() overloads and scheduleOnce() end here. The node goes along as the
    // target, which lets the key be looked up per node and the destructor drop its timers.
    getScheduler()->scheduleForNode(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // Zero extra runs after the first makes it fire once: a delay of 1 becomes interval 0, repeat
    // 0, delay 1.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // Captures this without retaining it, so the timer does not keep the node alive; the
    // destructor's unscheduling is what keeps the pointer from being used later. Unscheduling the
    // key "update" by hand stops it too.
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

// --- drawing -------------------------------------------------------------------------------

const Transform& Node::worldTransformForVisit(const VisitState& state, bool& dirty) {
    // Any of three causes makes the cached matrix stale: an ancestor moved, the node was moved or
    // reparented, or its own matrix is out of date. The result also goes to the children, whose
    // world matrices depend on this one.
    dirty = state.parentTransformDirty || worldTransformDirty_ || transformDirty_;
    if (dirty) {
        // This also makes pending content before the drawing: markContentPending() dirties the
        // transform, and rebuilding it reads the size.
        worldTransform_ = state.parentTransform * getNodeToParentTransform();
        worldTransformDirty_ = false;
    }
    return worldTransform_;
}

void Node::visit(Renderer& renderer, const VisitState& state) {
    if (!visible_) {
        // Not visited now: recompute once shown, the parent may have moved meanwhile.
        if (state.parentTransformDirty) worldTransformDirty_ = true;
        return;
    }
    bool dirty = false;
    const Transform& world = worldTransformForVisit(state, dirty);
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * state.parentOpacity / 255);
    const Color3B& pc = state.parentColor;
    displayedColor_ = {static_cast<uint8_t>(color_.r * pc.r / 255),
                       static_cast<uint8_t>(color_.g * pc.g / 255),
                       static_cast<uint8_t>(color_.b * pc.b / 255)};

    if (children_.empty()) {
        draw(renderer, world);
        return;
    }
    VisitState childState;
    childState.parentTransform = world;
    // Without cascading the children get 255 and white, the neutral factors, so they show their
    // own opacity and colour.
    childState.parentOpacity = cascadeOpacity_ ? displayedOpacity_ : 255;
    childState.parentColor = cascadeColor_ ? displayedColor_ : Color3B::white();
    childState.parentTransformDirty = dirty;

    sortChildrenIfNeeded();
    size_t i = 0;
    // The loops index the live list up to this count, so children must not be added or removed
    // while the node is being visited.
    const size_t count = children_.size();
    for (; i < count && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, childState);
    // Comes between the loops so that children with negative z lie behind this node's own content
    // and the others in front.
    draw(renderer, world);
    for (; i < count; ++i) children_[i]->visit(renderer, childState);
}

// A plain node has no content of its own; subclasses that show something override this.
void Node::draw(Renderer& renderer, const Transform& worldTransform) {}

}  // namespace eng
