#pragma once
// ActionEase: wraps an interval action and bends its progress curve. The
// easings keep their end points exact: progress 0 gives 0 and 1 gives 1.
// Subclasses implement ease(t).

#include "engine/actions/ActionInterval.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
