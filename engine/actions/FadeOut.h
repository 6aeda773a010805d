#pragma once
// FadeOut: fades its node to full transparency (0) over a duration.

#include "engine/actions/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

}  // namespace eng
