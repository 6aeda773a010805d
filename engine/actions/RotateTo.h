#pragma once
// RotateTo: turns its node to an angle in degrees the short way round (at
// most half a turn) over a duration; it ends at exactly that angle.

#include "engine/actions/ActionInterval.h"

namespace eng {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    // A turn to an angle has no reverse: this gives a copy.
    RotateTo* reverse() const override;

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float diff_ = 0.0f;
};

}  // namespace eng
