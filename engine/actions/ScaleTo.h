#pragma once
// ScaleTo: scales its node to a factor (or x and y factors) over a duration;
// it ends at exactly that scale.

#include "engine/actions/ActionInterval.h"

namespace eng {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // A scale to a size has no reverse: this gives a copy.
    ScaleTo* reverse() const override;

private:
    float endX_ = 1.0f, endY_ = 1.0f;
    float startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace eng
