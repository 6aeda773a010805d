// The particle emitter and frame animations, stepped by the director.

#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/platform/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// Advances the scene by a counted number of frames, each 1/60 s, and checks what emitters and
// frame animations report at that moment. Step counts add up within a test, so changing one shifts
// the time of every later check. Most checks sit clear of a change of state instead of exactly on
// it, which keeps rounding of the summed time from deciding the result. Emitters that remove
// themselves are held by a RefPtr, so they can still be asked for their state afterwards.
class ParticleTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Seeding again before each test gives it the same random sequence, whichever tests ran
        // earlier.
        eng::Random::getInstance()->seed(7);
    }
};

TEST_F(ParticleTest, ExplosionEmitsForItsDurationThenRemovesItself) {
    auto* burst = eng::ParticleSystem::createExplosion();
    burst->setEmissionRate(350);
    burst->setSpeed(200);
    burst->setLife(1.0f);
    burst->setLifeVar(0.0f);  // no particle dies before the count below
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(621, 683);
    scene_->addChild(burst);
    // The scene gives up the emitter when it finishes; this reference keeps the object alive for
    // the checks after that.
    eng::RefPtr<eng::ParticleSystem> watch(burst);

    // 3 frames are 0.05 s, half of the emission time.
    step(3);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
    draw();    // particles without a texture are drawn as squares
    step(10);  // past the 0.1 s of emission
    EXPECT_FALSE(burst->isActive());
    // 350 a second for 0.1 s: 35 particles.
    EXPECT_NEAR(burst->getParticleCount(), 35, 1);
    // 74 frames in all, or 1.23 s. The last particle is born by about 0.1 s and lives exactly 1 s,
    // so none is left after about 1.1 s.
    step(61);  // life 1 s
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(burst->getParent(), nullptr) << "removed itself once finished";
}

TEST_F(ParticleTest, ExplosionPresetLivesUpToSevenSeconds) {
    auto* burst = eng::ParticleSystem::createExplosion();
    burst->setAutoRemoveOnFinish(true);
    scene_->addChild(burst);
    eng::RefPtr<eng::ParticleSystem> watch(burst);
    EXPECT_EQ(burst->getTotalParticles(), 700);
    // 10 frames are 0.17 s: emission is over, while the particles live on.
    step(10);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
    // 431 frames in all, or 7.18 s, just past the latest possible death at about 0.1 + 7 s.
    step(60 * 7 + 1);  // life 5 s + variance 2 s
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(burst->getParent(), nullptr) << "removed itself once finished";
}

TEST_F(ParticleTest, CapacityBoundsTheParticleCount) {
    auto* fountain = eng::ParticleSystem::create(50);
    fountain->setDuration(eng::ParticleSystem::kDurationInfinity);
    fountain->setEmissionRate(1000);
    fountain->setLife(10);
    fountain->setStartSize(4);
    scene_->addChild(fountain);
    // One second at this rate asks for 1000 particles, none of which is meant to die so early. The
    // 50 places fill within a few frames, and a full emitter has to stay active.
    step(60);
    EXPECT_EQ(fountain->getParticleCount(), 50);
    EXPECT_TRUE(fountain->isActive());
}

TEST_F(ParticleTest, PausedDirectorFreezesTheEmitter) {
    auto* burst = eng::ParticleSystem::createExplosion();
    scene_->addChild(burst);
    step(2);
    const int before = burst->getParticleCount();
    director_->pause();
    // Half a second would end the 0.1 s emission if time passed, so both the count and the active
    // state show that it stood still.
    step(30);
    EXPECT_EQ(burst->getParticleCount(), before);
    EXPECT_TRUE(burst->isActive());
    director_->resume();
}

class AnimateTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            // The frames are 10, 11 and 12 wide, so the sprite's width tells which one is shown.
            files_.push_back(writePng("frame" + std::to_string(i) + ".png",
                                      halvesImage(10 + i, 10, kRed, kBlue)));
        }
    }
    // In playing order, as returned by writePng; the tests compare them with the sprite's image
    // name.
    std::vector<std::string> files_;
};

TEST_F(AnimateTest, SwitchesFramesAtEachDelay) {
    auto* sprite = eng::Sprite::create(files_[0]);
    scene_->addChild(sprite);
    auto* animation = eng::Animation::createWithFiles(files_, 0.1f);
    sprite->runAction(eng::Animate::create(animation));
    step(1);
    EXPECT_EQ(sprite->getImageName(), files_[0]);
    // 7 frames in all. One fewer would land on the 0.1 s switch itself.
    step(6);  // 0.117 s
    EXPECT_EQ(sprite->getImageName(), files_[1]);
    EXPECT_EQ(sprite->getContentSize().width, 11.0f);
    step(6);  // 0.217 s
    EXPECT_EQ(sprite->getImageName(), files_[2]);
    // 25 frames in all, or 0.42 s, past the 0.3 s that three frames last. The finished action must
    // also have left the sprite.
    step(12);
    EXPECT_EQ(sprite->getImageName(), files_[2]) << "ends on the last frame";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    const std::string original = writePng("original.png", halvesImage(30, 30, kGreen, kGreen));
    auto* sprite = eng::Sprite::create(original);
    scene_->addChild(sprite);
    auto* animation = eng::Animation::createWithFiles(files_, 0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(eng::Animate::create(animation));
    // 0.05 s falls on the switch from the first frame to the second. Either is fine here, as the
    // check only asks that the original is gone.
    step(3);
    EXPECT_NE(sprite->getImageName(), original);
    step(20);
    EXPECT_EQ(sprite->getImageName(), original);
    // No animation frame is wider than 12, so a size of 30 x 30 shows that the size came back
    // along with the name.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 30));
}

TEST_F(AnimateTest, RepeatsForeverAndMissingFramesKeepTheirSlot) {
    std::vector<std::string> files = {files_[0], (dir_ / "gone.png").string()};
    auto* sprite = eng::Sprite::create(files_[0]);
    scene_->addChild(sprite);
    auto* animate = eng::Animate::create(eng::Animation::createWithFiles(files, 0.1f));
    // Two slots of 0.1 s each: the file that does not exist counts towards the duration like any
    // other.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.2f);
    sprite->runAction(eng::RepeatForever::create(animate));
    step(9);  // 0.15 s: the missing frame shows as empty
    EXPECT_EQ(sprite->getImageName(), files[1]);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // 15 frames in all; the first round ends at 0.2 s, so this is 0.05 s into the second.
    step(6);  // 0.25 s: back to the first frame
    EXPECT_EQ(sprite->getImageName(), files[0]);
}

}  // namespace
