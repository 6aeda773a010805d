// The joystick: direction codes by angle (boundaries belong to the sector
// tested first), the touch area that reaches a full base width right and up,
// and the stick held on the rim.

#include "hud/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "tests/screens/kit/ui_kit_world.h"

namespace {

// Checks the joystick's static direction functions and its touch handling separately. The static
// functions take a plain vector or code and need no node; angles run counter-clockwise from 0 at
// the right, so 90 degrees is up. The touch tests place a joystick at (600, 600) and hand it
// touches directly, with no dispatcher between, at distances scaled by the width of its base.
struct AngleCase {
    const char* name;
    float degrees;
    int code;
};

class DirectionCodes : public testing::TestWithParam<AngleCase> {};

TEST_P(DirectionCodes, AngleGivesCode) {
    // 57.29578 is 180 / pi; the angle becomes a unit vector, so 90 degrees gives about (0, 1).
    const float radians = GetParam().degrees / 57.29578f;
    EXPECT_EQ(Joystick::directionCodeFor({std::cos(radians), std::sin(radians)}), GetParam().code);
}

// Boundaries sit 0.01 degrees inside the sector that owns them (a float
// angle round trip is not exact); the diagonals and 90 degrees are exact below.
INSTANTIATE_TEST_SUITE_P(
    Angles, DirectionCodes,
    testing::Values(AngleCase{"Right", 0, Joystick::kRight}, AngleCase{"Plus25", 24.99f, 2},
                    AngleCase{"Minus25", -24.99f, 2}, AngleCase{"Minus65", -64.99f, 3},
                    AngleCase{"Minus90", -90, 4}, AngleCase{"Minus115", -114.99f, 4},
                    AngleCase{"BelowMinus115", -115.01f, 1}, AngleCase{"Minus155", -154.99f, 1},
                    AngleCase{"Plus155", 155.01f, 0}, AngleCase{"Plus180", 180, 0},
                    AngleCase{"Plus115", 115.01f, 5}, AngleCase{"Plus65", 64.99f, 6},
                    AngleCase{"Above65", 65.01f, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DirectionCodes, ExactDiagonalsAndUp) {
    EXPECT_EQ(Joystick::directionCodeFor({1, 1}), Joystick::kRightUp);
    EXPECT_EQ(Joystick::directionCodeFor({1, -1}), Joystick::kRightDown);
    EXPECT_EQ(Joystick::directionCodeFor({0, 1}), Joystick::kUp);
    EXPECT_EQ(Joystick::directionCodeFor({-1, -1}), Joystick::kLeftDown);
}

// A zero vector has no angle of its own yet still gets a code, so a caller must tell rest apart
// before asking.
TEST(DirectionCodes, TheExactCentreReadsAsRight) {
    EXPECT_EQ(Joystick::directionCodeFor({0, 0}), Joystick::kRight);
}

TEST(DirectionSteps, UpwardMovesCarryTheFalseFlag) {
    for (int code = 0; code < 8; ++code) {
        int dx = 0, dy = 0;
        bool notUp = false;
        Joystick::stepFor(code, &dx, &dy, &notUp);
        // Grid rows count downward, so an upward step has a negative dy; sideways steps, with dy
        // 0, carry true.
        EXPECT_EQ(notUp, dy >= 0) << "code " << code;
    }
}

class JoystickTouch : public UiKitWorld {
protected:
    void SetUp() override {
        UiKitWorld::SetUp();
        joystick_ =
            Joystick::create("joystick/img_joystick_bg.png", "joystick/img_joystick.png", {0, 0});
        joystick_->setPosition(600, 600);
        layer()->addChild(joystick_);
        width_ = static_cast<float>(joystick_->getBaseWidth());
        // With a width of 0 every scaled position below would fall on the centre and the area
        // checks would mean nothing.
        ASSERT_GT(width_, 0.0f);
    }
    // Ends the touch whether or not it was accepted, so the next call starts with an idle
    // joystick.
    bool begins(float x, float y) {
        eng::Touch touch(5, {x, y});
        const bool active = joystick_->touchBegan(&touch);
        joystick_->touchEnded(&touch);
        return active;
    }
    Joystick* joystick_ = nullptr;
    float width_ = 0.0f;
};

TEST_F(JoystickTouch, AreaReachesAFullWidthRightButOnlyHalfLeft) {
    EXPECT_TRUE(begins(600 + 0.9f * width_, 600));
    // 0.6 of a width lies just past the half width allowed on this side.
    EXPECT_FALSE(begins(600 - 0.6f * width_, 600));
}

TEST_F(JoystickTouch, FingerFarOutsideKeepsTheStickOnTheRimAndSteering) {
    eng::Touch touch(5, {610, 600});
    ASSERT_TRUE(joystick_->touchBegan(&touch));
    touch.moveTo({600, 600 - 5 * width_});
    joystick_->touchMoved(&touch);
    // The stick's position is relative to the joystick's centre, so straight down on the rim is
    // minus the radius.
    EXPECT_NEAR(joystick_->getStick()->getPosition().y, -joystick_->getRadius(), 0.01f);
    EXPECT_FLOAT_EQ(joystick_->getStrength(), 1.0f);
    EXPECT_EQ(Joystick::directionCodeFor(joystick_->getDirection()), Joystick::kDown);
}

TEST_F(JoystickTouch, ATouchBegunOutsideNeverActivates) {
    eng::Touch touch(5, {600 - 2 * width_, 600});
    EXPECT_FALSE(joystick_->touchBegan(&touch));
    // Even the exact centre does not wake the joystick: acceptance is decided when the touch
    // begins.
    touch.moveTo({600, 600});
    joystick_->touchMoved(&touch);
    EXPECT_FALSE(joystick_->isActive());
    EXPECT_EQ(joystick_->getStick()->getPosition(), eng::Vec2(0, 0));
}

}  // namespace
