#pragma once
// PropertyAction<Property>: the shared body of the actions that carry one
// property of their node (position, scale, rotation, opacity, colour) from
// where it stands when the action starts to an end, over the duration. At
// the start it reads the property and asks the action where to go (aim()),
// every step writes start + change * t, and the last step writes the end
// exactly. A property is a struct:
//
//   struct Property {
//       using Value = ...;  // with Value + Value, Value - Value, Value * float
//       static Value read(Node& node);
//       static void write(Node& node, const Value& value);
//   };

#include <cmath>
#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace eng {

template <typename Property>
class PropertyAction : public ActionInterval {
public:
    using Value = typename Property::Value;

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        start_ = Property::read(*target);
        aim();
    }

    void update(float t) override {
        if (target_ == nullptr) return;
        Property::write(*target_, t == 1.0f ? end_ : start_ + change_ * t);
    }

protected:
    // Called at the start, once start_ is read: sets the end and the change
    // on the way, through aimTo() or aimBy().
    virtual void aim() = 0;
    void aimTo(const Value& end) {
        end_ = end;
        change_ = end - start_;
    }
    void aimBy(const Value& change) {
        end_ = start_ + change;
        change_ = change;
    }

    Value start_{};
    Value end_{};
    Value change_{};
};

// A carried channel (opacity, a colour's red...) written back: the nearest
// of 0..255.
inline uint8_t nearestByte(float value) {
    return static_cast<uint8_t>(std::fmin(255.0f, std::fmax(0.0f, std::round(value))));
}

// The node's position.
struct PositionProperty {
    using Value = Vec2;
    static Vec2 read(Node& node) { return node.getPosition(); }
    static void write(Node& node, Vec2 value) { node.setPosition(value); }
};

// The node's x and y scale.
struct ScaleProperty {
    using Value = Vec2;
    static Vec2 read(Node& node) { return {node.getScaleX(), node.getScaleY()}; }
    static void write(Node& node, Vec2 value) {
        node.setScaleX(value.x);
        node.setScaleY(value.y);
    }
};

// The node's rotation in degrees.
struct RotationProperty {
    using Value = float;
    static float read(Node& node) { return node.getRotation(); }
    static void write(Node& node, float value) { node.setRotation(value); }
};

}  // namespace eng
