#pragma once
// MoveTo: moves its node to a position over a duration; it ends exactly there.

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    // A move to a place has no reverse: this gives a copy.
    MoveTo* reverse() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace eng
