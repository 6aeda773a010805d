#pragma once
// ScaleBy: multiplies its node's scale by a factor (or x and y factors) over
// a duration.

#include "engine/actions/ActionInterval.h"

namespace eng {

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1.0f, factorY_ = 1.0f;
    float startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace eng
