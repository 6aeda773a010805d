#pragma once
// CallFunc: calls a function once, at once (a step inside a sequence).

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> function_;
};

}  // namespace eng
