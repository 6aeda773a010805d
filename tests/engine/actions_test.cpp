// Action timings and end states on the manual 1/60 s clock: every interval
// action ends exactly at its end state on the frame that reaches its
// duration, easings keep their end points, and composites (sequence, spawn,
// repeat) run each part exactly once, instant parts included.

#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

using eng::Vec2;
using testsupport::TestDirector;

namespace {

// Records every update(t) it receives.
class ProbeAction : public eng::ActionInterval {
public:
    // The probe belongs to the autorelease pool on return, so it has to be run, or wrapped by
    // another action, to outlive the next clearing. The vector is not owned and must outlive the
    // probe and its clones.
    static ProbeAction* create(float duration, std::vector<float>* updates) {
        auto* probe = new ProbeAction();
        probe->initWithDuration(duration);
        probe->updates_ = updates;
        probe->autorelease();
        return probe;
    }
    void update(float t) override { updates_->push_back(t); }
    // Clones write to the same vector, so the updates of a copy made by a wrapping action are
    // recorded too. reverse() gives a plain copy, as a recorder has no direction.
    ProbeAction* clone() const override { return create(duration_, updates_); }
    ProbeAction* reverse() const override { return clone(); }

private:
    std::vector<float>* updates_ = nullptr;
};

// `frames` must agree with the duration used in `make`: 0.3 s is 18 frames. `make` is a function
// so that the action is created inside the running test, not when the table of cases is built.
struct EndStateCase {
    std::string name;
    int frames;  // duration in frames of 1/60 s
    std::function<eng::Action*()> make;
    std::function<void(const eng::Node&)> expectEnd;
};

class ActionEndStateTest : public ::testing::TestWithParam<EndStateCase> {
protected:
    // The start at (10, 20) rather than the origin tells relative moves from absolute ones: MoveBy
    // {5, 123} must end at (15, 143). The scene keeps the node alive, so the fixture holds a bare
    // pointer.
    void SetUp() override {
        node = eng::Node::create();
        node->setPosition(10, 20);
        td.scene()->addChild(node);
    }
    TestDirector td;
    eng::Node* node = nullptr;
};

// For 0.5 s the action must still be running after 29 frames and be gone after the 30th. Adding
// 1/60 thirty times in float need not give exactly 0.5, and the test allows no extra frame for
// that.
TEST_P(ActionEndStateTest, EndsExactlyOnTheFrameThatReachesItsDuration) {
    const EndStateCase& c = GetParam();
    node->runAction(c.make());
    td.step(c.frames - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
    td.step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running after its duration";
    // The cases compare with EXPECT_EQ, without a tolerance, so an end state that is only nearly
    // reached fails.
    c.expectEnd(*node);
    // Nothing moves after the end.
    td.step(5);
    c.expectEnd(*node);
}

Vec2 pos(const eng::Node& n) {
    return n.getPosition();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionEndStateTest,
    ::testing::Values(
        EndStateCase{"MoveTo", 30,
                     [] {
                         // Neither 100.3 nor -7.1 has an exact binary form, so computing start +
                         // (target - start) could land on a neighbouring float. The end has to be
                         // the target itself.
                         return eng::MoveTo::create(0.5f, {100.3f, -7.1f});
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(100.3f, -7.1f)); }},
        EndStateCase{"MoveBy", 18,
                     [] {
                         return eng::MoveBy::create(0.3f, {5, 123});
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(15, 143)); }},
        EndStateCase{"JumpTo", 24,
                     [] {
                         // The 80 must leave no trace at the end: the node finishes at the target,
                         // not somewhere above it.
                         return eng::JumpTo::create(0.4f, {50.5f, 60}, 80, 2);
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(50.5f, 60)); }},
        EndStateCase{"JumpBy", 24,
                     [] {
                         return eng::JumpBy::create(0.4f, {30, 0}, 80, 3);
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(40, 20)); }},
        EndStateCase{"RotateTo", 12, [] { return eng::RotateTo::create(0.2f, 270.0f); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getRotation(), 270.0f); }},
        EndStateCase{"RotateBy", 12, [] { return eng::RotateBy::create(0.2f, -720.0f); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getRotation(), -720.0f); }},
        EndStateCase{"ScaleTo", 6, [] { return eng::ScaleTo::create(0.1f, 0.3f, 2.7f); },
                     [](const eng::Node& n) {
                         EXPECT_EQ(n.getScaleX(), 0.3f);
                         EXPECT_EQ(n.getScaleY(), 2.7f);
                     }},
        EndStateCase{"ScaleBy", 6, [] { return eng::ScaleBy::create(0.1f, 3.0f); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getScale(), 3.0f); }},
        EndStateCase{"FadeOut", 60, [] { return eng::FadeOut::create(1.0f); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        EndStateCase{"FadeTo", 30,
                     [] {
                         // The zero-length fade first sets the opacity to 0 and takes no frame, so
                         // the whole sequence still lasts 30 frames and the second fade has a
                         // known start.
                         return eng::Sequence::create(
                             {eng::FadeTo::create(0.0f, 0), eng::FadeTo::create(0.5f, 77)});
                     },
                     [](const eng::Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        EndStateCase{"FadeIn", 30,
                     [] {
                         // Fading out first makes sure that the 255 at the end comes from the
                         // fade-in and was not there from the start.
                         return eng::Sequence::create(
                             {eng::FadeOut::create(0.0f), eng::FadeIn::create(0.5f)});
                     },
                     [](const eng::Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        EndStateCase{"TintTo", 30, [] { return eng::TintTo::create(0.5f, 255, 0, 7); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getColor(), eng::Color3B(255, 0, 7)); }},
        EndStateCase{
            "EaseExponentialOut", 30,
            [] {
                // The plain curve 1 - 2^(-10t) gives 1 - 1/1024 at t = 1. Over the 2898 points
                // from y 20 to 2918 that would stop nearly 3 points short, which is why the large
                // distance is used and why the end needs its own handling.
                return eng::EaseExponentialOut::create(eng::MoveTo::create(0.5f, {0, 2918}));
            },
            [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(0, 2918)); }},
        EndStateCase{
            "EaseExponentialIn", 18,
            [] {
                return eng::EaseExponentialIn::create(eng::MoveTo::create(0.3f, {0, 2208}));
            },
            [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(0, 2208)); }},
        EndStateCase{
            "EaseExponentialInOut", 18,
            [] {
                return eng::EaseExponentialInOut::create(eng::MoveBy::create(0.3f, {9, 9}));
            },
            [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(19, 29)); }},
        EndStateCase{"EaseBackIn", 18,
                     [] { return eng::EaseBackIn::create(eng::ScaleTo::create(0.3f, 2.0f)); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getScale(), 2.0f); }},
        EndStateCase{"EaseBackOut", 18,
                     [] {
                         // This curve runs past the target before the end, so the node has to come
                         // back to exactly (1, 2) on the last frame.
                         return eng::EaseBackOut::create(eng::MoveTo::create(0.3f, {1, 2}));
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(1, 2)); }},
        EndStateCase{"EaseBackInOut", 18,
                     [] { return eng::EaseBackInOut::create(eng::RotateTo::create(0.3f, 45)); },
                     [](const eng::Node& n) { EXPECT_EQ(n.getRotation(), 45.0f); }},
        EndStateCase{"SequenceOfMoves", 45,
                     [] {
                         // 0.25 s and 0.5 s make 45 frames. The second part is absolute, so the
                         // 100 points gained by the first are gone at the end.
                         return eng::Sequence::create({eng::MoveBy::create(0.25f, {100, 0}),
                                                       eng::MoveTo::create(0.5f, {0, 0})});
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(0, 0)); }},
        EndStateCase{"SpawnOfDifferentLengths", 30,
                     [] {
                         // A spawn lasts as long as its longest part, here 0.5 s. The move is done
                         // on frame 12 and must hold y at 20 + 50 while the fade goes on to frame
                         // 30.
                         return eng::Spawn::create(
                             {eng::MoveBy::create(0.2f, {0, 50}), eng::FadeTo::create(0.5f, 10)});
                     },
                     [](const eng::Node& n) {
                         EXPECT_EQ(pos(n), Vec2(10, 70));
                         EXPECT_EQ(n.getOpacity(), 10);
                     }},
        EndStateCase{"RepeatThreeTimes", 36,
                     [] {
                         // Each round moves on from where the last one ended: x goes 11, 12, 13,
                         // and three times 0.2 s is 36 frames.
                         return eng::Repeat::create(eng::MoveBy::create(0.2f, {1, 0}), 3);
                     },
                     [](const eng::Node& n) { EXPECT_EQ(pos(n), Vec2(13, 20)); }},
        EndStateCase{
            "DelayThenHide", 6,
            [] {
                // The instant part runs on the very frame that ends the delay, so it adds nothing
                // to the 6 frames.
                return eng::Sequence::create({eng::DelayTime::create(0.1f), eng::Hide::create()});
            },
            [](const eng::Node& n) { EXPECT_FALSE(n.isVisible()); }}),
    [](const auto& info) { return info.param.name; });

TEST(ActionTiming, IntervalSeesItsFrameTimeAndEndsWithUpdateOne) {
    TestDirector td;
    std::vector<float> updates;
    td.scene()->runAction(ProbeAction::create(0.5f, &updates));
    // Ten frames more than the action needs, so that an update after its end would be counted
    // below.
    td.step(40);
    ASSERT_EQ(updates.size(), 30u) << "one update per frame, the 30th at 0.5 s";
    // The first frame already counts 1/60 s, which is 1/30 of the 0.5 s; an action that only noted
    // its start on that frame would report 0.
    EXPECT_NEAR(updates.front(), 1.0f / 30.0f, 1e-5f) << "the first frame's time is not lost";
    EXPECT_EQ(updates.back(), 1.0f);
    // Strictly rising values also rule out the same progress being delivered twice.
    for (size_t i = 1; i < updates.size(); ++i) EXPECT_GT(updates[i], updates[i - 1]);
}

TEST(ActionTiming, MoveIsLinearMidway) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    node->runAction(eng::MoveBy::create(1.0f, {600, -60}));
    // Half of the one second, so half of each distance; midway values come from summed frame times
    // and are compared with a tolerance, unlike end states.
    td.step(30);
    EXPECT_NEAR(node->getPositionX(), 300.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -30.0f, 1e-3f);
}

TEST(ActionTiming, ZeroDurationActionRunsOnTheFirstFrame) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    // Progress cannot be found by dividing by a zero duration, so this case must go straight to
    // its end state and be removed on the same frame.
    node->runAction(eng::MoveTo::create(0.0f, {5, 5}));
    td.step(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, InstantPartsAllRunInOrderInOneFrame) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    std::string order;
    node->runAction(eng::Sequence::create(
        {eng::CallFunc::create([&] { order += "a"; }), eng::CallFunc::create([&] { order += "b"; }),
         eng::Hide::create(), eng::CallFunc::create([&] { order += "c"; })}));
    // One step has to run all four parts; a sequence that moved on by one part per frame would
    // give just "a" here.
    td.step(1);
    EXPECT_EQ(order, "abc");
    EXPECT_FALSE(node->isVisible());
    td.step(3);
    EXPECT_EQ(order, "abc") << "instant parts run once";
}

TEST(Sequence, ZeroDurationFirstPartThenTimedParts) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    int calls = 0;
    // The jump takes no time, so the first frame already belongs to the move: 1/60 of 0.5 s is
    // 1/30 of 30 points, and y goes from 100 to 101. The relative move must read its start only
    // when its turn comes, or it would begin at y 0.
    node->runAction(eng::Sequence::create({eng::MoveTo::create(0.0f, {100, 100}),
                                           eng::MoveBy::create(0.5f, {0, 30}),
                                           eng::CallFunc::create([&] { ++calls; })}));
    td.step(1);
    EXPECT_NEAR(node->getPositionY(), 101.0f, 1e-3f) << "the move starts where the jump put it";
    // This makes 29 frames, one short of the end; the next one finishes the move and fires the
    // callback together.
    td.step(28);
    EXPECT_EQ(calls, 0);
    td.step(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 130));
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, CallbackAfterDelayFiresOnTheExactFrame) {
    TestDirector td;
    int calls = 0;
    // The second delay starts at the moment the first ends, so the calls fall on frames 30 and 60.
    // A callback that cost a frame of its own would push the second one to 61.
    td.scene()->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create([&] { ++calls; }),
         eng::DelayTime::create(0.5f), eng::CallFunc::create([&] { ++calls; })}));
    td.step(29);
    EXPECT_EQ(calls, 0);
    td.step(1);
    EXPECT_EQ(calls, 1);
    td.step(29);
    EXPECT_EQ(calls, 1);
    td.step(1);
    EXPECT_EQ(calls, 2);
}

TEST(Sequence, VariadicCreateMatchesTheListForm) {
    // The instant part counts as a part but adds no duration: 0.2 + 0 + 0.3 s.
    auto* a = eng::Sequence::create(eng::DelayTime::create(0.2f), eng::Show::create(),
                                    eng::MoveBy::create(0.3f, {1, 1}));
    EXPECT_EQ(a->size(), 3u);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.5f);
    // The actions were never run and no director is present in this test, so the pool is emptied
    // by hand. `a` must not be used after this.
    eng::AutoreleasePool::getInstance().clear();
}

TEST(RepeatForever, CarriesTheOvershootIntoTheNextRound) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    // 100 points per second whatever the frame length: no time is lost at round ends.
    node->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.1f, {10, 0})));
    float total = 0.0f;
    // The steps are chosen to cross round ends unevenly. The one of 0.25 s goes from 0.37 s to
    // 0.62 s and so passes three ends, at 0.4, 0.5 and 0.6 s, within a single frame.
    for (float dt : {0.15f, 0.15f, 0.07f, 0.25f, 1.0f / 60}) {
        // mainLoop is called directly because step() advances by fixed frames.
        td.director()->mainLoop(dt);
        total += dt;
        EXPECT_NEAR(node->getPositionX(), total * 100.0f, 1e-2f) << "after " << total << " s";
    }
}

TEST(RepeatForever, OfASequenceLoopsWithoutDrift) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    int loops = 0;
    // A round is 0.5 s, or 30 frames, and its two moves cancel out. One lost frame per round would
    // leave only 19 loops after 600 frames, and a rounding error in each round would add up in y.
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.25f, {0, 40}), eng::MoveBy::create(0.25f, {0, -40}),
         eng::CallFunc::create([&] { ++loops; })})));
    td.step(600);  // 10 s = 20 rounds
    EXPECT_EQ(loops, 20);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(Repeat, InstantActionRunsEveryTimeInOneFrame) {
    TestDirector td;
    int calls = 0;
    // Rounds without duration must not wait for the next frame, so all four happen in the first
    // step, and the count still has to stop at four.
    td.scene()->runAction(eng::Repeat::create(eng::CallFunc::create([&] { ++calls; }), 4));
    td.step(1);
    EXPECT_EQ(calls, 4);
}

TEST(Repeat, RoundsRestartFromTheCurrentState) {
    TestDirector td;
    int calls = 0;
    // Each round has to start the delay afresh; if it kept its elapsed time, the second call would
    // come too early.
    td.scene()->runAction(
        eng::Repeat::create(eng::Sequence::create({eng::DelayTime::create(0.1f),
                                                   eng::CallFunc::create([&] { ++calls; })}),
                            3));
    std::vector<int> at;
    // Notes the frame on which each call happens, 0.1 s or 6 frames apart. The loop goes on to
    // frame 30 so that a fourth round at 24 would show. Two calls in one frame would also show, as
    // the next frame's number is then added.
    for (int frame = 1; frame <= 30; ++frame) {
        td.step(1);
        if (static_cast<int>(at.size()) < calls) at.push_back(frame);
    }
    EXPECT_EQ(at, (std::vector<int>{6, 12, 18}));
}

// `wrap` puts the easing under test around a probe. `shape` gets the eased values for the inputs
// 0.25, 0.5 and 0.75.
struct EaseCase {
    std::string name;
    std::function<eng::ActionInterval*(eng::ActionInterval*)> wrap;
    // A check of the curve's shape inside (0, 1).
    std::function<void(float at25, float at50, float at75)> shape;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The easing is driven by hand, without a director, so that it can be asked for exact inputs. The
// probe inside records what the easing passes on, which is the eased value and not the input.
TEST_P(EaseTest, KeepsItsEndPointsAndShape) {
    std::vector<float> seen;
    eng::ActionInterval* ease = GetParam().wrap(ProbeAction::create(1.0f, &seen));
    auto* node = eng::Node::create();
    ease->startWithTarget(node);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) ease->update(t);
    ASSERT_EQ(seen.size(), 5u);
    // Both ends are compared exactly. The plain curve 2^(10(t - 1)) would give 1/1024 at 0, and 1
    // - 2^(-10t) would miss 1 by as much.
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_EQ(seen[4], 1.0f);
    GetParam().shape(seen[1], seen[2], seen[3]);
    eng::AutoreleasePool::getInstance().clear();
}

// The exponential curves are pinned at the middle and the others by their character, so a curve of
// the wrong kind or direction fails even though its end points are right.
INSTANTIATE_TEST_SUITE_P(
    Easings, EaseTest,
    ::testing::Values(
        EaseCase{"ExponentialIn", [](auto* a) { return eng::EaseExponentialIn::create(a); },
                 [](float, float m, float q3) {
                     // 2^(10 * (0.5 - 1)) is 2^-5, or 1/32. The value at 0.75 is about 0.18, well
                     // under the straight line.
                     EXPECT_NEAR(m, 1.0f / 32, 1e-6f);
                     EXPECT_LT(q3, 0.75f);
                 }},
        EaseCase{"ExponentialOut", [](auto* a) { return eng::EaseExponentialOut::create(a); },
                 [](float q1, float m, float) {
                     // The mirror image of the curve above: 1 - 2^-5 in the middle, and about 0.82
                     // at 0.25, well over the straight line.
                     EXPECT_NEAR(m, 1.0f - 1.0f / 32, 1e-6f);
                     EXPECT_GT(q1, 0.25f);
                 }},
        EaseCase{"ExponentialInOut", [](auto* a) { return eng::EaseExponentialInOut::create(a); },
                 [](float q1, float m, float q3) {
                     // The two halves meet at 0.5, with the first half below the straight line and
                     // the second above it.
                     EXPECT_NEAR(m, 0.5f, 1e-6f);
                     EXPECT_LT(q1, 0.25f);
                     EXPECT_GT(q3, 0.75f);
                 }},
        EaseCase{"BackIn", [](auto* a) { return eng::EaseBackIn::create(a); },
                 [](float q1, float, float) { EXPECT_LT(q1, 0.0f) << "pulls back first"; }},
        EaseCase{"BackOut", [](auto* a) { return eng::EaseBackOut::create(a); },
                 [](float, float, float q3) { EXPECT_GT(q3, 1.0f) << "overshoots"; }},
        EaseCase{"BackInOut", [](auto* a) { return eng::EaseBackInOut::create(a); },
                 [](float q1, float m, float q3) {
                     EXPECT_NEAR(m, 0.5f, 1e-5f);
                     // Only the side of the straight line is checked here, not how far the curve
                     // pulls back or overshoots.
                     EXPECT_LT(q1, 0.25f);
                     EXPECT_GT(q3, 0.75f);
                 }}),
    [](const auto& info) { return info.param.name; });

TEST(ActionTags, FindCountAndStopByTag) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    auto* attack = node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
    attack->setTag(10);
    // runAction returns the action, so the tag can be set after it has started. Two actions share
    // tag 123 on purpose, to tell stopping one from stopping all.
    node->runAction(eng::MoveBy::create(1, {100, 0}))->setTag(123);
    node->runAction(eng::MoveBy::create(1, {0, 100}))->setTag(123);

    EXPECT_EQ(node->getActionByTag(10), attack);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(123), 2u);
    EXPECT_EQ(node->getActionByTag(99), nullptr);

    // Removes a single action with this tag, not both; the other is left for stopAllActionsByTag.
    node->stopActionByTag(123);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(123), 1u);
    node->stopAllActionsByTag(123);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(123), 0u);
    // The moves were stopped before any frame had run, so the position is still the origin. The
    // turning action with tag 10 must be untouched, and half a second of steps gives it time to
    // show that.
    td.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "stopped moves do not move";
    EXPECT_GT(node->getRotation(), 0.0f);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(ActionTags, StoppingFromInsideACallbackIsSafe) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    int after = 0;
    // The first callback stops the sequence that is calling it. The second is instant too and
    // would otherwise follow in the same frame, so the sequence has to notice the stop between two
    // parts.
    node->runAction(
        eng::Sequence::create({eng::CallFunc::create([node] { node->stopAllActions(); }),
                               eng::CallFunc::create([&] { ++after; })}));
    td.step(3);
    EXPECT_EQ(after, 0) << "a stopped sequence feeds no more parts";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(ActionState, PausedAndDetachedNodesDoNotAdvance) {
    TestDirector td;
    // A created node is only held by the autorelease pool until it has a parent; the RefPtr keeps
    // it through the ten frames before addChild.
    eng::RefPtr<eng::Node> node = eng::Node::create();  // kept while outside the scene
    node->runAction(eng::MoveBy::create(0.5f, {60, 0}));
    td.step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f) << "not in a running scene";
    td.scene()->addChild(node.get());
    td.step(10);
    // Ten of the action's 30 frames give a third of 60 points. Had the time outside the scene been
    // counted, it would be 40.
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
    node->pause();
    td.step(10);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f) << "paused";
    node->resume();
    // The node itself is running again here, so it is the director's pause alone that holds it
    // still.
    td.director()->pause();
    td.step(10);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f) << "director paused";
    td.director()->resume();
    // The 10 frames in the scene and these 20 make up the full 30. The 30 frames spent detached or
    // paused must neither be caught up on nor lengthen the action.
    td.step(20);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

}  // namespace
