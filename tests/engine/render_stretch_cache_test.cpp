// On the software renderer a picture drawn at another size comes from a copy
// kept stretched at the size it covers; every frame must stay the plain SDL2
// loop's pixel for pixel, both where the kept copy is used and where the
// copy is left to SDL (cut by a clip, mirrored, sampled to the nearest
// pixel, a target with bars), while the pictures' colour, alpha, pixels and
// target change between frames. The kept copies stay within their budget
// and go when unused.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/StretchCache.h"
#include "engine/render/Texture.h"
#include "render_fixture.h"
#include "tests/support/FrameReplay.h"

namespace {

using rendertest::kBlack;
using rendertest::kWhite;

// w x h pixels (ARGB8888) of random colours and alphas, the border
// see-through (as the field's tiles are), so any other sampling shows.
SDL_Surface* noiseSurface(int w, int h, unsigned seed, bool opaque = false) {
    std::mt19937 random(seed);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; surface != nullptr && y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < w; ++x) {
            const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            const uint32_t alpha = opaque   ? 255u
                                   : border ? uint32_t(random() % 64)
                                            : uint32_t(128 + random() % 128);
            row[x] = alpha << 24 | (uint32_t(random()) & 0xffffffu);
        }
    }
    return surface;
}

eng::Texture* noise(int w, int h, unsigned seed, bool opaque = false) {
    return eng::Texture::createWithSurface(noiseSurface(w, h, seed, opaque));
}

// What one frame draws after its clear, given the frame's index.
using Drawing = std::function<void(eng::Renderer&, int frame)>;

// A copy of `source` pixels of the texture over `dest` (design points, y up).
void copy(eng::Renderer& r, const eng::Texture& texture, eng::Rect source, eng::Rect dest,
          eng::Color4B colour = kWhite, bool flipX = false) {
    r.drawTexture(texture, source, dest, eng::Transform::identity(), colour, flipX);
}

class StretchCacheTest : public ::testing::Test {
protected:
    void SetUp() override { useTarget(621, 1104); }

    void useTarget(int w, int h) {
        renderer_ = eng::SdlRenderer::createHeadless(w, h);
        ASSERT_NE(renderer_, nullptr);
    }

    // Draws frame `index` through the engine, then the same calls plainly
    // on the same target: success when both pictures are the same bytes.
    ::testing::AssertionResult frameIsThePlainLoops(const Drawing& drawing, int index) {
        testsupport::DumpingRenderer dumping(*renderer_);
        dumping.clear(kBlack);
        // A mark that moves every frame: no opening repeats, so no frame is
        // composed into one picture and every copy is made on its own.
        dumping.fillRect({float(index % 50), 0.0f, 2.0f, 2.0f}, eng::Transform::identity(), kWhite);
        drawing(dumping, index);
        dumping.finishFrame();
        const eng::Image engine = renderer_->readPixels();
        testsupport::NaiveReplay naive(renderer_->getSdlRenderer());
        naive.draw(dumping.calls);
        naive.restoreTextures(dumping.calls);
        return rendertest::samePixels(engine, renderer_->readPixels());
    }

    // Several frames, each checked; returns the copies made from kept pictures.
    uint64_t keptCopiesOver(const Drawing& drawing, int frames = 4) {
        const uint64_t before = renderer_->getStretchedCopies();
        for (int i = 0; i < frames; ++i)
            EXPECT_TRUE(frameIsThePlainLoops(drawing, i)) << "frame " << i;
        return renderer_->getStretchedCopies() - before;
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
};

// One tile of 112 x 112 pixels from an atlas, drawn on a 56-point square
// (28 pixels on the half-size target) at `at` (its lower left corner).
struct CopyCase {
    const char* name;
    eng::Vec2 at;
    bool kept;         // made from a kept picture from the second frame on
    eng::Rect clip{};  // a clip when it has an area
    bool flipped = false;
    float size = 56.0f;  // points each way
};

class StretchCaseTest : public StretchCacheTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(StretchCaseTest, EveryFrameIsThePlainLoops) {
    const CopyCase& c = GetParam();
    eng::RefPtr<eng::Texture> atlas = noise(914, 572, 7);
    const Drawing drawing = [&](eng::Renderer& r, int) {
        const bool clipped = c.clip.size.width > 0.0f;
        if (clipped) r.pushClipRect(c.clip);
        copy(r, *atlas, {114.0f, 2.0f, 112.0f, 112.0f}, {c.at, {c.size, c.size}}, kWhite,
             c.flipped);
        if (clipped) r.popClipRect();
    };
    const uint64_t kept = keptCopiesOver(drawing);
    if (c.kept) {
        EXPECT_EQ(kept, 3u) << "every frame after the first";
    } else {
        EXPECT_EQ(kept, 0u) << "left to SDL";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchCaseTest,
    ::testing::Values(
        CopyCase{"Inside", {300.3f, 900.7f}, true},
        CopyCase{"AtTheCorner", {0.0f, 2208.0f - 56.0f}, true},
        CopyCase{"AcrossTheLeftEdge", {-20.5f, 900.0f}, true},
        CopyCase{"AcrossTheRightEdge", {1242.0f - 30.25f, 900.0f}, true},
        CopyCase{"AcrossTheTopEdge", {300.0f, 2208.0f - 17.0f}, true},
        CopyCase{"AcrossTheBottomEdge", {300.0f, -33.5f}, true},
        CopyCase{"InsideAClip", {300.0f, 900.0f}, true, {250, 850, 200, 200}},
        CopyCase{"ClipOnItsEdges", {300.0f, 900.0f}, true, {300, 900, 56, 56}},
        CopyCase{"CutByAClipOnTheLeft", {300.0f, 900.0f}, false, {321, 800, 300, 300}},
        CopyCase{"CutByAClipOnTheRight", {300.0f, 900.0f}, false, {200, 800, 131, 300}},
        CopyCase{"CutByAClipAtTheTop", {300.0f, 900.0f}, false, {200, 800, 300, 131}},
        CopyCase{"CutByAClipAtTheBottom", {300.0f, 900.0f}, false, {200, 933, 300, 300}},
        CopyCase{"CutByAClipAndTheEdge", {-20.0f, 900.0f}, true, {-100, 800, 300, 300}},
        CopyCase{"Mirrored", {300.0f, 900.0f}, false, {}, true},
        CopyCase{"AtItsOwnSize", {300.0f, 900.0f}, false, {}, false, 224.0f},
        CopyCase{"AHairFromItsOwnSize", {300.0f, 900.0f}, false, {}, false, 223.3f},
        CopyCase{"Enlarged", {300.0f, 900.0f}, true, {}, false, 300.0f},
        CopyCase{"ThinnerThanAPixel", {300.0f, 900.0f}, false, {}, false, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StretchCacheTest, ColourAlphaAndBlendingMayChangeEveryFrame) {
    eng::RefPtr<eng::Texture> tile = noise(112, 112, 3);
    eng::RefPtr<eng::Texture> opaque = noise(200, 240, 4, true);
    const Drawing drawing = [&](eng::Renderer& r, int frame) {
        const eng::Color4B colours[] = {
            kWhite, {255, 255, 255, 120}, {90, 200, 30, 255}, {10, 250, 140, 33},
            kWhite, {255, 0, 255, 200}};
        const eng::Color4B colour = colours[frame % 6];
        copy(r, *opaque, {0, 0, 200, 240}, {100.5f, 1200.0f, 100.0f, 120.0f}, colour);
        copy(r, *tile, {0, 0, 112, 112}, {130.0f, 1210.0f, 56.0f, 56.0f}, colour);
        r.setBlendMode(frame % 2 == 0 ? eng::BlendMode::Additive : eng::BlendMode::Normal);
        copy(r, *tile, {0, 0, 112, 112}, {150.0f, 1230.0f, 56.0f, 56.0f}, colour);
        r.setBlendMode(eng::BlendMode::Normal);
    };
    EXPECT_EQ(keptCopiesOver(drawing, 8), 22u)
        << "the tile's second copy in the first frame, then all three in each";
}

TEST_F(StretchCacheTest, NewPixelsAndANewTextureAtAnOldAddressAreNeverTheOldPicture) {
    eng::RefPtr<eng::Texture> tile = noise(112, 112, 1);
    const eng::Texture* shown = tile.get();
    const Drawing drawing = [&](eng::Renderer& r, int) {
        copy(r, *shown, {0, 0, 112, 112}, {400.0f, 400.0f, 56.0f, 56.0f});
    };
    EXPECT_EQ(keptCopiesOver(drawing), 3u);

    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 112, 112, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(other, nullptr);
    SDL_FillRect(other, nullptr, 0x80ff8000u);
    ASSERT_TRUE(tile->replacePixels(other));
    EXPECT_EQ(keptCopiesOver(drawing), 3u) << "the new pixels, kept anew";

    // Other textures of the same size, made after this one is freed, until
    // one is at its address (the allocator soon hands it out again; not
    // under ASan, whose quarantine holds freed memory back). Their pixels
    // are made first, so no other allocation takes that address meanwhile.
    const uint64_t serial = tile->getSerial();
    std::vector<SDL_Surface*> pixels;
    for (unsigned i = 0; i < 64; ++i) pixels.push_back(noiseSurface(112, 112, 100 + i));
    std::vector<eng::RefPtr<eng::Texture>> made;
    made.reserve(pixels.size());
    eng::AutoreleasePool::getInstance().clear();
    tile = nullptr;
    size_t used = 0;
    while (used < pixels.size() && (made.empty() || made.back().get() != shown)) {
        made.emplace_back(eng::Texture::createWithSurface(pixels[used++]));
    }
    for (size_t i = used; i < pixels.size(); ++i) SDL_FreeSurface(pixels[i]);
    tile = made.back();
    RecordProperty("new_texture_at_the_freed_address", tile.get() == shown ? "yes" : "no");
    shown = tile.get();
    EXPECT_NE(tile->getSerial(), serial);
    EXPECT_EQ(keptCopiesOver(drawing), 3u) << "the new texture's pixels, kept anew";
}

TEST_F(StretchCacheTest, CopiesIntoALayerAndOnOtherTargetsAreThePlainLoops) {
    eng::RefPtr<eng::Texture> tile = noise(112, 112, 5);
    const Drawing drawing = [&](eng::Renderer& r, int frame) {
        copy(r, *tile, {0, 0, 112, 112}, {200.0f, 600.0f, 56.0f, 56.0f});
        if (r.beginLayer({0, 0, 0, 0})) {
            copy(r, *tile, {0, 0, 112, 112}, {210.0f, 610.0f, 56.0f, 56.0f});
            copy(r, *tile, {0, 0, 112, 112}, {-10.0f, 610.0f, 56.0f, 56.0f});
            r.endLayer(uint8_t(100 + frame * 30));
        }
        copy(r, *tile, {0, 0, 112, 112}, {220.0f, 620.0f, 56.0f, 56.0f});
    };
    // The same pixels at the same size four times a frame: kept from the
    // second copy of the first frame on.
    EXPECT_EQ(keptCopiesOver(drawing), 15u) << "in the layer too";

    useTarget(1242, 2208);  // drawn at half their pixels' size
    EXPECT_EQ(keptCopiesOver(drawing), 15u);

    // Bars: the window's viewport does not start at the corner, the layer's does.
    useTarget(700, 1104);
    EXPECT_EQ(keptCopiesOver(drawing), 7u) << "only the two in the layer, from the second";
}

TEST_F(StretchCacheTest, RandomCopiesOverFramesAreThePlainLoops) {
    std::mt19937 random(11);
    auto real = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    std::vector<eng::RefPtr<eng::Texture>> textures;
    for (unsigned i = 0; i < 4; ++i)
        textures.emplace_back(noise(40 + int(i) * 70, 300 - int(i) * 50, i));
    struct Placed {
        size_t texture;
        eng::Rect source, dest;
        eng::Color4B colour;
        bool clipped;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
        const size_t t = random() % textures.size();
        const float w = float(textures[t]->getPixelsWide());
        const float h = float(textures[t]->getPixelsHigh());
        const float sx = real(0, w / 2), sy = real(0, h / 2);
        placed.push_back(
            {t,
             {std::floor(sx), std::floor(sy), std::floor(real(4, w - sx)),
              std::floor(real(4, h - sy))},
             {real(-100, 1300), real(-100, 2300), real(2, 400), real(2, 400)},
             {uint8_t(random()), uint8_t(random()), 255, uint8_t(random() % 2 ? 255 : random())},
             random() % 4 == 0});
    }
    const Drawing drawing = [&](eng::Renderer& r, int frame) {
        for (const Placed& p : placed) {
            if (p.clipped) r.pushClipRect({100, 300, 700, 900});
            eng::Rect dest = p.dest;
            if (frame % 2 == 1) dest.origin.x += 0.5f;  // back and forth
            copy(r, *textures[p.texture], p.source, dest, p.colour);
            if (p.clipped) r.popClipRect();
        }
    };
    EXPECT_GT(keptCopiesOver(drawing, 5), 40u);
}

TEST_F(StretchCacheTest, KeptPicturesStayInTheirBudgetAndGoWhenUnused) {
    eng::RefPtr<eng::Texture> picture = noise(400, 400, 9);
    // A new size every other frame, each drawn twice: a picture is made for
    // each, far more than the budget holds.
    for (int frame = 0; frame < 800; ++frame) {
        const float size = 300.0f + float(frame / 2);
        renderer_->clear(kBlack);
        copy(*renderer_, *picture, {0, 0, 400, 400}, {10.0f, 10.0f, size, size});
        renderer_->finishFrame();
        ASSERT_LE(renderer_->getStretchCacheBytes(), eng::StretchCache::kBudgetBytes);
    }
    EXPECT_GT(renderer_->getStretchedCopies(), 300u);
    EXPECT_GT(renderer_->getStretchCacheBytes(), eng::StretchCache::kBudgetBytes / 2);
    for (uint64_t i = 0; i < eng::StretchCache::kKeptFlushes + 100; ++i) {
        renderer_->clear(kBlack);
        renderer_->fillRect({0, 0, 10, 10}, eng::Transform::identity(), kWhite);
        renderer_->finishFrame();
    }
    EXPECT_EQ(renderer_->getStretchCacheBytes(), 0u) << "unused for long: let go";

    renderer_->setStretchCacheEnabled(false);
    EXPECT_EQ(keptCopiesOver([&](eng::Renderer& r, int) {
                  copy(r, *picture, {0, 0, 400, 400}, {10.0f, 10.0f, 300.0f, 300.0f});
              }),
              0u)
        << "switched off";
}

}  // namespace
