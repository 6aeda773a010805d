#pragma once
// Hide: hides its node, at once.

#include "engine/actions/ActionInstant.h"

namespace eng {

class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show
};

}  // namespace eng
