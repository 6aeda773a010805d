#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusCover.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

// Fixed priorities: the observer hears every event first, the navigator
// only what no listener of the scene stopped.
constexpr int kObserverPriority = -1000;
constexpr int kNavigatorPriority = 1000;
// The stick moves the focus once when pushed past kStickPush and again only
// after it came back inside kStickRest.
constexpr float kStickPush = 0.6f;
constexpr float kStickRest = 0.3f;
// Two buttons whose centres differ by less than this in height share a row.
constexpr float kRowTolerance = 40.0f;
const Color4F kRingColour(1.0f, 0.84f, 0.0f, 1.0f);

Director* director() {
    return Director::getInstance();
}

Vec2 centreOf(const Rect& r) {
    return Vec2(r.midX(), r.origin.y + r.size.height * 0.5f);
}

// Walks the tree depth first and appends to out, so one list can gather several roots. The node
// must not be null.
void collect(Node* node, std::vector<Node*>& out) {
    if (node->isFocusable()) {
        out.push_back(node);
        return;  // what lies inside a button is part of it
    }
    for (Node* child : node->getChildren()) collect(child, out);
}

// Whether collect() from the scene or the overlay finds this focusable node:
// it lies under one of them, inside no other focusable node.
bool isCollected(const Node& node, const Node* scene, const Node* overlay) {
    const Node* top = &node;
    for (const Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
        if (up->isFocusable()) return false;
        top = up;
    }
    return top == scene || top == overlay;
}

// Top to bottom, then left to right.
void sortInReadingOrder(std::vector<Node*>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](Node* a, Node* b) {
        const Vec2 ca = centreOf(FocusNavigator::worldRect(*a));
        const Vec2 cb = centreOf(FocusNavigator::worldRect(*b));
        if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    });
}

Vec2 unitOf(int dx, int dy) {
    return Vec2(float(dx), float(dy));
}

// The innermost scroll view a node scrolls in, or null.
ScrollView* scrollerOf(const Node& node) {
    if (ScrollView::getLiveCount() == 0) return nullptr;  // the common case: no walk up
    for (Node* n = node.getParent(); n != nullptr; n = n->getParent()) {
        if (auto* scroller = dynamic_cast<ScrollView*>(n)) return scroller;
    }
    return nullptr;
}

// The window the content shows through, in world space: it uses the view size, not the size of the
// content, which may be far larger.
Rect viewRectOf(const ScrollView& scroller) {
    return scroller.getNodeToWorldTransform().applyToRect(Rect(Vec2(), scroller.getViewSize()));
}

// Not scrolled out of its view (a node in no scroll view always is).
bool isInSight(const Node& node) {
    const ScrollView* scroller = scrollerOf(node);
    return scroller == nullptr ||
           viewRectOf(*scroller).containsPoint(centreOf(FocusNavigator::worldRect(node)));
}

// Scrolls the view the node lies in, if any, until the node and its ring
// show whole (or as much as the view holds), as a finger dragging it would.
void reveal(const Node& node) {
    ScrollView* scroller = scrollerOf(node);
    if (scroller == nullptr) return;
    const Rect view = viewRectOf(*scroller);
    const float margin = FocusNavigator::kRingMargin;
    const Rect tight = FocusNavigator::worldRect(node);
    const Rect area(tight.origin.x - margin, tight.origin.y - margin, tight.size.width + 2 * margin,
                    tight.size.height + 2 * margin);
    Vec2 shift;
    if (area.minY() < view.minY()) shift.y = view.minY() - area.minY();
    if (area.maxY() > view.maxY()) shift.y = view.maxY() - area.maxY();
    if (area.minX() < view.minX()) shift.x = view.minX() - area.minX();
    if (area.maxX() > view.maxX()) shift.x = view.maxX() - area.maxX();
    if (shift == Vec2()) return;
    // World points to the container's parent space: the view's own scale.
    const Vec2 origin = scroller->convertToNodeSpace(Vec2());
    const Vec2 moved = scroller->convertToNodeSpace(shift) - origin;
    scroller->setContentOffset(scroller->getContentOffset() + moved);
}

}  // namespace

// The ring, drawn again just before it shows: after this frame's actions
// moved the button it surrounds, so it rides along with a moving one.
class FocusRing : public DrawNode {
public:
    static FocusRing* create(std::function<void()> draw) {
        auto* ring = new FocusRing();
        ring->draw_ = std::move(draw);
        return eng::initAndAutorelease(ring, &FocusRing::init);
    }
    void visit(Renderer& renderer, const VisitState& state) override {
        if (draw_) draw_();
        DrawNode::visit(renderer, state);
    }

private:
    FocusRing() = default;
    std::function<void()> draw_;
};

// The frame listener is registered under this, the same key the destructor uses to take it off
// again.
FocusNavigator::FocusNavigator() {
    installListeners();
    director()->addFrameListener(this, [this](float) { update(); });
}

// The frame callback and the listeners capture this, so they must be unhooked before the object
// goes. The ring hangs on the overlay, which can outlive the navigator, and is taken off as well.
FocusNavigator::~FocusNavigator() {
    director()->removeFrameListener(this);
    for (const auto& listener : listeners_) {
        director()->getEventDispatcher()->removeEventListener(listener.get());
    }
    if (ring_) ring_->removeFromParent();
}

void FocusNavigator::installListeners() {
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Sees every key, button and touch: which input is in use.
    auto* seenKeys = EventListenerKeyboard::create();
    // The observers run before the navigator's own handlers, so keysInUse_ is already true when
    // onKey() or onButton() acts. It is set even for a key that the scene stops afterwards.
    seenKeys->onKeyPressed = [this](KeyCode, Event*) { keysInUse_ = true; };
    auto* seenButtons = EventListenerController::create();
    seenButtons->onButtonPressed = [this](ControllerButton, Event*) { keysInUse_ = true; };
    auto* seenTouches = EventListenerTouchOneByOne::create();
    seenTouches->onTouchBegan = [this](Touch* touch, Event*) {
        // Taps made by press() carry kTouchId and must not count as a finger, or each press would
        // hide the focus it came from. A real touch leaves focused_ set but hidden, so the next
        // move begins at startingNode() again.
        if (touch->getId() != kTouchId) keysInUse_ = shown_ = false;
        // The observer claims no touch, so the listeners after it still get their chance at it.
        return false;
    };
    // Hears what the game left.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event*) { onKey(key); };
    auto* buttons = EventListenerController::create();
    buttons->onButtonPressed = [this](ControllerButton button, Event*) { onButton(button); };
    buttons->onStickMoved = [this](Vec2 direction, Event*) { onStick(direction); };

    for (EventListener* observer :
         std::initializer_list<EventListener*>{seenKeys, seenButtons, seenTouches}) {
        dispatcher->addEventListenerWithFixedPriority(observer, kObserverPriority);
        // The reference kept here lets the destructor hand the same listener back to the
        // dispatcher.
        listeners_.emplace_back(observer);
    }
    for (EventListener* listener : std::initializer_list<EventListener*>{keys, buttons}) {
        dispatcher->addEventListenerWithFixedPriority(listener, kNavigatorPriority);
        listeners_.emplace_back(listener);
    }
}

// --- input -----------------------------------------------------------------------------

void FocusNavigator::onKey(KeyCode key) {
    switch (key) {
        case KeyCode::UP_ARROW:
            move(Direction::Up);
            break;
        case KeyCode::DOWN_ARROW:
            move(Direction::Down);
            break;
        case KeyCode::LEFT_ARROW:
            move(Direction::Left);
            break;
        case KeyCode::RIGHT_ARROW:
            move(Direction::Right);
            break;
        case KeyCode::TAB:
            next(+1);
            break;
        case KeyCode::BACK_TAB:
            next(-1);
            break;
        case KeyCode::ENTER:
        case KeyCode::SPACE:
            press();
            break;
        default:
            break;
    }
}

void FocusNavigator::onButton(ControllerButton button) {
    switch (button) {
        case ControllerButton::DPAD_UP:
            move(Direction::Up);
            break;
        case ControllerButton::DPAD_DOWN:
            move(Direction::Down);
            break;
        case ControllerButton::DPAD_LEFT:
            move(Direction::Left);
            break;
        case ControllerButton::DPAD_RIGHT:
            move(Direction::Right);
            break;
        case ControllerButton::A:
        case ControllerButton::START:
            press();
            break;
        case ControllerButton::B:
        case ControllerButton::BACK:
            pressBack();
            break;
        default:
            break;
    }
}

void FocusNavigator::onStick(Vec2 direction) {
    const float reach = std::hypot(direction.x, direction.y);
    if (reach < kStickRest) {
        stickAway_ = false;
        return;
    }
    // With these limits a push to 0.7 moves the focus once; easing to 0.4 and pushing to 0.7 again
    // does nothing, while a drop to 0.2 arms the stick for another move. Jitter around a single
    // limit would otherwise cause repeated moves.
    if (stickAway_ || reach < kStickPush) return;
    stickAway_ = true;
    // The observers have no stick handler, so a push that counts is recorded as key use here.
    keysInUse_ = true;
    // The larger axis decides, and an exact diagonal counts as vertical. Positive y is up.
    if (std::fabs(direction.x) > std::fabs(direction.y)) {
        move(direction.x > 0 ? Direction::Right : Direction::Left);
    } else {
        move(direction.y > 0 ? Direction::Up : Direction::Down);
    }
}

// --- moving and pressing ---------------------------------------------------------------

void FocusNavigator::move(Direction direction) {
    const std::vector<Node*> nodes = candidates();
    if (nodes.empty()) return;
    playerMoved_ = true;
    if (!isShownCandidate(nodes)) {
        // The ring is not up yet: the move starts from the screen's main
        // button, which the player takes for the one in focus.
        focused_ = startingNode(nodes);
        shown_ = true;
    }
    const Vec2 step = direction == Direction::Up     ? unitOf(0, 1)
                      : direction == Direction::Down ? unitOf(0, -1)
                      : direction == Direction::Left ? unitOf(-1, 0)
                                                     : unitOf(1, 0);
    // What shows comes first: a button fixed over a list is reached before
    // the list scrolls on under it.
    Node* best = nearestAhead(nodes, step, /*inSightOnly=*/true);
    if (best == nullptr) best = nearestAhead(nodes, step, /*inSightOnly=*/false);
    if (best != nullptr) focused_ = best;
    reveal(*focused_);
}

Node* FocusNavigator::nearestAhead(const std::vector<Node*>& nodes, Vec2 step,
                                   bool inSightOnly) const {
    const Vec2 from = centreOf(worldRect(*focused_));
    Node* best = nullptr;
    float bestScore = 0.0f;
    for (Node* node : nodes) {
        if (node == focused_.get() || (inSightOnly && !isInSight(*node))) continue;
        const Vec2 offset = centreOf(worldRect(*node)) - from;
        const float along = offset.x * step.x + offset.y * step.y;
        if (along <= 1.0f) continue;  // not ahead
        const float across = std::fabs(offset.x * step.y - offset.y * step.x);
        const float score = along + 2.0f * across;
        if (best == nullptr || score < bestScore) {
            best = node;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::next(int step) {
    const std::vector<Node*> nodes = candidates();
    if (nodes.empty()) return;
    playerMoved_ = true;
    if (!isShownCandidate(nodes)) {
        focused_ = startingNode(nodes);
    } else {
        const auto at = std::find(nodes.begin(), nodes.end(), focused_.get()) - nodes.begin();
        const auto count = static_cast<std::ptrdiff_t>(nodes.size());
        focused_ = nodes[static_cast<size_t>((at + step + count) % count)];
    }
    shown_ = true;
    reveal(*focused_);
}

// Presses the shown focus, or the starting button while the focus is hidden. Both lookups give
// null for an empty list, and the tap then goes to the middle of the window.
void FocusNavigator::press() {
    const std::vector<Node*> nodes = candidates();
    Node* target = isShownCandidate(nodes) ? focused_.get() : startingNode(nodes);
    if (target != nullptr) reveal(*target);
    const Size design = director()->getWinSize();
    // The centre is measured after reveal(), which may have scrolled the button to a new place.
    const Vec2 at = target != nullptr ? centreOf(worldRect(*target))
                                      : Vec2(design.width * 0.5f, design.height * 0.5f);
    if (target != nullptr) {
        focused_ = target;
        shown_ = true;
    }
    // Kept alive across the tap: the press may remove it.
    RefPtr<Node> held(target);
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Began and ended share one id and one point, so a Menu under the tap finds the same item both
    // times and activates it.
    dispatcher->dispatchTouchBegan(kTouchId, at);
    dispatcher->dispatchTouchEnded(kTouchId, at);
}

void FocusNavigator::pressBack() {
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // This key press also comes round to the navigator's own key listener if nothing stops it;
    // onKey() has no case for BACK, so it does not loop.
    dispatcher->dispatchKeyPressed(KeyCode::BACK);
    dispatcher->dispatchKeyReleased(KeyCode::BACK);
}

// --- what the focus can rest on ---------------------------------------------------------------

Rect FocusNavigator::worldRect(const Node& node) {
    const MenuItem* item = node.asMenuItem();
    const Rect local = item != nullptr ? item->rect() : Rect(Vec2(), node.getContentSize());
    return node.getNodeToWorldTransform().applyToRect(local);
}

// A modal node takes precedence over the running scene. The result is null when there is neither.
Node* FocusNavigator::scopeRoot() const {
    if (Node* modal = director()->getEventDispatcher()->getModalNode()) return modal;
    return director()->getRunningScene();
}

bool FocusNavigator::isCandidate(const Node& node) const {
    if (!node.isFocusable() || !node.isRunning()) return false;
    // A button on its way somewhere (the horse's reward box, walking behind
    // the castle and the panels) is no place to move the ring to; one the
    // ring is on already is followed.
    if (&node != focused_.get() && isMoving(node)) return false;
    if (const auto* item = dynamic_cast<const MenuItem*>(&node); item && !item->isEnabled()) {
        return false;
    }
    for (const Node* n = &node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n != &node && n->isFocusable()) return false;  // part of another button
        if (const auto* menu = dynamic_cast<const Menu*>(n); menu && !menu->isEnabled()) {
            return false;
        }
    }
    if (node.getDisplayedOpacity() == 0) return false;
    if (const ScrollView* scroller = scrollerOf(node)) {
        // Scrolled out of sight is still in reach: the focus scrolls to it.
        const Rect view = viewRectOf(*scroller);
        return view.intersectsRect(Rect(Vec2(), director()->getWinSize())) &&
               worldRect(node).size.width > 0.0f;
    }
    Rect visible(Vec2(), director()->getWinSize());
    for (const Node* n = node.getParent(); n != nullptr; n = n->getParent()) {
        const auto* clip = dynamic_cast<const ClippingRectangleNode*>(n);
        if (clip == nullptr || !clip->isClippingEnabled()) continue;
        const Rect region = ClippingRectangleNode::worldClipRect(
            *clip, clip->getClippingRegion(),
            clip->getParent() ? clip->getParent()->getNodeToWorldTransform() : Transform{});
        if (!visible.intersectsRect(region)) return false;
        visible = region;
    }
    const Rect area = worldRect(node);
    return area.size.width > 0.0f && area.size.height > 0.0f &&
           visible.containsPoint(centreOf(area));
}

std::vector<Node*> FocusNavigator::candidates() const {
    Scene* scene = director()->getRunningScene();
    if (scene == nullptr) return {};
    // Everything a finger could reach: the scene and the overlay, less what
    // a modal screen covers (its own buttons and those in front of it stay).
    std::vector<Node*> found;
    collect(scene, found);
    collect(director()->getOverlay(), found);
    found = director()->getEventDispatcher()->withoutNodesBehindModal(found);
    // Nor what lies hidden under an opaque picture: no finger would look for it there.
    const FocusCover cover({scene, director()->getOverlay()});
    std::vector<Node*> nodes;
    for (Node* node : found) {
        if (isCandidate(*node) && !cover.hides(*node, worldRect(*node))) nodes.push_back(node);
    }
    sortInReadingOrder(nodes);
    return nodes;
}

// The first preferred node in reading order wins if several are marked. Null comes back only for
// an empty list.
Node* FocusNavigator::startingNode(const std::vector<Node*>& nodes) const {
    if (nodes.empty()) return nullptr;
    for (Node* node : nodes) {
        if (node->isFocusPreferred()) return node;
    }
    return nodes.front();
}

// When this is true, focused_ is set and present in nodes; move() and next() dereference it on
// that ground. The reference in focused_ keeps its address from being reused by a new node, so
// comparing pointers is enough.
bool FocusNavigator::isShownCandidate(const std::vector<Node*>& nodes) const {
    return shown_ && focused_ &&
           std::find(nodes.begin(), nodes.end(), focused_.get()) != nodes.end();
}

Node* FocusNavigator::getFocused() const {
    return shown_ ? focused_.get() : nullptr;
}

// --- every frame -----------------------------------------------------------------------------

void FocusNavigator::update() {
    followScope();
    placeRing();
    noteCentres();
}

// Where every button stands now, to tell next frame which ones moved. Those
// in scroll views move when they are scrolled, by the focus too: they count
// as still.
void FocusNavigator::noteCentres() {
    lastCentres_.clear();
    const Node* scene = director()->getRunningScene();
    const Node* overlay = director()->getOverlay();
    for (Node* node : Node::getFocusableNodes()) {
        if (!isCollected(*node, scene, overlay)) continue;
        if (scrollerOf(*node) == nullptr)
            lastCentres_.emplace_back(node, centreOf(worldRect(*node)));
    }
}

bool FocusNavigator::isMoving(const Node& node) const {
    const auto last = std::find_if(lastCentres_.begin(), lastCentres_.end(),
                                   [&node](const auto& entry) { return entry.first == &node; });
    if (last == lastCentres_.end()) return false;
    const Vec2 now = centreOf(worldRect(node));
    return std::fabs(now.x - last->second.x) > 0.5f || std::fabs(now.y - last->second.y) > 0.5f;
}

// A new screen: the focus starts over on it, shown when keys are in use and
// the screen is modal (a run's scene shows no focus until asked). Until the
// player moves it, it rests on the screen's main button, which may come up
// late: a popup that grows from nothing, a button enabled once it can be used.
void FocusNavigator::followScope() {
    Node* scope = scopeRoot();
    const bool modal = scope != nullptr && scope != director()->getRunningScene();
    if (scope != scope_.get()) {
        scope_ = scope;
        focused_.reset();
        shown_ = false;
        playerMoved_ = false;
    }
    const bool onStart = !playerMoved_ && (shown_ || (modal && keysInUse_));
    if (!onStart && (!shown_ || !focused_)) return;
    const std::vector<Node*> nodes = candidates();
    if (onStart) {
        focused_ = startingNode(nodes);
        shown_ = focused_ != nullptr;
        return;
    }
    if (std::find(nodes.begin(), nodes.end(), focused_.get()) != nodes.end()) return;
    // The focused button went: on a modal screen the focus starts over, as on
    // a new screen (the next popup of the same modal host may come up late).
    focused_ = modal ? startingNode(nodes) : nullptr;
    shown_ = focused_ != nullptr;
    if (modal) playerMoved_ = false;
}

void FocusNavigator::placeRing() {
    Node* overlay = director()->getOverlay();
    if (!ring_) {
        ring_ = FocusRing::create([this] { drawRing(); });
        ring_->setName(kRingName);
    }
    if (ring_->getParent() != overlay) {
        ring_->removeFromParent();
        overlay->addChild(ring_.get(), kRingZ);
    }
    drawRing();
}

void FocusNavigator::drawRing() {
    ring_->clear();
    Node* focused = getFocused();
    ring_->setVisible(focused != nullptr);
    if (focused == nullptr) return;
    const Rect r = worldRect(*focused);
    const float x0 = r.minX() - kRingMargin, y0 = r.minY() - kRingMargin;
    const float x1 = r.maxX() + kRingMargin, y1 = r.maxY() + kRingMargin;
    const float w = kRingWidth;
    ring_->drawSolidRect(Vec2(x0, y0), Vec2(x1, y0 + w), kRingColour);
    ring_->drawSolidRect(Vec2(x0, y1 - w), Vec2(x1, y1), kRingColour);
    ring_->drawSolidRect(Vec2(x0, y0), Vec2(x0 + w, y1), kRingColour);
    ring_->drawSolidRect(Vec2(x1 - w, y0), Vec2(x1, y1), kRingColour);
}

}  // namespace eng
