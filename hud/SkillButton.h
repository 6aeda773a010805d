#pragma once
// SkillButton: the state and drawing of one skill button of the HUD
// (STRAIGHT, SHIELD or SMASH). A node without a picture of its own: the
// fill and the icon it drives are children of the HUD, which owns all three.
// While cooling down the fill rises from the button's bottom edge; when the
// cooldown has passed both turn opaque and the icon's glow flashes once.
// The icon's node name holds the path of its glow image.

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class SkillButton : public eng::Node {
public:
    static constexpr const char* kUpdateKey = "skill update";
    static constexpr float kLeftX = 982.0f;
    static constexpr float kRightX = 260.0f;

    static SkillButton* create();
    const char* getTypeName() const override { return "SkillButton"; }

    // Starts ready: elapsed = cooldown. Both sprites hidden, icon at 120.
    void settingData(eng::Sprite* fill, eng::Sprite* icon, float cooldown);
    void cooldownInit();
    void onUpdate();
    void offUpdate();
    void onButton();
    void offButton();
    void buttonEnabledFalse(const std::string& image);
    void setLeftPosition();
    void setRightPosition();

    bool isReady() const { return elapsed_ >= cooldown_; }
    bool isLocked() const { return locked_; }
    float getElapsed() const { return elapsed_; }
    float getCooldown() const { return cooldown_; }
    eng::Sprite* getFill() const { return fill_; }
    eng::Sprite* getIcon() const { return icon_; }

protected:
    SkillButton() = default;

private:
    void skillUpdate(float dt);
    void showGlow();

    eng::Sprite* fill_ = nullptr;  // children of the HUD
    eng::Sprite* icon_ = nullptr;
    float elapsed_ = 0.0f;
    float cooldown_ = 0.0f;
    bool locked_ = false;
    eng::Size fillSize_;
};
