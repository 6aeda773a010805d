// The counting number frame by frame, the two-part label's layout, the
// shake and its random range.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "screens/kit/DoubleLabel.h"
#include "screens/kit/LabelNumberUpdate.h"
#include "screens/kit/Shake.h"
#include "tests/screens/kit/ui_kit_world.h"

namespace {

// Checks the counting number, the two-part label, the shake action and the random range, most of
// them inside a live scene stepped frame by frame. Each CountCase row drives one run of the
// counting test: a target, a step fraction, the text around the number and the exact text expected
// after every frame. The shake tests read the node's position after each step, and one of them
// seeds the shared random generator first so that its path repeats. The last two tests need no
// scene and call the action's copy methods and the range function directly.
struct CountCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    int target;
    float step;
    const char* prefix;
    const char* suffix;
    std::vector<std::string> frames;  // the text after each frame, up to the last
};

class CountingLabelTest : public UiKitWorld, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountingLabelTest, ShowsOneStepPerFrameAndStopsOnTheTarget) {
    const CountCase& c = GetParam();
    auto* counter = LabelNumberUpdate::create(c.target, kDisplayFont, 77);
    ASSERT_NE(counter, nullptr);
    counter->prefix = c.prefix;
    counter->suffix = c.suffix;
    layer()->addChild(counter);
    EXPECT_FLOAT_EQ(counter->getLabel()->getFontSize(), 77 * 2.2f);

    counter->startLabel(c.step);
    EXPECT_EQ(counter->getLabel()->getString(), std::string(c.prefix) + "0" + c.suffix);
    std::vector<std::string> shown;
    // The schedule is checked before each step, so a counter that stops early is reported with its
    // frame. The list must not be empty, because its last entry is read again at the end.
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        EXPECT_TRUE(counter->isScheduled("label update")) << "stopped early, frame " << frame;
        step();
        shown.push_back(counter->getLabel()->getString());
    }
    EXPECT_EQ(shown, c.frames);
    EXPECT_FALSE(counter->isScheduled("label update")) << "must stop once it shows the target";
    // Three more frames would reveal a counter that runs past the target or starts over.
    step(3);
    EXPECT_EQ(counter->getLabel()->getString(), c.frames.back());
}

// The amount added per frame is the target times the step, cut to a whole number but at least 1:
// 1234 * 0.1 gives 123, and 5 * 0.1 gives 1. When the sum lands exactly on the target, one more
// frame shows the same text before the counter stops, hence the second "5" and the second "x 2m".
// For 57 the step is 5, so eleven frames reach 55 and the twelfth shows 57.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountingLabelTest,
    ::testing::Values(
        CountCase{"TenthOf1234",
                  1234,
                  0.1f,
                  "",
                  "",
                  {"123", "246", "369", "492", "615", "738", "861", "984", "1107", "1230", "1234"}},
        CountCase{"AtLeastOnePerFrame", 5, 0.1f, "", "", {"1", "2", "3", "4", "5", "5"}},
        CountCase{"ZeroStopsAtOnce", 0, 0.1f, "", "", {"0"}},
        CountCase{
            "SuffixOnEveryFrame",
            57,
            0.1f,
            "",
            "m",
            {"5m", "10m", "15m", "20m", "25m", "30m", "35m", "40m", "45m", "50m", "55m", "57m"}},
        CountCase{"PrefixAndSuffix", 2, 1.0f, "x ", "m", {"x 2m", "x 2m"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiKitWorld, CountingLabelColoursItsText) {
    auto* counter = LabelNumberUpdate::create(10, kDisplayFont, 75);
    counter->setColor(eng::Color3B(255, 30, 0));
    EXPECT_EQ(counter->getLabel()->getColor(), eng::Color3B(255, 30, 0));
}

TEST_F(UiKitWorld, DoubleLabelPutsTheSecondTenPointsAfterTheFirst) {
    auto* label = DoubleLabel::create("Damage", "120", kDisplayFont, 48);
    ASSERT_NE(label, nullptr);
    layer()->addChild(label);
    const eng::Size a = label->first->getContentSize();
    const eng::Size b = label->second->getContentSize();
    // Without a loaded font the widths could be 0, and the position checks below would prove
    // little.
    ASSERT_GT(a.width, 0.0f) << "the font must load for the layout to mean anything";
    EXPECT_EQ(label->first->getString(), "Damage");
    EXPECT_EQ(label->second->getString(), "120");
    EXPECT_EQ(label->first->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(label->second->getPosition(), eng::Vec2(a.width + 10, 0));
    EXPECT_EQ(label->first->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(label->second->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(label->getContentSize(), eng::Size(a.width + b.width + 10, a.height));
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(label->isIgnoreAnchorPointForPosition()) << "it is positioned by its centre";
    EXPECT_FLOAT_EQ(label->first->getFontSize(), 48) << "no scaling of the size";

    // An empty second part still keeps the gap of 10, so the total width is the first part plus
    // 10.
    label->setString("HP", "");
    const eng::Size hp = label->first->getContentSize();
    EXPECT_EQ(label->getContentSize().width, hp.width + 10);
    EXPECT_EQ(label->second->getPositionX(), hp.width + 10);

    label->setOpacity(76);
    EXPECT_EQ(label->first->getOpacity(), 76);
    EXPECT_EQ(label->second->getOpacity(), 76);
}

TEST_F(UiKitWorld, ShakeOfStrengthZeroKeepsTheNodeStill) {
    eng::Node* node = eng::Node::create();
    layer()->addChild(node);
    // Half a second is 30 frames of 1/60 s, so the 40 frames cover the whole shake and some time
    // after its end.
    node->runAction(Shake::actionWithDuration(0.5f, 0.0f));
    for (int frame = 0; frame < 40; ++frame) {
        step();
        ASSERT_EQ(node->getPosition(), eng::Vec2(0, 0)) << "frame " << frame;
    }
}

TEST_F(UiKitWorld, ShakeSetsOffsetsNotMovesAndPutsTheNodeBack) {
    eng::Random::getInstance()->seed(7);
    eng::Node* node = eng::Node::create();
    node->setPosition(300, 500);
    layer()->addChild(node);
    node->runAction(Shake::actionWithDuration(0.25f, 50.0f, 20.0f));
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        step();
        // The shake lasts about 15 frames. Once it ends the node is back at (300, 500), which
        // would fail the range check below, so the loop leaves first.
        if (node->getNumberOfRunningActions() == 0) break;
        const eng::Vec2 p = node->getPosition();
        EXPECT_TRUE(p.x >= -50 && p.x < 50 && p.y >= -20 && p.y < 20)
            << "offsets are absolute, not added to (300, 500): " << p.x << ", " << p.y;
        moved = moved || p != eng::Vec2(0, 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(node->getPosition(), eng::Vec2(300, 500)) << "back where it started";
}

TEST_F(UiKitWorld, StoppingAShakeEarlyPutsTheNodeBack) {
    eng::Node* node = eng::Node::create();
    node->setPosition(0, 0);
    layer()->addChild(node);
    eng::Action* shake = node->runAction(Shake::actionWithDuration(10.0f, 50.0f));
    shake->setTag(333);
    step(5);
    // Only 5 of about 600 frames have run, so the return to the start has to come from stopping
    // the action, not from its natural end.
    node->stopActionByTag(333);
    EXPECT_EQ(node->getPosition(), eng::Vec2(0, 0));
}

TEST(ShakeCopyTest, CopyAndReverseKeepDurationAndStrengths) {
    // The two strengths differ, so a copy that swapped them or used one for both would fail.
    Shake* shake = Shake::actionWithDuration(10.0f, 50.0f, 30.0f);
    for (Shake* copy : {shake->clone(), shake->reverse()}) {
        EXPECT_NE(copy, shake);
        EXPECT_FLOAT_EQ(copy->getDuration(), 10.0f);
        EXPECT_FLOAT_EQ(copy->getStrengthX(), 50.0f);
        EXPECT_FLOAT_EQ(copy->getStrengthY(), 30.0f);
    }
    eng::AutoreleasePool::getInstance().clear();
}

TEST(RangeRandTest, EqualEndsGiveThatValueAndOthersStayInTheHalfOpenRange) {
    eng::Random::getInstance()->seed(3);
    for (float a : {0.0f, -50.0f, 12.5f, 1e6f}) {
        // The comparison is exact, so not even a rounding error is allowed at 1e6, where
        // neighbouring floats lie 0.0625 apart.
        for (int i = 0; i < 100; ++i) ASSERT_EQ(fgRangeRand(a, a), a);
    }
    // The two start at the wrong ends, so the first draw replaces both.
    float low = 1.0f, high = -1.0f;
    for (int i = 0; i < 5000; ++i) {
        const float r = fgRangeRand(-1.0f, 1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LT(r, 1.0f);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // Each outer strip is 0.01 of a range 2 wide, so about 25 of the 5000 draws should land in it.
    // The fixed seed keeps the result the same on each run.
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
}

}  // namespace
