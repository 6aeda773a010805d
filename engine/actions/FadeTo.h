#pragma once
// FadeTo: changes its node's opacity (0..255) to a value over a duration;
// it ends at exactly that value. FadeIn and FadeOut are FadeTo 255 and 0.

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace eng {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // A fade to a value has no reverse: this gives a copy.
    FadeTo* reverse() const override;

protected:
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

}  // namespace eng
