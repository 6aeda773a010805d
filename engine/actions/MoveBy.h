#pragma once
// MoveBy: moves its node by a fixed offset over a duration.

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    bool initWithDelta(float duration, Vec2 delta);

    Vec2 delta_;
    Vec2 start_;
};

}  // namespace eng
