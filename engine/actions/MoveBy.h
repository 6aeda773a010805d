#pragma once
// MoveBy: moves its node by a fixed offset over a duration.

#include "engine/actions/PropertyAction.h"
#include "engine/base/Types.h"

namespace eng {

class MoveBy : public PropertyAction<PositionProperty> {
public:
    static MoveBy* create(float duration, Vec2 delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    bool initWithDelta(float duration, Vec2 delta);
    void aim() override { aimBy(delta_); }

    Vec2 delta_;
};

}  // namespace eng
