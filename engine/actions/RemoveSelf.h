#pragma once
// RemoveSelf: removes its node from its parent (with cleanup), at once.

#include "engine/actions/ActionInstant.h"

namespace eng {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
};

}  // namespace eng
