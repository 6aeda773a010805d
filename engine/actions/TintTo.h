#pragma once
// TintTo: changes its node's colour to (r, g, b) over a duration; it ends at
// exactly that colour.

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // A tint to a colour has no reverse: this gives a copy.
    TintTo* reverse() const override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace eng
