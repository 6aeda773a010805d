#pragma once
// ProvenSpans: the ends of the quiet spans an action has proved, by a key
// that names a state whose proof does not depend on the present time (a
// frame of an animation in one of its loops, a pause in a sequence). A loop
// that meets the state again in its next round takes the end from here
// instead of proving it again. Everything is forgotten when the action's
// duration changes.

#include <array>
#include <cmath>
#include <cstddef>

namespace eng {

class ProvenSpans {
public:
    // Keys from this on are not kept (an animation of many frames or
    // loops, a long sequence): the actions of a game have a few. Kept in
    // place, so that making an action allocates nothing more.
    static constexpr size_t kKeys = 8;

    // The end proved for the key at this duration, or NaN.
    double find(size_t key, float duration) const {
        if (duration != duration_ || key >= kKeys) return NAN;
        return until_[key];
    }

    void note(size_t key, float duration, double until) {
        if (key >= kKeys) return;
        if (duration != duration_) {
            until_.fill(NAN);
            duration_ = duration;
        }
        until_[key] = until;
    }

private:
    std::array<double, kKeys> until_;  // read once filled (duration_ set)
    float duration_ = NAN;
};

}  // namespace eng
