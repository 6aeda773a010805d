#pragma once
// RotateBy: turns its node by an angle in degrees (clockwise) over a duration.

#include "engine/actions/ActionInterval.h"

namespace eng {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace eng
