#pragma once
// UiToolMethods: the touch-cancel layer, an invisible node (tag 1112) put in
// front of everything in the running scene's main layer while something
// modal is up (a rewarded video): it claims and swallows every touch, so
// nothing under it hears one. The layer belongs to the scene and goes with
// it. Operations only; several layers may be up, each removal takes one.

namespace eng {
class EventListenerTouchOneByOne;
class Node;
}  // namespace eng

class UiToolMethods {
public:
    static constexpr int kTouchCancelTag = 1112;
    static constexpr int kTouchCancelDepth = 100000;

    UiToolMethods() = delete;

    static void createTouchCancelLayer();
    // Removes one layer; nothing when none is up.
    static void removeTouchCancelLayer();

    // The running scene's main layer (its child "running_scene"), or the
    // scene itself when it has none; null when no scene runs. What the UI
    // kit puts over the game (touch-cancel layers, toasts) goes there.
    static eng::Node* mainLayer();

    // A listener on `node` that claims and swallows every touch and holds
    // back the keys of what is behind it (a modal screen's own); it goes
    // with the node.
    static eng::EventListenerTouchOneByOne* blockInputBehind(eng::Node* node);
};
