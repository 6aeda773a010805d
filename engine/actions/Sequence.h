#pragma once
// Sequence: runs its actions one after the other; its duration is their sum.
//
// Each part starts when the previous one ends (so a MoveBy reads the
// position its predecessor left), gets update(1.0) at its end, and parts of
// duration 0 (instant actions, 0-second intervals) run once when their turn
// is reached; a frame that crosses several boundaries runs every part in
// between. The Sequence retains its parts.
//
//   node->runAction(Sequence::create({MoveBy::create(0.3f, {0, 50}), RemoveSelf::create()}));

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ProvenSpans.h"

namespace eng {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The span of a pause is the same every time it runs: proved once.
    bool findQuietSpan(QuietSpan& span) override;
    void stop() override;
    void cancel() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    size_t size() const { return actions_.size(); }

private:
    static Sequence* createFrom(FiniteTimeAction* const* actions, size_t count);
    void runPartToEnd(size_t index);
    bool partEndsAt(size_t index, float t) const;
    // The progress update(t) hands the running part.
    float partProgressAt(float t) const;
    // Quiet while the running part shows nothing and does not end.
    bool quietBoundary(float now, double& boundary) const override;
    bool isQuietAt(float now, double elapsed) const override;

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;  // start time of each part
    size_t current_ = 0;         // first part not yet finished
    bool currentStarted_ = false;
    ProvenSpans proven_;  // by the index of a pause
};

}  // namespace eng
