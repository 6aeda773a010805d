#pragma once
// DelayTime: does nothing for a duration (a pause inside a sequence).

#include "engine/actions/ActionInterval.h"

namespace eng {

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);

    bool updatesNothing() const override { return true; }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace eng
