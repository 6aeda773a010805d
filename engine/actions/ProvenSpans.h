#pragma once
// ProvenSpans: the ends of the quiet spans an action has proved, by a key
// that names a state whose proof does not depend on the present time (a
// frame of an animation in one of its loops, a pause in a sequence). A loop
// that meets the state again in its next round takes the end from here
// instead of proving it again. Everything is forgotten when the action's
// duration changes.

#include <cmath>
#include <cstddef>
#include <vector>

namespace eng {

class ProvenSpans {
public:
    // Keys from this on are not kept (an animation of many frames and loops).
    static constexpr size_t kMaxKeys = 256;

    // The end proved for the key at this duration, or NaN.
    double find(size_t key, float duration) const {
        if (duration != duration_ || key >= until_.size()) return NAN;
        return until_[key];
    }

    void note(size_t key, float duration, double until) {
        if (key >= kMaxKeys) return;
        if (duration != duration_) {
            until_.clear();
            duration_ = duration;
        }
        if (key >= until_.size()) until_.resize(key + 1, NAN);
        until_[key] = until;
    }

private:
    std::vector<double> until_;
    float duration_ = NAN;
};

}  // namespace eng
