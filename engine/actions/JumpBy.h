#pragma once
// JumpBy: moves its node by an offset in `jumps` parabolic hops of the given
// height, over a duration.

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    bool initWithJump(float duration, Vec2 delta, float height, int jumps);
    // Height above the straight path at progress t.
    float hopHeight(float t) const;

    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 start_;
};

}  // namespace eng
