#pragma once
// Repeat: runs an action a number of times in a row; its duration is the
// action's times the count. Each round restarts the action, and a frame
// that crosses the end of a round carries its remaining time into the next.

#include "engine/actions/ActionInterval.h"

namespace eng {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

}  // namespace eng
