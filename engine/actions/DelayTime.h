#pragma once
// DelayTime: does nothing for a duration (a pause inside a sequence).

#include "engine/actions/ActionInterval.h"

namespace eng {

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);

    bool hasQuietProgress() const override { return true; }
    bool showsNothingBetween(float from, float to) const override { return true; }
    double nextChangeProgress(float from) const override { return 1.0; }
    bool isPause() const override { return true; }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace eng
