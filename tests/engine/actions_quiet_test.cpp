// Quiet steps: the action manager leaves out the steps of an action that
// would only count time (a pause in a sequence, an animation's frame still
// showing) and adds the frame's time to its clock instead. These tests play
// the same worlds with the skipping on and off and compare them frame by
// frame: every node's properties, every action's elapsed time and the frame
// of every callback must be the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/TestDirector.h"

using testsupport::TestDirector;

namespace {

// One world of sprites running random action trees, with random events
// between frames (pauses, detaching and attaching, stops, new actions,
// odd frame lengths). Everything random comes from one seeded engine, so
// both plays of a seed make the same world as long as they agree.
class RandomWorld {
public:
    RandomWorld(unsigned seed, bool skipsQuietSteps) : rng_(seed) {
        manager()->setSkipsQuietSteps(skipsQuietSteps);
        skippedBefore_ = manager()->getSkippedSteps();
        texture_ = eng::Texture::createWithImage(eng::Image(8, 2, std::vector<uint8_t>(64, 255)));
        for (int i = 0; i < 4; ++i) {
            frames_.emplace_back(
                eng::SpriteFrame::createWithTexture(texture_.get(), eng::Rect(2.0f * i, 0, 2, 2)));
        }
        for (int i = 0; i < kNodes; ++i) {
            auto* sprite = eng::Sprite::createWithTexture(texture_.get());
            sprite->setSpriteFrame(frames_[0].get());
            nodes_.emplace_back(sprite);
            // Some nodes hang under others, so pausing or detaching one takes a subtree.
            eng::Node* parent = td_.scene();
            if (i > 0 && chance(0.3)) parent = nodes_[size_t(pick(i))].get();
            parent->addChild(sprite);
        }
        for (int i = 0; i < kNodes; ++i) runRandom(i);
    }

    // Plays the frames; returns one line a frame.
    std::vector<std::string> play(int frames) {
        std::vector<std::string> trace;
        for (frame_ = 1; frame_ <= frames; ++frame_) {
            between();
            td_.director()->mainLoop(frameTime());
            trace.push_back(describe());
        }
        return trace;
    }

    ~RandomWorld() { manager()->setSkipsQuietSteps(true); }
    RandomWorld(const RandomWorld&) = delete;
    RandomWorld& operator=(const RandomWorld&) = delete;

    size_t skipped() const { return manager()->getSkippedSteps() - skippedBefore_; }

private:
    static constexpr int kNodes = 40;

    eng::ActionManager* manager() const { return td_.director()->getActionManager(); }

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float pickOf(std::initializer_list<float> values) {
        return *(values.begin() + pick(int(values.size())));
    }

    float frameTime() {
        if (!chance(0.05)) return TestDirector::kFrame;
        return pickOf({0.0f, 0.001f, 0.005f, 0.05f, 0.3f, 0.0333333f, 1.7f});
    }

    // Pauses of every kind of length: whole frames, parts of frames, none.
    float duration() {
        return pickOf({0.0f, 1e-5f, 0.01f, 1.0f / 60, 0.1f, 0.25f, 0.37f, 0.5f, 1.3f});
    }

    eng::Animation* animation() {
        std::vector<eng::SpriteFrame*> frames;
        const int count = 1 + pick(4);
        for (int i = 0; i < count; ++i) frames.push_back(frames_[size_t(pick(4))].get());
        auto* animation = eng::Animation::createWithSpriteFrames(
            frames, pickOf({0.0f, 0.01f, 0.05f, 0.1f, 1.0f / 30, 0.4f}), unsigned(1 + pick(3)));
        animation->setRestoreOriginalFrame(chance(0.5));
        return animation;
    }

    eng::FiniteTimeAction* callback(int node) {
        const int id = nextCallback_++;
        return eng::CallFunc::create([this, id, node] {
            log_ << " call" << id;
            // What callbacks do in a game: start, stop, pause.
            if (chance(0.2)) runRandom(pick(kNodes));
            if (chance(0.1)) nodes_[size_t(node)]->stopActionByTag(pick(3));
            if (chance(0.05)) nodes_[size_t(pick(kNodes))]->pause();
        });
    }

    // At the top, mostly sequences and animations: the actions that have
    // quiet frames.
    eng::FiniteTimeAction* tree(int node, int depth) {
        const int kinds = depth >= 3 ? 9 : 13;
        int kind = pick(kinds);
        if (depth == 0 && chance(0.6)) kind = chance(0.7) ? 9 : 8;
        switch (kind) {
            case 0:
            case 1:
            case 2:
                return eng::DelayTime::create(duration());
            case 3:
                return eng::ScaleTo::create(chance(0.5) ? 0.0f : duration(), 0.5f + pick(4));
            case 4:
                return eng::MoveBy::create(duration(), {float(pick(50)), float(pick(50))});
            case 5:
                return eng::RotateBy::create(duration(), float(pick(360)));
            case 6:
                return eng::FadeTo::create(duration(), uint8_t(pick(256)));
            case 7:
                return callback(node);
            case 8: {
                eng::Animate* animate = eng::Animate::create(animation());
                return animate;
            }
            case 9:
            case 10: {
                std::vector<eng::FiniteTimeAction*> parts;
                const int count = 1 + pick(5);
                for (int i = 0; i < count; ++i) parts.push_back(tree(node, depth + 1));
                return eng::Sequence::create(parts);
            }
            case 11:
                return eng::Repeat::create(tree(node, depth + 1), unsigned(1 + pick(3)));
            default: {
                if (chance(0.5))
                    return eng::Spawn::create({tree(node, depth + 1), tree(node, depth + 1)});
                auto* inner = tree(node, depth + 1);
                auto* interval = dynamic_cast<eng::ActionInterval*>(inner);
                return interval != nullptr ? eng::EaseExponentialOut::create(interval) : inner;
            }
        }
    }

    // Mostly loops for ever, like the idle loops of a game's enemies.
    void runRandom(int node) {
        eng::FiniteTimeAction* body = tree(node, 0);
        if (chance(0.05)) {
            body = eng::Sequence::create({body, eng::RemoveSelf::create()});
        }
        eng::Action* action = body;
        auto* interval = dynamic_cast<eng::ActionInterval*>(body);
        if (interval != nullptr && interval->getDuration() > 0.0f && chance(0.7)) {
            action = eng::RepeatForever::create(interval);
        }
        action->setTag(pick(3));
        nodes_[size_t(node)]->runAction(action);
        actions_.emplace_back(action);
    }

    void between() {
        log_.str("");
        if (chance(0.02)) runRandom(pick(kNodes));
        if (chance(0.01)) {
            eng::Node* node = nodes_[size_t(pick(kNodes))].get();
            node->isActive() ? node->pause() : node->resume();
        }
        if (chance(0.005)) nodes_[size_t(pick(kNodes))]->resume();
        if (chance(0.005)) nodes_[size_t(pick(kNodes))]->stopAllActions();
        if (chance(0.01)) {
            // Detached without cleanup, to be attached again later: its actions wait.
            eng::Node* node = nodes_[size_t(pick(kNodes))].get();
            if (node->getParent() != nullptr) {
                node->removeFromParentAndCleanup(false);
            } else {
                td_.scene()->addChild(node);
            }
        }
        if (chance(0.003) && !actions_.empty()) {
            // The same action object run a second time while it runs.
            nodes_[size_t(pick(kNodes))]->runAction(
                actions_[size_t(pick(int(actions_.size())))].get());
        }
    }

    std::string describe() {
        std::ostringstream line;
        line.precision(9);
        line << "frame " << frame_ << ":" << log_.str();
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const eng::Sprite& n = *nodes_[i];
            int shown = -1;
            for (size_t f = 0; f < frames_.size(); ++f) {
                if (n.isFrameDisplayed(frames_[f].get())) shown = int(f);
            }
            line << " | " << i << (n.getParent() ? " in" : " out") << (n.isActive() ? "" : " idle")
                 << " " << n.getPositionX() << "," << n.getPositionY() << " s" << n.getScaleX()
                 << "," << n.getScaleY() << " r" << n.getRotation() << " o" << int(n.getOpacity())
                 << (n.isVisible() ? " v" : " h") << " f" << shown << " a"
                 << n.getNumberOfRunningActions();
        }
        for (const auto& action : actions_) {
            auto* interval = dynamic_cast<eng::ActionInterval*>(action.get());
            if (auto* forever = dynamic_cast<eng::RepeatForever*>(action.get())) {
                interval = forever->getInnerAction();
            }
            if (interval != nullptr) line << " e" << interval->getElapsed();
        }
        return line.str();
    }

    TestDirector td_;
    std::mt19937 rng_;
    eng::RefPtr<eng::Texture> texture_;
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames_;
    std::vector<eng::RefPtr<eng::Sprite>> nodes_;
    std::vector<eng::RefPtr<eng::Action>> actions_;
    std::ostringstream log_;
    int frame_ = 0;
    int nextCallback_ = 0;
    size_t skippedBefore_ = 0;
};

class QuietStepsTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(QuietStepsTest, SkippedAndSteppedPlaysAreTheSameFrameByFrame) {
    constexpr int kFrames = 2400;
    std::vector<std::string> stepped, skipped;
    {
        RandomWorld world(GetParam(), false);
        stepped = world.play(kFrames);
        EXPECT_EQ(world.skipped(), 0u);
    }
    size_t skips = 0;
    {
        RandomWorld world(GetParam(), true);
        skipped = world.play(kFrames);
        skips = world.skipped();
    }
    EXPECT_GT(skips, size_t(kFrames)) << "the plays compared skipped next to nothing";
    for (size_t i = 0; i < stepped.size(); ++i) {
        ASSERT_EQ(skipped[i], stepped[i]) << "first difference on frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuietStepsTest, ::testing::Range(1u, 13u));

// The game's loops, played with and without skipping: the same changes on
// the same frames, and steps only where something changes (or a little
// before, where a boundary is too close to prove).
struct LoopCase {
    std::string name;
    std::function<eng::Action*(const std::vector<eng::SpriteFrame*>&)> make;
};

class QuietLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(QuietLoopTest, IsSteppedOnlyWhereItChangesAndChangesOnTheSameFrames) {
    constexpr int kFrames = 600;
    std::vector<std::string> plays[2];
    size_t steps[2] = {0, 0};  // frames stepped in full while the action ran
    for (int skips = 0; skips < 2; ++skips) {
        TestDirector td;
        eng::ActionManager* manager = td.director()->getActionManager();
        manager->setSkipsQuietSteps(skips == 1);
        const size_t skippedBefore = manager->getSkippedSteps();
        eng::RefPtr<eng::Texture> texture =
            eng::Texture::createWithImage(eng::Image(8, 2, std::vector<uint8_t>(64, 255)));
        std::vector<eng::RefPtr<eng::SpriteFrame>> held;
        std::vector<eng::SpriteFrame*> frames;
        for (int i = 0; i < 4; ++i) {
            held.emplace_back(
                eng::SpriteFrame::createWithTexture(texture.get(), eng::Rect(2.0f * i, 0, 2, 2)));
            frames.push_back(held.back().get());
        }
        auto* picture = eng::Sprite::createWithTexture(texture.get());
        td.scene()->addChild(picture);
        picture->runAction(GetParam().make(frames));
        std::string last;
        size_t running = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (picture->getNumberOfRunningActions() > 0) ++running;
            td.step();
            std::ostringstream state;
            state.precision(9);
            int shown = -1;
            for (size_t f = 0; f < frames.size(); ++f) {
                if (picture->isFrameDisplayed(frames[f])) shown = int(f);
            }
            state << picture->getScaleX() << "," << picture->getScaleY() << " " << shown << " "
                  << picture->getPositionX() << "," << picture->getPositionY();
            if (state.str() != last)
                plays[skips].push_back(std::to_string(frame) + ": " + state.str());
            last = state.str();
        }
        steps[skips] = running - (manager->getSkippedSteps() - skippedBefore);
        manager->setSkipsQuietSteps(true);
    }
    EXPECT_EQ(plays[1], plays[0]);
    EXPECT_GE(plays[0].size(), 5u) << "an action that changes";
    EXPECT_LE(steps[1], plays[0].size() + 4) << "steps beyond the changes";
}

INSTANTIATE_TEST_SUITE_P(
    Loops, QuietLoopTest,
    ::testing::Values(
        // An enemy's idle loop: squashed for half a second, upright for half a second.
        LoopCase{"IdleLoop",
                 [](const std::vector<eng::SpriteFrame*>&) -> eng::Action* {
                     return eng::RepeatForever::create(eng::Sequence::create(
                         {eng::ScaleTo::create(0.0f, 1.0f, 0.875f), eng::DelayTime::create(0.5f),
                          eng::ScaleTo::create(0.0f, 1.0f), eng::DelayTime::create(0.5f)}));
                 }},
        LoopCase{"FrameAnimation",
                 [](const std::vector<eng::SpriteFrame*>& frames) -> eng::Action* {
                     return eng::RepeatForever::create(eng::Animate::create(
                         eng::Animation::createWithSpriteFrames(frames, 0.1f)));
                 }},
        LoopCase{"AnimationOfSeveralLoops",
                 [](const std::vector<eng::SpriteFrame*>& frames) -> eng::Action* {
                     return eng::RepeatForever::create(eng::Animate::create(
                         eng::Animation::createWithSpriteFrames(frames, 0.07f, 3)));
                 }},
        // A sparkle: its frames once, then gone (here: grown, so it can be watched).
        LoopCase{
            "AnimationInASequence",
            [](const std::vector<eng::SpriteFrame*>& frames) -> eng::Action* {
                return eng::RepeatForever::create(eng::Sequence::create(
                    {eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.1f)),
                     eng::ScaleTo::create(0.0f, 2.0f), eng::DelayTime::create(0.35f),
                     eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.05f, 2)),
                     eng::ScaleTo::create(0.0f, 1.0f)}));
            }},
        // An enemy's attack: a wait, then a lunge there and back; the moves
        // are stepped, the wait is not.
        LoopCase{"WaitAndLunge",
                 [](const std::vector<eng::SpriteFrame*>&) -> eng::Action* {
                     return eng::RepeatForever::create(eng::Sequence::create(
                         {eng::DelayTime::create(1.11f), eng::MoveTo::create(0.1f, {0.0f, 30.0f}),
                          eng::CallFunc::create([] {}), eng::MoveTo::create(0.1f, {0.0f, 0.0f})}));
                 }},
        LoopCase{"PausesBetweenScales",
                 [](const std::vector<eng::SpriteFrame*>&) -> eng::Action* {
                     return eng::Sequence::create(
                         {eng::DelayTime::create(0.37f), eng::ScaleTo::create(0.0f, 2.0f),
                          eng::DelayTime::create(1.0f / 60), eng::ScaleTo::create(0.0f, 3.0f),
                          eng::DelayTime::create(0.25f), eng::ScaleTo::create(0.0f, 1.5f),
                          eng::DelayTime::create(7.0f), eng::ScaleTo::create(0.0f, 1.0f)});
                 }}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

}  // namespace
