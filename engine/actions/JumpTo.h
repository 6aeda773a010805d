#pragma once
// JumpTo: hops its node to a position (see JumpBy); it ends exactly there.

#include "engine/actions/JumpBy.h"

namespace eng {

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    // A jump to a place has no reverse: this gives a copy.
    JumpTo* reverse() const override;

private:
    Vec2 end_;
};

}  // namespace eng
