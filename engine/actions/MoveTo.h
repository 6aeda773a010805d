#pragma once
// MoveTo: moves its node to a position over a duration; it ends exactly there.

#include "engine/actions/PropertyAction.h"
#include "engine/base/Types.h"

namespace eng {

class MoveTo : public PropertyAction<PositionProperty> {
public:
    static MoveTo* create(float duration, Vec2 position);

    MoveTo* clone() const override;
    // A move to a place has no reverse: this gives a copy.
    MoveTo* reverse() const override;

private:
    void aim() override { aimTo(position_); }

    Vec2 position_;
};

}  // namespace eng
