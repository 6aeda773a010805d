#pragma once
// DoubleLabel: two text labels side by side, e.g. a title and its value on
// the stat panel ("Damage" 120). The second starts 10 points after the end
// of the first; the node's size covers both, and its anchor (0.5, 0.5) is
// honoured when it is positioned. Given the room its box leaves it, it
// shrinks to fit whatever it shows. Owned by its parent; it owns both labels,
// which are public so callers can colour each one.

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Label;
}

class DoubleLabel : public eng::Layer {
public:
    static DoubleLabel* create(const std::string& firstText, const std::string& secondText,
                               const std::string& fontFile, int fontSize);

    // New texts, and the layout that follows their sizes.
    void setString(const std::string& firstText, const std::string& secondText);
    // The room its box leaves it: wider texts shrink the node to fit (TextFit).
    void setMaxWidth(float width);
    // Applies to both labels.
    void setOpacity(uint8_t opacity) override;
    const char* getTypeName() const override { return "DoubleLabel"; }

    eng::Label* first = nullptr;   // a child, owned by this node
    eng::Label* second = nullptr;  // a child, owned by this node

protected:
    DoubleLabel() = default;
    bool initWithTexts(const std::string& firstText, const std::string& secondText,
                       const std::string& fontFile, int fontSize);

private:
    int gap_ = 10;
    float maxWidth_ = 0.0f;  // 0: any width
};
