#pragma once
// ActionInstant: an action that happens at once (show, hide, call, remove).
// Its duration is 0; its one step calls update(1.0).

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace eng
