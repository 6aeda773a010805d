// The vertical scroll view: offsets and their limits, percentages, dragging,
// clipping, and children going into the inner container.

#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// Checks one view of 400 by 300 over content 1000 high, built anew for each test by SetUp. The y
// offset is 300 - 1000 = -700 with the top of the content in view and 0 at its bottom, so
// scrolling down the content raises y. Tests move that offset through setters, percentages or
// touches sent to the director's dispatcher in scene coordinates, then read it back. The
// percentage cases reuse the fixture with a pair of floats each, and the last test draws a frame
// and reads pixels.
class ScrollViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        view_ = eng::ScrollView::create({400, 300});
        view_->setPosition(100, 100);  // the view covers x 100..500, y 100..400
        // Leaves 1000 - 300 = 700 of travel, which the expected offsets below depend on.
        view_->setInnerContainerSize({400, 1000});
        scene_->addChild(view_);
        step();
    }
    eng::EventDispatcher* input() { return director_->getEventDispatcher(); }
    // Not an owner: once the pool lets go, the scene's child list keeps the view alive.
    eng::ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndClampsOffsets) {
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 300 - 1000));
    view_->setContentOffset({0, 50});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 0)) << "no bounce past the bottom";
    // Far below the lowest offset of -700, so it is held at that end.
    view_->setContentOffset({0, -5000});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, -700));
    view_->setContentOffset({0, -300});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, -300));
}

TEST_F(ScrollViewTest, CountsTheScrollViewsAlive) {
    // The fixture's own view is already counted, so the test compares with this baseline and not
    // with a fixed number.
    const size_t withThisOne = eng::ScrollView::getLiveCount();
    EXPECT_GE(withThisOne, 1u);
    {
        eng::RefPtr<eng::ScrollView> another = eng::ScrollView::create({10, 10});
        step();  // the pool lets go: only the pointer holds it
        EXPECT_EQ(eng::ScrollView::getLiveCount(), withThisOne + 1);
    }
    EXPECT_EQ(eng::ScrollView::getLiveCount(), withThisOne);
}

// Each pair holds the percentage asked for and the y offset expected.
class PercentTest : public ScrollViewTest,
                    public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(PercentTest, JumpToPercentVertical) {
    // The offset is -700 + 700 * percent / 100, so 50 gives -350; 150 and -10 are held to 100 and
    // 0.
    view_->jumpToPercentVertical(GetParam().first);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, GetParam().second);
}

// Adding 100 keeps the minus sign, which a test name may not contain, out of the name: -10 becomes
// p90.
INSTANTIATE_TEST_SUITE_P(
    Percents, PercentTest,
    ::testing::Values(std::make_pair(0.0f, -700.0f), std::make_pair(50.0f, -350.0f),
                      std::make_pair(100.0f, 0.0f), std::make_pair(150.0f, 0.0f),
                      std::make_pair(-10.0f, -700.0f)),
    [](const auto& info) { return "p" + std::to_string(int(info.param.first + 100)); });

// Short content (a policy text of a few lines) rests at the top of the view
// whatever is asked; it cannot be dragged or jumped away from there.
TEST_F(ScrollViewTest, ContentShorterThanTheViewStaysAtTheTop) {
    view_->setInnerContainerSize({400, 100});
    EXPECT_EQ(view_->getInnerContainerSize(), eng::Size(400, 100));
    // The offset is positive here: the container's lower edge sits 200 above the view's, which
    // brings the two top edges together.
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 200)) << "view height - inner height";
    for (float percent : {0.0f, 50.0f, 100.0f}) {
        view_->jumpToPercentVertical(percent);
        EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 200)) << percent << " %";
    }
    // The finger starts inside the view and goes down by 100; a drag that was obeyed would leave
    // the offset at 100.
    input()->dispatchTouchBegan(1, {300, 200});
    input()->dispatchTouchMoved(1, {300, 100});
    input()->dispatchTouchEnded(1, {300, 100});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 200));
}

TEST_F(ScrollViewTest, ReplacedContainerBecomesTheInnerContainerAtTheTop) {
    auto* container = eng::Node::create();
    container->setContentSize({400, 600});
    view_->setContainer(container);
    EXPECT_EQ(view_->getInnerContainer(), container);
    EXPECT_EQ(container->getParent(), view_);
    EXPECT_EQ(view_->getChildrenCount(), 1u) << "the old container is gone";
    EXPECT_EQ(view_->getInnerContainerSize(), eng::Size(400, 600));
    view_->jumpToTop();
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, -300));
}

// The sword collection listens to taps on the content behind the view: the
// view follows the drag but leaves the touch to the others unless told.
TEST_F(ScrollViewTest, TouchesReachTheListenersBehindUnlessSwallowed) {
    auto* behind = eng::Node::create();
    // Order -1 puts the node behind the view, so the view is asked about a touch first.
    scene_->addChild(behind, -1);
    int began = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, as the incremented value is above 0.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++began > 0; };
    input()->addEventListenerWithSceneGraphPriority(listener, behind);
    step();

    input()->dispatchTouchBegan(1, {300, 200});
    // The finger rises by 60, so the offset goes from -700 to -640.
    input()->dispatchTouchMoved(1, {300, 260});
    input()->dispatchTouchEnded(1, {300, 260});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, -640)) << "and the view scrolled";

    view_->setSwallowTouches(true);
    input()->dispatchTouchBegan(2, {300, 200});
    input()->dispatchTouchEnded(2, {300, 200});
    EXPECT_EQ(began, 1);
    input()->dispatchTouchBegan(3, {50, 50});  // outside the view: never claimed by it
    input()->dispatchTouchEnded(3, {50, 50});
    EXPECT_EQ(began, 2);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFinger) {
    int scrolled = 0;
    view_->setScrollCallback([&](eng::ScrollView*) { ++scrolled; });
    input()->dispatchTouchBegan(1, {300, 200});
    input()->dispatchTouchMoved(1, {330, 260});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, -640)) << "vertical only";
    // The move of 1740 would carry the offset from -640 to 1100; it stops at 0.
    input()->dispatchTouchMoved(1, {330, 2000});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 0));
    input()->dispatchTouchEnded(1, {330, 2000});
    // One call for each of the two moves; the start and the end of the touch add none.
    EXPECT_EQ(scrolled, 2);

    input()->dispatchTouchBegan(2, {50, 50});  // outside the view
    // At offset 0 a downward drag has room to act, so a touch wrongly taken would show as -450.
    input()->dispatchTouchMoved(2, {50, -400});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 0));
    input()->dispatchTouchEnded(2, {50, -400});

    view_->setTouchEnabled(false);
    input()->dispatchTouchBegan(3, {300, 300});
    input()->dispatchTouchMoved(3, {300, 100});
    EXPECT_EQ(view_->getContentOffset(), eng::Vec2(0, 0));
}

TEST_F(ScrollViewTest, ChildrenScrollInsideAndAreClippedToTheView) {
    auto* content = eng::LayerColor::create(kGreen, 400, 1000);
    view_->addChild(content);
    EXPECT_EQ(content->getParent(), view_->getInnerContainer());
    draw();
    EXPECT_EQ(pixel(300.5f, 250.5f), kGreen);
    EXPECT_EQ(pixel(300.5f, 420.5f), kBlack) << "content above the view is clipped";
    EXPECT_EQ(pixel(300.5f, 90.5f), kBlack) << "content below the view is clipped";

    view_->setClippingEnabled(false);
    draw();
    // The content spans y -600 to 400 in the scene, so this point below the view is covered once
    // clipping is off.
    EXPECT_EQ(pixel(300.5f, 90.5f), kGreen);
}

}  // namespace
