// The renderer leaves out what later opaque drawing hides and draws opaque
// pictures without blending, and the frame stays the same pixel for pixel
// as the plain loop that makes every call the nodes ask for, blended, in
// order: on the design-size target and on a half-size letterboxed one (where
// SDL rounds every rectangle to pixels on its own), with fractional places,
// scales, rotations, clips, opacities and translucent pictures.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/CoverageGrid.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "render_fixture.h"
#include "tests/support/FrameReplay.h"

namespace {

using namespace rendertest;

// A w x h picture of one colour, with its first pixel of alpha `corner`
// (255: the picture is opaque).
eng::Texture* picture(int w, int h, eng::Color4B colour, uint8_t corner = 255) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r, rgba[i + 1] = colour.g, rgba[i + 2] = colour.b, rgba[i + 3] = colour.a;
    }
    rgba[3] = corner;
    return eng::Texture::createWithImage(eng::Image(w, h, std::move(rgba)));
}

eng::Sprite* addSprite(eng::Node* parent, eng::Texture* texture, eng::Vec2 at, float scale = 1) {
    auto* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(at.x, at.y);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

class DrawQueueTest : public SceneFixture {
protected:
    // Draws the scene, then replays what it asked for plainly on the same
    // target; true when both pictures are the same byte for byte.
    ::testing::AssertionResult drawsLikeThePlainLoop() {
        testsupport::DumpingRenderer dumping(*renderer_);
        director_->drawScene(dumping);
        const eng::Image engine = renderer_->readPixels();
        testsupport::NaiveReplay naive(renderer_->getSdlRenderer());
        naive.draw(dumping.calls);
        naive.restoreTextures(dumping.calls);
        return samePixels(engine, renderer_->readPixels());
    }

    uint64_t leftOutBy(const std::function<void()>& drawing) {
        const uint64_t before = renderer_->getCoveredDrawsSkipped();
        drawing();
        return renderer_->getCoveredDrawsSkipped() - before;
    }
};

TEST_F(DrawQueueTest, ACoveredSpriteIsLeftOutAndAnUncoveredOneDrawn) {
    addSprite(scene_, picture(100, 100, kGreen, 128), {300.5f, 400.25f});  // under the panel
    addSprite(scene_, picture(100, 100, kBlue, 128), {900.0f, 1800.0f});   // beside it
    addSprite(scene_, picture(400, 400, kRed), {330.0f, 420.0f});          // the opaque panel
    EXPECT_EQ(leftOutBy([&] { draw(); }), 1u);
    EXPECT_EQ(pixel(900.5f, 1800.5f), kBlue) << "the uncovered one shows";
    EXPECT_TRUE(drawsLikeThePlainLoop());
}

struct CoverCase {
    const char* name;
    uint8_t corner;   // alpha of one pixel of the panel's picture
    uint8_t opacity;  // the panel sprite's opacity
    bool additive;    // the panel added, not blended
    bool hidden;      // the sprite below is left out
};

class CoverRuleTest : public DrawQueueTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverRuleTest, OnlyAnOpaquePictureDrawnWholeHidesWhatIsBelow) {
    const CoverCase& c = GetParam();
    addSprite(scene_, picture(80, 80, kGreen), {600.0f, 1000.0f});
    auto* panel = addSprite(scene_, picture(300, 300, kRed, c.corner), {600.0f, 1000.0f});
    panel->setOpacity(c.opacity);
    if (c.additive) {
        renderer_->setBlendMode(eng::BlendMode::Additive);
    }
    EXPECT_EQ(leftOutBy([&] { draw(); }), c.hidden ? 1u : 0u);
    renderer_->setBlendMode(eng::BlendMode::Normal);
    EXPECT_TRUE(drawsLikeThePlainLoop());
}

INSTANTIATE_TEST_SUITE_P(Cases, CoverRuleTest,
                         ::testing::Values(CoverCase{"Opaque", 255, 255, false, true},
                                           CoverCase{"OnePixelSeeThrough", 254, 255, false, false},
                                           CoverCase{"FadedSprite", 255, 254, false, false},
                                           CoverCase{"Additive", 255, 255, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawQueueTest, AClippedPanelHidesOnlyWhatIsInsideItsClip) {
    addSprite(scene_, picture(200, 200, kGreen), {600.0f, 1000.0f});
    auto* clip = eng::ClippingRectangleNode::create({550, 950, 100, 100});
    scene_->addChild(clip);
    addSprite(clip, picture(400, 400, kRed), {600.0f, 1000.0f});
    EXPECT_EQ(leftOutBy([&] { draw(); }), 0u) << "the green square shows around the clip";
    EXPECT_EQ(pixel(520.5f, 1000.5f), kGreen);
    EXPECT_EQ(pixel(600.5f, 1000.5f), kRed);
    EXPECT_TRUE(drawsLikeThePlainLoop());
}

TEST_F(DrawQueueTest, TwoPanelsTogetherHideTheBackdropAndWhatLiesOffTheScreenIsLeftOut) {
    scene_->addChild(eng::LayerColor::create(kBlue));
    addSprite(scene_, picture(50, 50, kGreen), {300.0f, -200.0f});  // below the screen
    auto* top = addSprite(scene_, picture(1242, 1104, kRed), {621.0f, 1656.0f});
    auto* bottom = addSprite(scene_, picture(1242, 1104, kGreen), {621.0f, 552.0f});
    (void)top, (void)bottom;
    EXPECT_EQ(leftOutBy([&] { draw(); }), 2u);
    EXPECT_TRUE(drawsLikeThePlainLoop());
}

// A sprite over whole cells (80..128 points each way from the top left)
// under a panel reaching a fraction of a point past them: whether the
// rounding of the panel to pixels leaves a row or column of the sprite
// showing depends on the fractions and the target's size; either way the
// frame must be the plain loop's.
struct PanelSpan {
    float from, to;  // in points, each way
};

class EdgeTest : public DrawQueueTest, public ::testing::WithParamInterface<PanelSpan> {};

TEST_P(EdgeTest, APanelAFractionPastTheSpriteHidesItOnlyWhenItCoversEveryPixel) {
    const PanelSpan span = GetParam();
    const float middle = (span.from + span.to) / 2.0f;
    for (const int width : {1242, 621, 414}) {
        renderer_ = eng::SdlRenderer::createHeadless(width, width * 16 / 9);
        ASSERT_NE(renderer_, nullptr);
        scene_->removeAllChildren();
        addSprite(scene_, picture(48, 48, kGreen), {104.0f, 2208.0f - 104.0f});
        addSprite(scene_, picture(64, 64, kRed), {middle, 2208.0f - middle},
                  (span.to - span.from) / 64.0f);
        draw();
        EXPECT_TRUE(drawsLikeThePlainLoop()) << width << " pixels wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, EdgeTest,
                         ::testing::Values(PanelSpan{80.0f, 128.0f}, PanelSpan{79.7f, 128.3f},
                                           PanelSpan{64.6f, 128.3f}, PanelSpan{79.4f, 128.6f},
                                           PanelSpan{63.2f, 129.1f}, PanelSpan{79.9f, 128.9f},
                                           PanelSpan{78.5f, 128.2f}, PanelSpan{79.1f, 129.7f}));

// Random scenes: pictures opaque and translucent at fractional places and
// scales, some turned or faded, colour layers, clips; the frame must be the
// plain loop's on both targets, and much of it must be left out.
class RandomSceneTest : public DrawQueueTest, public ::testing::WithParamInterface<int> {
protected:
    void build(unsigned seed) {
        std::mt19937 random(seed);
        auto real = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        auto chance = [&](float p) { return real(0.0f, 1.0f) < p; };
        std::vector<eng::Texture*> textures;
        for (int i = 0; i < 12; ++i) {
            const eng::Color4B colour{uint8_t(random() % 256), uint8_t(random() % 256),
                                      uint8_t(random() % 256), uint8_t(chance(0.7f) ? 255 : 90)};
            textures.push_back(picture(8 + int(random() % 300), 8 + int(random() % 300), colour,
                                       chance(0.8f) ? colour.a : 0));
        }
        eng::Node* parent = scene_;
        for (int i = 0; i < 160; ++i) {
            if (i % 40 == 20) {
                auto* clip = eng::ClippingRectangleNode::create(
                    {real(0, 900), real(0, 1800), real(50, 600), real(50, 900)});
                scene_->addChild(clip);
                parent = clip;
            } else if (i % 40 == 0) {
                parent = scene_;
            }
            if (chance(0.08f)) {
                auto* layer = eng::LayerColor::create(
                    {uint8_t(random() % 256), 40, 200, uint8_t(chance(0.5f) ? 255 : 120)},
                    real(10, 1300), real(10, 2300));
                layer->setPosition(real(-100, 1200), real(-100, 2200));
                parent->addChild(layer);
                continue;
            }
            auto* sprite = addSprite(parent, textures[random() % textures.size()],
                                     {real(-150, 1400), real(-150, 2400)}, real(0.3f, 3.0f));
            if (chance(0.1f)) sprite->setRotation(real(0, 360));
            if (chance(0.1f)) sprite->setOpacity(uint8_t(random() % 256));
            if (chance(0.1f)) sprite->setFlippedX(true);
        }
    }
};

TEST_P(RandomSceneTest, FrameIsThePlainLoopsOnBothTargets) {
    build(unsigned(GetParam()));
    EXPECT_GT(leftOutBy([&] { draw(); }), 10u) << "the scenes are meant to hide a good part";
    EXPECT_TRUE(drawsLikeThePlainLoop()) << "design-size target";

    renderer_ = eng::SdlRenderer::createHeadless(621, 1104);
    ASSERT_NE(renderer_, nullptr);
    draw();
    EXPECT_TRUE(drawsLikeThePlainLoop()) << "half-size letterboxed target";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSceneTest, ::testing::Values(1, 2, 3, 4, 5, 6));

// A title-like frame: a backdrop colour, full-screen pictures nothing
// moves, then a sprite that moves every frame. The unchanged opening is
// composed once and copied in one piece; whenever one of its pictures moves
// or changes its pixels, the frame is composed again; every frame is the
// plain loop's, on targets with and without bars.
class ComposedOpeningTest : public DrawQueueTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DrawQueueTest::SetUp();
        const int width = GetParam();
        if (width != 1242) renderer_ = eng::SdlRenderer::createHeadless(width, 1104);
        ASSERT_NE(renderer_, nullptr);
        scene_->addChild(eng::LayerColor::create({20, 40, 60, 255}));
        sky_ = addSprite(scene_, picture(621, 1104, kBlue), {621.0f, 1104.0f}, 2.0f);
        hills_ = addSprite(scene_, picture(1242, 1000, {0, 128, 0, 200}), {621.0f, 500.0f});
        ground_ = addSprite(scene_, picture(1242, 640, {90, 60, 30, 255}, 0), {621.0f, 320.0f});
        mover_ = addSprite(scene_, picture(100, 100, kRed, 128), {100.0f, 1500.0f});
    }

    // The next frame: the mover a little further on.
    void nextFrame() {
        mover_->setPosition(mover_->getPositionX() + 7.25f, mover_->getPositionY());
        draw();
    }

    eng::Sprite* sky_ = nullptr;
    eng::Sprite* hills_ = nullptr;
    eng::Sprite* ground_ = nullptr;
    eng::Sprite* mover_ = nullptr;
};

TEST_P(ComposedOpeningTest, StaticPicturesAreComposedOnceAndRedrawnWhenTheyChange) {
    const uint64_t reusedBefore = renderer_->getComposedOpeningsReused();
    for (int frame = 0; frame < 4; ++frame) {
        nextFrame();
        EXPECT_TRUE(drawsLikeThePlainLoop()) << "frame " << frame;
    }
    EXPECT_GE(renderer_->getComposedOpeningsReused() - reusedBefore, 3u)
        << "from the second frame on, the opening comes in one piece";

    hills_->setPositionY(hills_->getPositionY() + 0.5f);
    nextFrame();
    EXPECT_TRUE(drawsLikeThePlainLoop()) << "the hills moved half a point";

    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 1242, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(grey, nullptr);
    SDL_FillRect(grey, nullptr, 0xff808080u);
    ASSERT_TRUE(ground_->getTexture()->replacePixels(grey));
    draw();  // nothing else moved
    EXPECT_TRUE(drawsLikeThePlainLoop()) << "after the ground's pixels changed";
    nextFrame();
    EXPECT_TRUE(drawsLikeThePlainLoop()) << "and the frame after";
    const eng::Image shown = renderer_->readPixels();
    EXPECT_EQ(shown.getPixel(shown.getWidth() / 2, shown.getHeight() - 4),
              eng::Color4B(128, 128, 128, 255))
        << "the ground is drawn with its new pixels";

    for (const eng::Color4B colour : {kWhite, kBlack, kWhite}) {
        hills_->setTexture(picture(1242, 1000, colour));
        draw();
        EXPECT_TRUE(drawsLikeThePlainLoop()) << "after the hills became another picture";
        draw();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ComposedOpeningTest, ::testing::Values(1242, 621, 700),
                         [](const auto& info) {
                             return info.param == 1242  ? std::string("DesignSize")
                                    : info.param == 621 ? std::string("HalfSize")
                                                        : std::string("WithBars");
                         });

TEST(CoverageGrid, CoversOnlyWholeCellsAndTheAreaEdge) {
    eng::CoverageGrid grid;
    grid.reset(100.0f, 60.0f);
    grid.cover({10.0f, 10.0f, 40.0f, 40.0f});
    EXPECT_TRUE(grid.hides({16.0f, 16.0f, 16.0f, 0.5f})) << "one whole cell inside";
    EXPECT_FALSE(grid.hides({10.0f, 10.0f, 40.0f, 40.0f}))
        << "the edges fall inside cells only partly covered";
    EXPECT_TRUE(grid.hides({-30.0f, 60.0f, 10.0f, 10.0f})) << "wholly outside the area";
    grid.cover({0.0f, 0.0f, 100.0f, 60.0f});
    EXPECT_TRUE(grid.hides({-5.0f, -5.0f, 110.0f, 70.0f}))
        << "a cover reaching the area's edge covers its last, partial cells";
}

}  // namespace
