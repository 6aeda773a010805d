// Scene transitions as drawn: the cross-fade blends the old scene as one
// picture into the new one, the colour fade passes through its colour, and
// the offscreen layer leaves the target's mapping and clips as they were.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director/TransitionFade.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// True when every channel is within `tolerance` of the expected one.
::testing::AssertionResult near(eng::Color4B actual, eng::Color4B expected, int tolerance = 2) {
    auto close = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

// The running scene is red with a green square at (100..200, 100..200); the
// scene faded to is blue.
class TransitionDrawTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene_->addChild(eng::LayerColor::create(kRed));
        auto* square = eng::LayerColor::create(kGreen, 100, 100);
        square->setPosition(100, 100);
        scene_->addChild(square);
        next_ = eng::Scene::create();
        next_->addChild(eng::LayerColor::create(kBlue));
        step();
    }

    // Starts the fade and steps `framesIn` frames into it.
    void fadeTo(eng::TransitionFade* fade, int framesIn) {
        director_->replaceScene(fade);
        step(1);  // the fade starts at the end of this frame
        step(framesIn);
    }

    static constexpr float kSeconds = 0.4f;  // 24 frames: half way after 12
    eng::RefPtr<eng::Scene> next_;           // waits, unparented, across frames
};

TEST_F(TransitionDrawTest, CrossFadeBlendsTheOldSceneAsOnePicture) {
    auto* fade = eng::TransitionFade::create(kSeconds, next_.get());
    EXPECT_TRUE(fade->isCrossFade());
    fadeTo(fade, 12);
    ASSERT_NEAR(fade->getProgress(), 0.5f, 1e-4f);
    draw();
    EXPECT_TRUE(near(pixel(600.5f, 1000.5f), {128, 0, 127, 255})) << "half red, half blue";
    EXPECT_TRUE(near(pixel(150.5f, 150.5f), {0, 128, 127, 255}))
        << "the square hides the red below it: the old scene fades as a whole";

    step(6);  // three quarters
    draw();
    EXPECT_TRUE(near(pixel(600.5f, 1000.5f), {64, 0, 191, 255}));

    step(7);
    EXPECT_EQ(director_->getRunningScene(), next_.get());
    draw();
    EXPECT_EQ(pixel(150.5f, 150.5f), kBlue);
}

TEST_F(TransitionDrawTest, ColourFadePassesThroughItsColour) {
    auto* fade = eng::TransitionFade::create(kSeconds, next_.get(), eng::Color3B::white());
    EXPECT_FALSE(fade->isCrossFade());
    fadeTo(fade, 12);
    draw();
    EXPECT_TRUE(near(pixel(600.5f, 1000.5f), kWhite)) << "fully covered half way";
    step(6);
    draw();
    EXPECT_TRUE(near(pixel(600.5f, 1000.5f), {128, 128, 255, 255}))
        << "the new scene half way out of white";
}

TEST_F(TransitionDrawTest, OldSceneClipsWorkInsideTheLayerAndTheScreenKeepsItsOwn) {
    auto* holder = eng::ClippingRectangleNode::create({0, 0, 300, 300});
    auto* white = eng::LayerColor::create(kWhite);
    holder->addChild(white);
    scene_->addChild(holder);
    fadeTo(eng::TransitionFade::create(kSeconds, next_.get()), 12);

    renderer_->pushClipRect({0, 0, 1242, 1000});
    director_->drawScene(*renderer_);
    renderer_->popClipRect();
    renderer_->present();
    EXPECT_TRUE(near(pixel(250.5f, 250.5f), {128, 128, 255, 255})) << "white inside the clip";
    EXPECT_TRUE(near(pixel(600.5f, 800.5f), {128, 0, 127, 255})) << "red outside it";
    EXPECT_TRUE(near(pixel(600.5f, 1500.5f), kBlack)) << "the screen's clip still holds after";
}

// A target of another size than the design area is letterboxed through
// SDL's logical size, as a window is: the layer must give that mapping back.
TEST_F(TransitionDrawTest, LetterboxedTargetKeepsItsMappingAfterTheLayer) {
    renderer_ = eng::SdlRenderer::createHeadless(621, 1104);
    ASSERT_NE(renderer_, nullptr);
    fadeTo(eng::TransitionFade::create(kSeconds, next_.get()), 12);
    draw();
    const eng::Image picture = renderer_->readPixels();
    ASSERT_EQ(picture.getWidth(), 621);
    ASSERT_EQ(picture.getHeight(), 1104);
    EXPECT_TRUE(near(picture.getPixel(300, 500), {128, 0, 127, 255}));
    EXPECT_TRUE(near(picture.getPixel(75, 1104 - 75), {0, 128, 127, 255}))
        << "the square at design (100..200, 100..200) is at pixels (50..100) from the bottom left";
    EXPECT_EQ(renderer_->getLayerPixelsWide(), 621);
    EXPECT_EQ(renderer_->getLayerPixelsHigh(), 1104)
        << "the old scene is drawn at the target's size, not at four times its pixels";
}

}  // namespace
