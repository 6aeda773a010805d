#pragma once
// RepeatForever: restarts an interval action each time it ends, for ever;
// the time a frame runs past the end of a round goes into the next round.
// It never ends by itself: stop it (by tag, stopAllActions) or remove its node.

#include "engine/actions/ActionInterval.h"

namespace eng {

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // Within a round, a step is its action's step.
    bool findQuietSpan(QuietSpan& span) override;
    void stop() override;
    void cancel() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
