/*
 * Runs a skill's cooldown as a clock and shows it by cutting the fill sprite's texture rectangle.
 * settingData comes first, since the other drawing methods use both sprites without a null check.
 * cooldownInit only sets the clock back; time moves while the skillUpdate that onUpdate schedules
 * is running, and skillUpdate unschedules itself once the cooldown has passed.
 */
#include "hud/SkillButton.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr uint8_t kDimmed = 120;
constexpr float kGlowRise = 110.0f;  // the glow sits above the icon's bottom edge

}  // namespace

SkillButton* SkillButton::create() {
    return eng::initAndAutorelease(new SkillButton(), &SkillButton::init);
}

void SkillButton::settingData(eng::Sprite* fill, eng::Sprite* icon, float cooldown) {
    fill_ = fill;
    icon_ = icon;
    cooldown_ = cooldown;
    elapsed_ = cooldown;
    fill_->setVisible(false);
    icon_->setVisible(false);
    icon_->setOpacity(kDimmed);
}

void SkillButton::cooldownInit() {
    elapsed_ = 0.0f;
    icon_->setOpacity(kDimmed);
    fill_->setOpacity(kDimmed);
    fill_->setVisible(true);
}

// The clock is left as it stands: straight after settingData the first tick already completes and
// flashes the glow, while after cooldownInit the whole cooldown runs.
void SkillButton::onUpdate() {
    fill_->setVisible(true);
    icon_->setVisible(true);
    eng::Texture* texture = fill_->getTexture();
    fillSize_ = texture != nullptr ? texture->getContentSize() : eng::Size();
    // An empty strip at the texture's bottom edge, which skillUpdate then grows upward.
    fill_->setTextureRect(eng::Rect(0.0f, fillSize_.height, fillSize_.width, 0.0f));
    schedule([this](float dt) { skillUpdate(dt); }, kUpdateKey);
}

void SkillButton::offUpdate() {
    unschedule(kUpdateKey);
}

void SkillButton::onButton() {
    locked_ = false;
    if (isReady()) {
        offUpdate();
    } else {
        cooldownInit();
    }
}

void SkillButton::offButton() {
    locked_ = true;
    offUpdate();
    fill_->setVisible(false);
    icon_->setVisible(false);
}

void SkillButton::buttonEnabledFalse(const std::string& image) {
    fill_->setVisible(false);
    icon_->setVisible(true);
    icon_->setOpacity(255);
    // The name is put back after the texture change because showGlow loads its image from it.
    const std::string glow = icon_->getName();
    icon_->setTexture(image);
    icon_->setName(glow);
}

void SkillButton::setLeftPosition() {
    fill_->setPositionX(kLeftX);
    icon_->setPositionX(kLeftX);
}

void SkillButton::setRightPosition() {
    fill_->setPositionX(kRightX);
    icon_->setPositionX(kRightX);
}

void SkillButton::skillUpdate(float dt) {
    elapsed_ += dt;
    // With a height of 100 and a cooldown of 4, an elapsed time of 1 shows 25: the strip from 75
    // down to 100.
    const float shown = fillSize_.height * elapsed_ / cooldown_;
    fill_->setTextureRect(eng::Rect(0.0f, fillSize_.height - shown, fillSize_.width, shown));
    if (cooldown_ > elapsed_) return;
    offUpdate();
    fill_->setOpacity(255);
    icon_->setOpacity(255);
    showGlow();
}

void SkillButton::showGlow() {
    eng::Node* hud = icon_->getParent();
    if (hud == nullptr) return;
    eng::Sprite* glow = eng::Sprite::create(icon_->getName());
    glow->setPosition(icon_->getPositionX(), icon_->getPositionY() + kGlowRise);
    // The glow belongs to the HUD and removes itself after its half second.
    hud->addChild(glow, 0);
    glow->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(0.5f, 1.5f), eng::FadeOut::create(0.5f)}),
         eng::RemoveSelf::create()}));
}
