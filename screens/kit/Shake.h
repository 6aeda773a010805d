#pragma once
// Shake: an interval action that jolts its node for its duration. At every
// step the node sits at a fresh random offset within (+-strength x,
// +-strength y) — the offsets themselves, not added to where the node was,
// since the node shaken is the scene's root at (0, 0). When the action stops
// the node goes back to where it was when the shake started. Owned, like any
// action, by whoever runs it (the action manager while it runs).

#include "engine/actions/ActionInterval.h"

// min + (max - min) x r, r = n / 2^31 for a random non-negative 31-bit n:
// a float in [min, max), exactly min when min == max.
float fgRangeRand(float min, float max);

class Shake : public eng::ActionInterval {
public:
    static Shake* actionWithDuration(float duration, float strength);
    static Shake* actionWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;
    // Removed before its end (stopped by tag, node cleaned up): back in place too.
    void cancel() override;
    Shake* clone() const override;
    Shake* reverse() const override;  // shaking has no direction: the same shake

    float getStrengthX() const { return strengthX_; }
    float getStrengthY() const { return strengthY_; }

protected:
    Shake() = default;
    bool initWithDuration(float duration, float strengthX, float strengthY);

private:
    float strengthX_ = 0.0f;
    float strengthY_ = 0.0f;
    float initialX_ = 0.0f;
    float initialY_ = 0.0f;
};
