#pragma once
// FadeIn: fades its node to full opacity (255) over a duration.

#include "engine/actions/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

}  // namespace eng
