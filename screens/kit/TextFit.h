#pragma once
// TextFit: text that keeps inside its box. A label, or a two-part label,
// wider than the room its box leaves it shrinks by its scale, about its
// anchor, so it stays where it was placed; text that fits keeps its own
// size. Callers fit again after each change of text, since a longer value
// needs a smaller scale. Operations only.

namespace eng {
class Node;
}  // namespace eng

class TextFit {
public:
    TextFit() = delete;

    // Scales `text` to min(1, width / its content width).
    static void shrinkToWidth(eng::Node* text, float width);
};
