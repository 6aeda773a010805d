#pragma once
// FocusNavigator: keyboard and controller focus over the buttons on screen,
// so the game can be played without a mouse or a touch screen.
//
// The focus rests on the focusable nodes (menu items, and any node that
// says it acts as a button, Node::setFocusable) that touches reach: those
// of the running scene and the overlay, less those a modal screen covers
// (its own buttons, and those drawn in front of it, stay). Only what a finger could tap counts:
// running, shown, enabled, on screen, not hidden under an opaque picture drawn above it (one partly
// covered stays: FocusCover), not on its way somewhere (a moving button is reached once it stops,
// and followed when the ring is on it); a focusable node inside another is part of that one.
// The arrows, the d-pad and the left stick move the focus to the nearest button in their direction
// (one on screen first, then one scrolled out of sight), Tab to the next in reading order (top to
// bottom, left to right) and Shift+Tab back; Enter, Space, A and Start press it with a tap at its
// centre, the very path of a finger (a button in a scroll view is scrolled into sight first, as a
// finger would drag it); B and the controller's Back are the back key. With nothing to focus, a
// press taps the middle of the screen (the way past a screen that waits for a tap anywhere). While
// the focus is hidden, it is taken to be on the button it would start on: a press goes to that
// button and an arrow moves on from it.
//
// It hears only what the game leaves: its listeners come after every
// listener of the scene, so a run that steers with the same keys stops
// them first. The focus is drawn as a ring on the overlay while keys are
// in use: from the first key or button it hears until a touch (a mouse
// click) comes or the focused button goes; a modal screen that comes up
// while keys are in use shows it at once, on the screen's preferred button
// (Node::setFocusPreferred), else its first, and moves it to the preferred
// one when that comes up later, unless the player moved it already; when the
// focused button goes and the modal screen stays (a popup answered, the next
// one of the same flow still to come), the focus starts over there.
//
// The AppRunner keeps one for the whole run, window or headless.

#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/ControllerButton.h"
#include "engine/input/KeyCode.h"

namespace eng {

class EventListener;
class FocusRing;
class Node;

class FocusNavigator {
public:
    static constexpr int kTouchId = 99;  // the taps it makes
    static constexpr int kRingZ = 2147483000;
    static constexpr float kRingWidth = 10.0f;
    static constexpr float kRingMargin = 12.0f;  // between the button and the ring
    static constexpr const char* kRingName = "keyboard focus";

    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The focused node while the focus is shown, else null.
    Node* getFocused() const;
    // The focusable nodes of the screen that takes touches, in reading order.
    std::vector<Node*> candidates() const;
    // The world rectangle a node covers (what a finger would tap).
    static Rect worldRect(const Node& node);

private:
    enum class Direction { Up, Down, Left, Right };

    void installListeners();
    void onKey(KeyCode key);
    void onButton(ControllerButton button);
    void onStick(Vec2 direction);
    void move(Direction direction);
    // The candidate nearest ahead of the focus along `step`, or null.
    Node* nearestAhead(const std::vector<Node*>& nodes, Vec2 step, bool inSightOnly) const;
    void next(int step);  // +1 onwards in reading order, -1 back
    void press();
    void pressBack();
    void update();
    void followScope();
    void placeRing();
    void noteCentres();
    bool isMoving(const Node& node) const;
    void drawRing();
    Node* scopeRoot() const;
    bool isCandidate(const Node& node) const;
    Node* startingNode(const std::vector<Node*>& nodes) const;
    bool isShownCandidate(const std::vector<Node*>& nodes) const;

    std::vector<RefPtr<EventListener>> listeners_;
    RefPtr<Node> focused_;
    RefPtr<Node> scope_;
    RefPtr<FocusRing> ring_;
    // The buttons' centres a frame ago: a few, noted every frame into the same room.
    std::vector<std::pair<const Node*, Vec2>> lastCentres_;
    bool keysInUse_ = false;
    bool shown_ = false;
    bool playerMoved_ = false;  // an arrow or Tab moved the focus on this screen
    bool stickAway_ = false;    // the stick is out and has moved the focus once
};

}  // namespace eng
