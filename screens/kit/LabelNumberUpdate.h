#pragma once
// LabelNumberUpdate: a number that counts up to its target, one step per
// frame (not per second), e.g. the distance and best counters of the game
// over screen. Owned by its parent like any node; it owns its one text label.
// The creator writes prefix and suffix before calling startLabel.
//
//   auto* counter = LabelNumberUpdate::create(1234, "fonts/SadanaSquare.ttf", 77);
//   counter->suffix = "m";
//   parent->addChild(counter);
//   counter->startLabel(0.1f);  // 123, 246, ... 1230, then "1234m"

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Label;
}

class LabelNumberUpdate : public eng::Node {
public:
    // The label's font size is size x 2.2.
    static LabelNumberUpdate* create(int target, const std::string& fontFile, int size);

    // Shows prefix + "0" + suffix, then adds target x step (at least 1) each frame.
    void startLabel(float step);
    // Colours the text label.
    void setColor(eng::Color3B colour) override;

    int getTarget() const { return target_; }
    int getCurrent() const { return current_; }
    eng::Label* getLabel() const { return label_; }
    const char* getTypeName() const override { return "LabelNumberUpdate"; }

    std::string prefix;
    std::string suffix;

protected:
    LabelNumberUpdate() = default;
    bool initWithTarget(int target, const std::string& fontFile, int size);

private:
    void stepCount(float step);
    void show(int value);

    int target_ = 0;
    int current_ = 0;
    eng::Label* label_ = nullptr;  // a child, owned by this node
};
