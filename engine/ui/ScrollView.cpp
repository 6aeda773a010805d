/*
 * Scrolls by moving one child node, the container, inside the view's rectangle. Finger drags, the
 * wheel, keys, the stick and the jump calls end in setContentOffset, which clamps the position,
 * applies it and reports a change to the scroll callback. No separate offset is stored: the
 * container's position is the scroll state. Input arrives through dispatcher listeners tied to
 * this node; those for touch and wheel come with initWithViewSize, those for keys and controller
 * only with setKeyScrollEnabled. The offset and inner size calls use container_ unchecked, so they
 * need initWithViewSize to have run.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingRectangleNode.h"

namespace eng {

namespace {
// Raised in the constructor and lowered in the destructor, so a view counts from before its init
// until it is destroyed, on screen or not.
size_t liveScrollViews = 0;
}  // namespace

ScrollView::ScrollView() {
    ++liveScrollViews;
}

ScrollView::~ScrollView() {
    --liveScrollViews;
}

size_t ScrollView::getLiveCount() {
    return liveScrollViews;
}

ScrollView* ScrollView::create() {
    return create(Size());
}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return eng::initAndAutorelease(new ScrollView(), &ScrollView::initWithViewSize, viewSize,
                                   container);
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Node::init()) return false;
    Node::setContentSize(viewSize);
    setContainer(container != nullptr ? container : Node::create());
    // This sizes the container directly, which does not clamp the offset again; jumpToTop below
    // does that.
    if (container == nullptr) container_->setContentSize(viewSize);
    installTouchListener();
    installWheelListener();
    jumpToTop();
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == container_) return;
    // The old container goes with everything in it; its children are not carried over to the new
    // one.
    if (container_ != nullptr) Node::removeChild(container_, true);
    container_ = container;
    container_->setAnchorPoint(Vec2(0.0f, 0.0f));
    container_->setIgnoreAnchorPointForPosition(false);
    Node::addChild(container_, 0);  // the two-argument form, which no overload here redirects
    // Brings the position the new container came with into the range its size allows.
    setContentOffset(container_->getPosition());
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // The range depends on the view's size, so the offset is clamped again. There is no container
    // yet if this runs before setContainer.
    if (container_ != nullptr) setContentOffset(container_->getPosition());
}

void ScrollView::setInnerContainerSize(Size size) {
    container_->setContentSize(size);
    // The scroll position is not kept across a resize: content that grows while it is being read
    // returns to its top.
    jumpToTop();
}

Size ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

// A container smaller than the view rests at its top-left corner.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = getContentSize();
    const Size inner = container_->getContentSize();
    // Unlike x, y may be positive: a view 1000 high with content 400 high gives 600, which lifts
    // the content to the top edge.
    return {std::min(0.0f, view.width - inner.width), view.height - inner.height};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    (void)animated;  // offsets apply at once
    const Vec2 low = minContainerOffset();
    // Content taller than the view has the range low.y to 0; for shorter content both bounds
    // become low.y, which pins it to the top. With a view 1000 high, content of 3000 may move from
    // -2000 to 0, and content of 400 stays at 600. The low bound never exceeds the high one, as
    // std::clamp requires.
    const float maxY = std::max(0.0f, low.y);
    const Vec2 clamped(std::clamp(offset.x, low.x, 0.0f),
                       std::clamp(offset.y, std::min(low.y, maxY), maxY));
    // A scroll against either end changes nothing, so the callback does not run.
    if (clamped == container_->getPosition()) return;
    container_->setPosition(clamped);
    notifyScrolled();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::jumpToPercentVertical(float percent) {
    const float minY = minContainerOffset().y;
    const float p = std::clamp(percent, 0.0f, 100.0f);
    // The top is the lowest offset, so the percentage counts up from minY: with minY = -2000, 0 %
    // gives -2000, 25 % gives -1500 and 100 % gives 0. For content shorter than the view, the
    // clamp puts every result back at the top.
    setContentOffset({getContentOffset().x, minY - minY * p / 100.0f});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float minX = minContainerOffset().x;
    const float p = std::clamp(percent, 0.0f, 100.0f);
    setContentOffset({minX * p / 100.0f, getContentOffset().y});
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.0f);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.0f);
}

// The four overloads send children to the container so that they move with the offset;
// setContainer calls Node::addChild by name to get past them.
void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

void ScrollView::visit(Renderer& renderer, const VisitState& state) {
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        Node::visit(renderer, state);
        return;
    }
    const Size view = getContentSize();
    // The clip must be in place before the children draw and be popped after them, or it would
    // also cut what is drawn next.
    renderer.pushClipRect(ClippingRectangleNode::worldClipRect(
        *this, Rect(0.0f, 0.0f, view.width, view.height), state.parentTransform));
    Node::visit(renderer, state);
    renderer.popClipRect();
}

void ScrollView::installTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    listener_ = listener;
}

// The front-most view under the pointer takes the wheel.
void ScrollView::installWheelListener() {
    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [this](Vec2 at, float notches, Event* event) {
        if (!touchEnabled_ || !isShownOnScreen()) return;
        const Size view = getContentSize();
        if (!Rect(0.0f, 0.0f, view.width, view.height).containsPoint(convertToNodeSpace(at))) {
            return;
        }
        // A positive notch count moves towards the top: one notch lowers the offset by 120. The
        // event is stopped even when the content is already at its end, so the wheel does not pass
        // on to a view behind.
        scrollDown(-notches * kWheelStep);
        event->stopPropagation();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel,
                                                                                          this);
}

void ScrollView::setKeyScrollEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (keyListener_ == nullptr) return;
        dispatcher->removeEventListener(keyListener_);
        dispatcher->removeEventListener(padListener_);
        keyListener_ = padListener_ = nullptr;
        // If the stick is held at this moment, no later stick event would reach this view to end
        // the scrolling.
        unschedule("stick scroll");
        return;
    }
    // Both listeners are set and cleared together, so keyListener_ alone tells whether they exist;
    // a second enable must not add another pair.
    if (keyListener_ != nullptr) return;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event* event) { onScrollKey(key, event); };
    auto* pad = EventListenerController::create();
    pad->onButtonPressed = [this](ControllerButton button, Event* event) {
        // The d-pad shares the arrow keys' path; its left and right are not handled and stay free
        // for moving the focus.
        if (button == ControllerButton::DPAD_UP) onScrollKey(KeyCode::UP_ARROW, event);
        if (button == ControllerButton::DPAD_DOWN) onScrollKey(KeyCode::DOWN_ARROW, event);
    };
    // The stick is left to the others too: its sideways push moves the focus.
    pad->onStickMoved = [this](Vec2 direction, Event*) { onStick(direction); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    dispatcher->addEventListenerWithSceneGraphPriority(pad, this);
    keyListener_ = keys;
    padListener_ = pad;
}

void ScrollView::onScrollKey(KeyCode key, Event* event) {
    if (!isShownOnScreen()) return;
    // A page leaves one line of overlap: 1965 in a view 2005 high. In a very low view it is still
    // a full line, so PageUp and PageDown keep moving.
    const float page = std::max(kLineStep, getContentSize().height - kLineStep);
    switch (key) {
        case KeyCode::UP_ARROW:
            scrollDown(-kLineStep);
            break;
        case KeyCode::DOWN_ARROW:
            scrollDown(kLineStep);
            break;
        case KeyCode::PAGE_UP:
            scrollDown(-page);
            break;
        case KeyCode::PAGE_DOWN:
            scrollDown(page);
            break;
        case KeyCode::HOME:
            jumpToTop();
            break;
        case KeyCode::END:
            jumpToBottom();
            break;
        default:
            return;  // not a scrolling key: left to the others
    }
    // A handled key stops here, even at the end of the content, so it does not also move the
    // focus.
    event->stopPropagation();
}

// Held up or down, the stick scrolls every frame by its tilt.
void ScrollView::onStick(Vec2 direction) {
    // Only a push more vertical than sideways scrolls; an exact diagonal counts as sideways and
    // gives 0.
    stickY_ = std::fabs(direction.y) > std::fabs(direction.x) ? direction.y : 0.0f;
    if (stickY_ == 0.0f) {
        unschedule("stick scroll");
        return;
    }
    schedule(
        [this](float dt) {
            // stickY_ is read afresh each frame, so the speed follows the latest tilt. Half tilt
            // gives 600 points a second, about 10 in a frame of 1/60 s; up is positive, hence the
            // minus.
            if (isShownOnScreen()) scrollDown(-stickY_ * kStickSpeed * dt);
        },
        "stick scroll");
}

void ScrollView::scrollDown(float dy) {
    if (direction_ == Direction::HORIZONTAL) return;
    // Raising the container shows what lies below, so a positive dy adds to y; setContentOffset
    // stops it at the ends.
    setContentOffset(getContentOffset() + Vec2(0.0f, dy));
}

void ScrollView::setSwallowTouches(bool swallow) {
    if (listener_ != nullptr) listener_->setSwallowTouches(swallow);
}

bool ScrollView::isShownOnScreen() const {
    // One hidden ancestor hides the view, though its own flag still says visible.
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused while a drag runs, so two fingers cannot pull the content at
    // once.
    if (!touchEnabled_ || dragging_ || !isShownOnScreen()) return false;
    const Size view = getContentSize();
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0.0f, 0.0f, view.width, view.height).containsPoint(local)) return false;
    dragging_ = true;
    dragTouchId_ = touch->getId();
    return true;
}

// The content follows the finger, in the container's parent space.
void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || touch->getId() != dragTouchId_) return;
    // Both points are converted so that the step is in the view's own units: in a view scaled by
    // 2, a finger moving 20 moves the content 10. Steps run from the previous point, not from the
    // start of the drag, so a finger that turns back past an end moves the content at once.
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = now - before;
    if (direction_ == Direction::VERTICAL) delta.x = 0.0f;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0.0f;
    setContentOffset(getContentOffset() + delta);
}

void ScrollView::onTouchEnded() {
    dragging_ = false;
    dragTouchId_ = -1;
}

void ScrollView::notifyScrolled() {
    // Calling an empty std::function throws, hence the test. Jumps and resizes that shift the
    // content report here too, not only drags.
    if (scrollCallback_) scrollCallback_(this);
}

}  // namespace eng
