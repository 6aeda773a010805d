#pragma once
// UpdateTutorialView: the one-time hint over the home screen's inventory
// panel. The screen is dimmed except for one band (y 1530 to 1738) with an
// explanatory picture; taps are swallowed, and once the hint has been up
// for 1.7 s the first tap closes it. The game scene adds it at z-order 500
// on the second opening of the panel ("update count" in the settings
// store). Owned by its parent; removes itself.

#include "engine/scene/Node.h"

class UpdateTutorialView final : public eng::Node {
public:
    static constexpr const char* kUpdateCountKey = "update count";
    static constexpr float kTouchDelaySeconds = 1.7f;

    static UpdateTutorialView* create();
    const char* getTypeName() const override { return "UpdateTutorialView"; }

    bool isTouchEnabled() const { return touchEnabled_; }

protected:
    UpdateTutorialView() = default;
    bool init() override;

private:
    void addDimmersAndPicture();
    void installTouch();

    bool touchEnabled_ = false;
};
