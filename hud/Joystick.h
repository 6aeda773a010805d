#pragma once
// Joystick: the on-screen stick of a run. A node (no picture of its own)
// with a base sprite and a stick sprite that follows the finger within the
// base's radius; it reads the finger as a unit direction and a strength.
// The HUD owns it as a child, hands it the touch it tracks and turns its
// direction into one of the eight grid moves (directionCodeFor).
//
// Direction codes (angle a = atan2(y, x) in degrees, 0 = right, 90 = up):
//   0 left, 1 left-down, 2 right, 3 right-down, 4 down, 5 left-up,
//   6 right-up, 7 up, 8 none.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

class Joystick : public eng::Node {
public:
    static constexpr int kLeft = 0;
    static constexpr int kLeftDown = 1;
    static constexpr int kRight = 2;
    static constexpr int kRightDown = 3;
    static constexpr int kDown = 4;
    static constexpr int kLeftUp = 5;
    static constexpr int kRightUp = 6;
    static constexpr int kUp = 7;
    static constexpr int kNone = 8;

    static Joystick* create(const std::string& baseImage, const std::string& stickImage,
                            eng::Vec2 direction);
    const char* getTypeName() const override { return "Joystick"; }

    bool touchBegan(const eng::Touch* touch);
    void touchMoved(const eng::Touch* touch);
    void touchEnded(const eng::Touch* touch);

    // Inside the touch area: from the base's left and bottom edges to one
    // full base width right of the centre and one full height above it.
    bool checkRectByPoint(eng::Vec2 point) const;
    // Places the stick toward the point; returns the strength (0..1).
    float calculDirection(eng::Vec2 point);
    void initStickPosition();

    // The code of a direction; the first sector test that holds wins, so a
    // boundary angle belongs to the sector tested first.
    static int directionCodeFor(eng::Vec2 direction);
    // The grid step (dx, dy) of a code, and whether the move is not upward.
    static void stepFor(int code, int* dx, int* dy, bool* notUp);

    eng::Sprite* getBase() const { return base_; }
    eng::Sprite* getStick() const { return stick_; }
    eng::Vec2 getDirection() const { return direction_; }
    float getStrength() const { return strength_; }
    bool isActive() const { return active_; }
    void setRecentreOnRelease(bool recentre) { recentreOnRelease_ = recentre; }
    int getBaseWidth() const { return baseWidth_; }
    float getRadius() const { return static_cast<float>(baseWidth_ / 2); }

protected:
    Joystick() = default;
    bool initWithImages(const std::string& baseImage, const std::string& stickImage,
                        eng::Vec2 direction);

private:
    eng::Sprite* base_ = nullptr;  // children of this node
    eng::Sprite* stick_ = nullptr;
    eng::Vec2 direction_;
    float strength_ = 0.0f;
    bool active_ = false;
    bool recentreOnRelease_ = false;
    int baseWidth_ = 0;
    eng::Rect touchArea_;
};
