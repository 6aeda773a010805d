// The floating numbers and the particle burst join their parent at once and
// leave it by themselves when their show is over.

#include <gmock/gmock.h>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "screens/kit/StaticFunction.h"
#include "tests/screens/kit/ui_kit_world.h"

namespace {

// Checks that the floating effects need no clean-up by their caller: each one adds itself to the
// layer at once and takes itself off as frames are stepped. The children count serves as the
// measure, first right after creation and then just past each effect's lifetime.
TEST_F(UiKitWorld, FloatingNumbersShowTheirTextAndRemoveThemselves) {
    StaticFunction::createNumperUp(layer(), 1, {300, 300}, eng::Color3B(255, 255, 255));
    eng::Label* minus = StaticFunction::createNumperUpMinus(layer(), 25, {300, 300});
    eng::Label* jump = StaticFunction::createNumperJumpDown(layer(), 480, {300, 300});
    ASSERT_EQ(layer()->getChildrenCount(), 3u);
    // This creator's result is not kept, so the label is fetched as the first child, the one added
    // first.
    auto* plus = dynamic_cast<eng::Label*>(layer()->getChildren().front());
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->getString(), "+1");
    EXPECT_FLOAT_EQ(plus->getFontSize(), 79.2f);
    EXPECT_EQ(minus->getString(), "-25");
    EXPECT_FLOAT_EQ(minus->getFontSize(), 96.0f);
    EXPECT_EQ(jump->getString(), "480");
    EXPECT_FLOAT_EQ(jump->getFontSize(), 145.0f);

    stepSeconds(0.2f);
    EXPECT_EQ(minus->getPosition(), eng::Vec2(300, 400)) << "up 100 points in 0.2 s";
    // Now 0.55 s in: both rising numbers are past 0.5 s, and the jumping one still has time left.
    // Their pointers must not be used from here on.
    stepSeconds(0.35f);
    EXPECT_EQ(layer()->getChildrenCount(), 1u) << "the rising numbers are gone after 0.5 s";
    stepSeconds(0.5f);
    EXPECT_EQ(layer()->getChildrenCount(), 0u) << "the jumping number is gone after 1 s";
}

TEST_F(UiKitWorld, ParticleBurstIsGoneWithinFiveSeconds) {
    StaticFunction::playParticle(layer(), {621, 683}, 200, 350, 100);
    ASSERT_EQ(layer()->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<eng::ParticleSystem*>(layer()->getChildren().front());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 100);
    EXPECT_EQ(burst->getPosition(), eng::Vec2(621, 683));
    EXPECT_FLOAT_EQ(burst->getSpeed(), 200);
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 350);
    EXPECT_FLOAT_EQ(burst->getLife(), 1.0f);
    EXPECT_EQ(burst->getStartColor().a, 1.0f);
    EXPECT_EQ(burst->getEndColor().a, 1.0f);
    // Three frames beyond the five seconds, so rounding in the timers cannot decide the result.
    stepSeconds(5.05f);
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
}

}  // namespace
