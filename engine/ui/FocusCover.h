#pragma once
// FocusCover: which buttons lie hidden under opaque pictures drawn after
// them, so the focus does not stop where a player sees nothing to tap. It
// looks once at the screen as it is (the navigator makes one each time it
// lists the buttons): the pictures (sprites, colour layers) at full
// opacity, in the order they are drawn, each within the clips it is drawn
// in. A button counts as hidden only when every one of a grid of points
// over it lies under an opaque pixel of a picture drawn after the button
// and its own children; one partly covered stays in reach.
//
//   FocusCover cover({scene, overlay});
//   if (!cover.hides(*button, FocusNavigator::worldRect(*button))) ...

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

class Node;

class FocusCover {
public:
    static constexpr int kSamplesPerSide = 5;

    // The roots in the order they are drawn (the scene, then the overlay).
    explicit FocusCover(const std::vector<Node*>& roots);

    // True when all of `area` (the button's world rectangle) is hidden.
    bool hides(const Node& button, const Rect& area) const;

private:
    struct Picture {
        const Node* node;
        size_t order;  // its place in the drawing
        Rect bounds;   // on screen, within its clips
    };

    bool isOpaqueAt(const Picture& picture, Vec2 point) const;

    std::vector<Picture> pictures_;
    std::unordered_map<const Node*, size_t> buttonEnds_;  // where each button's drawing ends
    size_t drawn_ = 0;
};

}  // namespace eng
