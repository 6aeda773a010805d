/*
 * Turns a tracked touch into a stick position, a unit direction and a strength, and maps
 * directions to grid steps. touchBegan() decides whether the stick takes the touch; moves and the
 * release are ignored unless it did. The two static functions use no stick state, so other sources
 * of a direction can share them.
 */
#include "hud/Joystick.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

Joystick* Joystick::create(const std::string& baseImage, const std::string& stickImage,
                           eng::Vec2 direction) {
    return eng::initAndAutorelease(new Joystick(), &Joystick::initWithImages, baseImage, stickImage,
                                   direction);
}

bool Joystick::initWithImages(const std::string& baseImage, const std::string& stickImage,
                              eng::Vec2 direction) {
    if (!Node::init()) return false;
    base_ = eng::Sprite::create(baseImage);
    stick_ = eng::Sprite::create(stickImage);
    base_->setPosition(0.0f, 0.0f);
    stick_->setPosition(0.0f, 0.0f);
    addChild(base_);
    addChild(stick_);
    direction_ = direction;
    touchArea_ = base_->getBoundingBox();
    // Whole numbers from here on: a base 201 wide gives a radius of 100.
    baseWidth_ = static_cast<int>(base_->getContentSize().width);
    return true;
}

bool Joystick::touchBegan(const eng::Touch* touch) {
    active_ = checkRectByPoint(touch->getLocation());
    if (active_) calculDirection(touch->getLocation());
    return active_;
}

void Joystick::touchMoved(const eng::Touch* touch) {
    if (active_) calculDirection(touch->getLocation());
}

// Recentring is off by default, so the stick, direction and strength keep their last values after
// a release. Check isActive() to learn whether a finger is still down.
void Joystick::touchEnded(const eng::Touch* /*touch*/) {
    if (!active_) return;
    if (recentreOnRelease_) initStickPosition();
    active_ = false;
}

bool Joystick::checkRectByPoint(eng::Vec2 point) const {
    const eng::Vec2 local = convertToNodeSpace(point);
    const float w = touchArea_.size.width;
    const float h = touchArea_.size.height;
    return local.x > -w / 2 && local.y > -h / 2 && local.x < w && local.y < h;
}

// Subtracts a position in the parent's space from a screen point, so the parent must sit unscaled
// at the origin. With a radius of 100, a finger 50 away gives strength 0.5 and one 250 away is
// held at 100 and gives 1.
float Joystick::calculDirection(eng::Vec2 point) {
    const eng::Vec2 offset = point - getPosition();
    const float distance = offset.length();
    const eng::Vec2 unit = offset.normalized();
    const float radius = getRadius();
    const float reach = distance < radius ? distance : radius;
    stick_->setPosition(unit.x * reach, unit.y * reach);
    direction_ = unit;
    strength_ = radius > 0.0f ? reach / radius : 0.0f;
    return strength_;
}

void Joystick::initStickPosition() {
    stick_->setPosition(0.0f, 0.0f);
    direction_ = eng::Vec2{};
    strength_ = 0.0f;
}

// Straight sectors span 50 degrees and diagonals 40. Left needs an "or" because its sector crosses
// 180. A zero vector has angle 0 and yields kRight, not kNone, so callers must rule it out first.
int Joystick::directionCodeFor(eng::Vec2 direction) {
    const float a = std::atan2(direction.y, direction.x) * kDegreesPerRadian;
    if (a >= -25.0f && a <= 25.0f) return kRight;
    if (a >= -65.0f && a <= -25.0f) return kRightDown;
    if (a >= -115.0f && a <= -65.0f) return kDown;
    if (a >= -155.0f && a <= -115.0f) return kLeftDown;
    if (a >= 155.0f || a <= -155.0f) return kLeft;
    if (a >= 115.0f && a <= 155.0f) return kLeftUp;
    if (a >= 25.0f && a <= 65.0f) return kRightUp;
    return kUp;
}

// The table is indexed by direction code and must keep that order: code 6 gives (1, -1) with notUp
// false. Sideways moves count as not upward; kNone gives no step and false.
void Joystick::stepFor(int code, int* dx, int* dy, bool* notUp) {
    // Rows grow toward the bottom of the screen: +1 is one row down.
    static constexpr int kSteps[8][2] = {{-1, 0}, {-1, 1},  {1, 0},  {1, 1},
                                         {0, 1},  {-1, -1}, {1, -1}, {0, -1}};
    if (code < 0 || code > 7) {
        *dx = 0;
        *dy = 0;
        *notUp = false;
        return;
    }
    *dx = kSteps[code][0];
    *dy = kSteps[code][1];
    *notUp = kSteps[code][1] >= 0;
}
