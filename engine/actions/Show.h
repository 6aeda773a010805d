#pragma once
// Show: makes its node visible, at once.

#include "engine/actions/ActionInstant.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide
};

}  // namespace eng
