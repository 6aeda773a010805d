#pragma once
// ScrollView: a window onto a larger inner container that the finger drags.
//
// The view's content size is the visible area; the inner container (origin
// bottom left) holds the scrolled content and moves inside it. The content
// offset is the container's position: (0, 0) shows its bottom-left corner,
// (0, viewHeight - innerHeight) its top. Offsets stay within that range
// (no bounce past the ends). Children added to the view go into the
// container. Drawing is clipped to the view unless clipping is turned off.
// The touch listener claims touches that begin inside the view and does not
// swallow them by default, so the content's own handlers still hear taps.
// The mouse wheel over the view scrolls it too. A view of text (nothing in
// it to focus) can also scroll by keys and the controller
// (setKeyScrollEnabled): Up and Down by a line, PageUp and PageDown by a
// page, Home and End to the ends, the d-pad by a line and the stick
// smoothly while it is held.
//
//   auto* view = eng::ScrollView::create({1242, 2005});
//   view->setInnerContainerSize({1242, 5872});
//   view->jumpToTop();
//   view->addChild(content);

#include <functional>

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace eng {

class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Node {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };
    using ScrollCallback = std::function<void(ScrollView*)>;

    static ScrollView* create();
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    // Scroll views alive: with none, no node lies in one.
    static size_t getLiveCount();

    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    void setContentSize(Size size) override;

    Node* getInnerContainer() const { return container_; }
    Node* getContainer() const { return container_; }
    // Replaces the inner container (its content size becomes the inner size).
    void setContainer(Node* container);
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // Inner container position, clamped to the scrollable range.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0.0f, 0.0f}; }

    // 0 % shows the top of the content, 100 % its bottom.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToTop();
    void jumpToBottom();

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setSwallowTouches(bool swallow);
    // The view draws no scroll bar of its own; kept for callers that turn it off.
    void setScrollBarEnabled(bool enabled) { (void)enabled; }
    void setScrollCallback(ScrollCallback callback) { scrollCallback_ = std::move(callback); }
    bool isDragging() const { return dragging_; }
    void setKeyScrollEnabled(bool enabled);
    bool isKeyScrollEnabled() const { return keyListener_ != nullptr; }

    static constexpr float kLineStep = 40.0f;      // Up, Down, the d-pad
    static constexpr float kWheelStep = 120.0f;    // a notch: three lines
    static constexpr float kStickSpeed = 1200.0f;  // points a second at full tilt
    // Moves the content by `dy` (> 0 shows what lies further down).
    void scrollDown(float dy);

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(Renderer& renderer, const VisitState& state) override;
    const char* getTypeName() const override { return "ScrollView"; }

protected:
    ScrollView();
    ~ScrollView() override;
    bool initWithViewSize(Size viewSize, Node* container);

private:
    void installTouchListener();
    void installWheelListener();
    void onScrollKey(KeyCode key, Event* event);
    void onStick(Vec2 direction);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    bool isShownOnScreen() const;
    void notifyScrolled();

    Node* container_ = nullptr;                       // the one direct child
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained by the dispatcher
    EventListener* keyListener_ = nullptr;            // retained by the dispatcher
    EventListener* padListener_ = nullptr;
    float stickY_ = 0.0f;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool touchEnabled_ = true;
    bool clippingEnabled_ = true;
    bool dragging_ = false;
    int dragTouchId_ = -1;
    ScrollCallback scrollCallback_;
};

}  // namespace eng
