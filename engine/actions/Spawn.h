#pragma once
// Spawn: runs its actions at the same time; its duration is the longest
// one's. A shorter part ends (update(1.0), stop) when its own time is up.
// The Spawn retains its parts.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    static Spawn* createFrom(FiniteTimeAction* const* actions, size_t count);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace eng
