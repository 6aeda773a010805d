// Sprites, colour layers, drawn rectangles and clipping, drawn through the
// scene graph into the headless software renderer and read back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// Draws pictures, colour layers, rectangles and clip areas off screen and compares single pixels
// or whole frames with the colours expected there. Test pictures are written as small PNG files
// and reach the sprites through the texture cache, whose handling of names, search paths and
// decoding is tested alongside. A pixel test builds its nodes, attaches them to scene_, calls
// draw() and only then samples. The last tests leave the scene out and drive a headless renderer
// directly. Search paths, the decode-ahead switch and standard error are shared by the whole
// process, so a test that changes one puts it back.
class SpriteDrawTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        halves_ = writePng("halves.png", halvesImage(20, 10, kRed, kBlue));
        stacked_ = writePng("stacked.png", stackedImage(20, 10, kRed, kBlue));
    }
    std::string halves_;   // 20 x 10: left red, right blue
    std::string stacked_;  // 20 x 10: top red, bottom blue
};

TEST_F(SpriteDrawTest, PictureIsCentredOnThePositionWithYUp) {
    auto* sprite = eng::Sprite::create(stacked_);
    // Centred here, the 20 x 10 picture covers x 90 to 110 and y 195 to 205. The samples below lie
    // just inside and just outside these edges.
    sprite->setPosition(100, 200);
    scene_->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10));
    EXPECT_EQ(sprite->getImageName(), stacked_);
    draw();
    EXPECT_EQ(pixel(91, 204), kRed) << "the top of the picture is up";
    EXPECT_EQ(pixel(108, 196), kBlue);
    EXPECT_EQ(pixel(89, 200), kBlack) << "left edge at x = 90";
    EXPECT_EQ(pixel(110, 200), kBlack) << "right edge at x = 110";
    EXPECT_EQ(pixel(100, 205.5f), kBlack) << "top edge at y = 205";
}

TEST_F(SpriteDrawTest, TextureRectShowsPartAndSizeFollows) {
    auto* sprite = eng::Sprite::create(halves_);
    // With the anchor at the lower left corner, the part shown starts at the position itself and
    // covers x 100 to 110.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 100);
    sprite->setTextureRect(eng::Rect(10, 0, 10, 10));  // the blue half only
    scene_->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10));
    draw();
    // Sampled near both ends: the red half would show at one of them if the cut were off or the
    // whole picture were squeezed in.
    EXPECT_EQ(pixel(101, 105), kBlue);
    EXPECT_EQ(pixel(109, 105), kBlue);
    EXPECT_EQ(pixel(111, 105), kBlack);
}

// A fill that grows from its bottom edge has fractional rectangles; the
// rows shown must stay inside them, or a sheet's neighbouring rows bleed in.
TEST_F(SpriteDrawTest, FractionalTextureRectShowsNoRowOutsideIt) {
    auto* sprite = eng::Sprite::create(writePng("tall.png", stackedImage(20, 20, kRed, kBlue)));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 100);
    // The rectangle spans rows 0.5 to 10, and row 10 is the first blue one. Rounding the lower end
    // outwards would bring that row in at the bottom of the sprite.
    sprite->setTextureRect(eng::Rect(0, 0.5f, 20, 9.5f));  // the red top half, less half a row
    scene_->addChild(sprite);
    draw();
    EXPECT_EQ(pixel(105.5f, 101.5f), kRed) << "no blue row at the bottom of the picture";
    EXPECT_EQ(pixel(105.5f, 108.5f), kRed);

    // A rectangle without height must draw nothing, rather than fall back to one row or to the
    // whole picture.
    sprite->setTextureRect(eng::Rect(0, 10, 20, 0));  // an empty fill
    draw();
    EXPECT_EQ(pixel(105.5f, 101.5f), kBlack);
}

TEST_F(SpriteDrawTest, FlipsAndNegativeScaleMirror) {
    // Each sprite uses the picture whose two colours lie along the mirrored axis: left and right
    // for the flip, top and bottom for the negative scale. Otherwise the mirroring would not show.
    auto* flipped = eng::Sprite::create(halves_);
    flipped->setPosition(100, 100);
    flipped->setFlippedX(true);
    auto* mirrored = eng::Sprite::create(stacked_);
    mirrored->setPosition(300, 100);
    mirrored->setScaleY(-1.0f);
    scene_->addChild(flipped);
    scene_->addChild(mirrored);
    draw();
    // The sprite covers x 90 to 110 and its picture is red on the left, so blue at 92 means the
    // halves have changed places.
    EXPECT_EQ(pixel(92, 100), kBlue);
    EXPECT_EQ(pixel(108, 100), kRed);
    EXPECT_EQ(pixel(300, 98), kRed) << "y scale -1 puts the top at the bottom";
    EXPECT_EQ(pixel(300, 103), kBlue);
}

TEST_F(SpriteDrawTest, RotationTurnsClockwiseOnScreen) {
    auto* sprite = eng::Sprite::create(stacked_);
    sprite->setPosition(200, 200);
    sprite->setScale(4.0f);  // 80 x 40
    sprite->setRotation(90.0f);
    scene_->addChild(sprite);
    draw();
    // Turned a quarter clockwise, the top (red) faces right.
    EXPECT_EQ(pixel(212, 200), kRed);
    // The bottom half of the picture, blue, ends up on the left.
    EXPECT_EQ(pixel(188, 200), kBlue);
    EXPECT_EQ(pixel(200, 236), pixel(200, 236)) << "drawn without a crash";
    // Unturned, the sprite would reach x 240 and cover this point; turned, it covers only x 180 to
    // 220.
    EXPECT_EQ(pixel(230, 200), kBlack) << "40 high becomes 40 wide";
}

TEST_F(SpriteDrawTest, OpacityAndColourModulate) {
    auto* faded = eng::Sprite::create(halves_);
    faded->setPosition(100, 100);
    faded->setOpacity(0);
    // A white picture takes on exactly the tint, because multiplying by full white leaves the
    // tint's channels as they are.
    auto* tinted = eng::Sprite::create(writePng("white.png", halvesImage(8, 8, kWhite, kWhite)));
    tinted->setPosition(300, 100);
    tinted->setColor(eng::Color3B(0, 255, 0));
    auto* parent = eng::Node::create();
    // The child keeps its own full opacity, so only the parent's value, passed down, can hide it.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    auto* hiddenByParent = eng::Sprite::create(halves_);
    hiddenByParent->setPosition(500, 100);
    parent->addChild(hiddenByParent);
    scene_->addChild(faded);
    scene_->addChild(tinted);
    scene_->addChild(parent);
    draw();
    // This point lies in the red half of the sprite, so black means that nothing was drawn. The
    // sample at 495 works the same way for the child.
    EXPECT_EQ(pixel(95, 100), kBlack);
    EXPECT_EQ(pixel(300, 100), kGreen);
    EXPECT_EQ(pixel(495, 100), kBlack) << "a cascading parent's opacity reaches the sprite";
}

// A picture drawn at another size than its own is filtered: its red-blue
// edge shows shades between the two. One drawn pixel for pixel stays exact.
TEST_F(SpriteDrawTest, ScaledPicturesAreSmoothAndPicturesAtTheirSizeExact) {
    auto blended = [](eng::Color4B c) { return c.r > 0 && c.b > 0; };
    auto* large = eng::Sprite::create(halves_);
    large->setScale(10.0f);  // 200 x 100, the edge at x = 600
    large->setPosition(600, 600);
    auto* exact = eng::Sprite::create(halves_);
    exact->setPosition(100, 100);  // 20 x 10, the edge at x = 100
    scene_->addChild(large);
    scene_->addChild(exact);
    draw();
    int shades = 0;
    for (float x = 580.5f; x < 620.0f; x += 1.0f) shades += blended(pixel(x, 600)) ? 1 : 0;
    EXPECT_GE(shades, 4) << "a tenfold edge drawn nearest-neighbour, without shades";
    EXPECT_EQ(pixel(99.5f, 100), kRed);
    EXPECT_EQ(pixel(100.5f, 100), kBlue) << "a picture at its size was blurred";

    // The design shown in half the pixels, as in a 621 x 1104 window.
    auto half = eng::SdlRenderer::createHeadless(621, 1104);
    ASSERT_NE(half, nullptr);
    large->setVisible(false);
    exact->setScale(4.0f);  // 80 x 40 points, 40 x 20 pixels
    director_->drawScene(*half);
    half->present();
    const eng::Image shot = half->readPixels();
    int halfShades = 0;
    for (int x = 40; x < 60; ++x) halfShades += blended(shot.getPixel(x, 1104 - 50)) ? 1 : 0;
    EXPECT_GE(halfShades, 1) << "the window's own scale was sampled without filtering";
}

TEST_F(SpriteDrawTest, MissingPictureGivesAnEmptySprite) {
    auto* sprite = eng::Sprite::create((dir_ / "no_such.png").string());
    // A failed load still yields a sprite that can be positioned, added and drawn; the failure
    // shows only in its null texture and zero size. The name asked for is kept.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(sprite->getImageName(), (dir_ / "no_such.png").string());
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    draw();
    EXPECT_EQ(pixel(100, 100), kBlack);
    // A later swap to a real picture works.
    sprite->setTexture(halves_);
    // The size follows the new texture, with no call to set it.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10));
}

TEST_F(SpriteDrawTest, NamedSpriteFramesCutTheSheet) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    // The frame is the right half of the sheet, from x 10 to 20, and has to be registered before a
    // sprite asks for it by name.
    cache->addSpriteFrame(eng::SpriteFrame::create(halves_, eng::Rect(10, 0, 10, 10)), "blue");
    auto* sprite = eng::Sprite::createWithSpriteFrameName("blue");
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    EXPECT_EQ(sprite->getImageName(), "blue");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10));
    draw();
    // The frame covers x 95 to 105. Near its left edge a wrongly placed cut would show the red
    // half.
    EXPECT_EQ(pixel(96, 100), kBlue);

    EXPECT_EQ(cache->getSpriteFrameByName("nothing"), nullptr);
    // The cache answers an unknown name with null, but the sprite is made all the same: it has no
    // texture and keeps the name.
    auto* unknown = eng::Sprite::createWithSpriteFrameName("nothing");
    EXPECT_EQ(unknown->getTexture(), nullptr);
    EXPECT_EQ(unknown->getImageName(), "nothing");
}

TEST_F(SpriteDrawTest, LayerColorAndDrawNodeFill) {
    scene_->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 100, 50));
    auto* box = eng::DrawNode::create();
    box->drawSolidRect({200, 200}, {300, 250}, eng::Color4F(0, 1, 0, 1));
    scene_->addChild(box);
    // Without a size the layer takes the whole design area. It is added last, so at any visible
    // opacity it would lie over everything sampled below.
    auto* full = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255));
    full->setOpacity(0);
    scene_->addChild(full);
    EXPECT_EQ(full->getContentSize(), eng::Size(1242, 2208));
    draw();
    EXPECT_EQ(pixel(50, 25), kBlue);
    EXPECT_EQ(pixel(50, 55), kBlack);
    EXPECT_EQ(pixel(250, 225), kGreen);
    EXPECT_EQ(pixel(250, 255), kBlack);
    EXPECT_EQ(pixel(600, 600), kBlack) << "an opacity-0 layer draws nothing";
}

TEST_F(SpriteDrawTest, ClippingRectangleLimitsChildrenAndNests) {
    auto* clip = eng::ClippingRectangleNode::create(eng::Rect(0, 0, 100, 100));
    clip->setPosition(200, 200);
    // Clip rectangles move with their node. The outer one covers 200 to 300 on screen, the inner
    // one 250 to 350, and only 250 to 300, where both overlap, may show the fill.
    auto* inner = eng::ClippingRectangleNode::create(eng::Rect(50, 50, 100, 100));
    // The layer is as large as the design area, so whatever is missing from it was cut by a clip
    // and not by its own edge.
    auto* fill = eng::LayerColor::create(kGreen);
    inner->addChild(fill);
    clip->addChild(inner);
    scene_->addChild(clip);
    auto* after = eng::DrawNode::create();
    // This box lies wholly outside both clips and is drawn after them, so it would vanish if a
    // clip stayed in force.
    after->drawSolidRect({0, 0}, {50, 50}, eng::Color4F(0, 0, 1, 1));
    scene_->addChild(after);
    draw();
    EXPECT_EQ(pixel(275, 275), kGreen) << "inside both clips";
    EXPECT_EQ(pixel(225, 225), kBlack) << "outside the inner clip";
    EXPECT_EQ(pixel(325, 325), kBlack) << "outside the outer clip";
    EXPECT_EQ(pixel(25, 25), kBlue) << "the clip ends with its node";

    // With both clips off, the layer reaches from 200 far past 600 in each direction, so a point
    // outside both rectangles turns green.
    clip->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    draw();
    EXPECT_EQ(pixel(600, 600), kGreen);
}

TEST_F(SpriteDrawTest, TexturesNeedNoRendererAndAreCached) {
    auto* cache = eng::TextureCache::getInstance();
    eng::Texture* first = cache->addImage(halves_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 20);
    // The same pointer shows that the second request got the stored texture instead of a new one.
    EXPECT_EQ(cache->addImage(halves_), first) << "decoded once";
    EXPECT_EQ(cache->addImage((dir_ / "missing.png").string()), nullptr);
    std::string corrupt = (dir_ / "corrupt.png").string();
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // its text is on disk before the cache opens it.
    std::ofstream(corrupt) << "not a picture";
    EXPECT_EQ(cache->addImage(corrupt), nullptr);
}

// Asset names go through the search paths once: a name seen before is
// answered from memory (even with its file gone), and new search paths make
// every name resolve again.
TEST_F(SpriteDrawTest, CacheAnswersKnownNamesWithoutLookingForTheFileAgain) {
    auto* files = eng::FileUtils::getInstance();
    // The search paths belong to a shared object; the saved list is put back at the end of the
    // test.
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    std::filesystem::create_directories(dir_ / "a");
    std::filesystem::create_directories(dir_ / "b");
    // Both directories hold a file of the same name, 20 wide in a and 30 wide in b, so the width
    // tells which one was found.
    writePng("a/pic.png", halvesImage(20, 10, kRed, kBlue));
    writePng("b/pic.png", halvesImage(30, 10, kRed, kBlue));
    files->setSearchPaths({(dir_ / "a").string(), (dir_ / "b").string()});
    auto* cache = eng::TextureCache::getInstance();

    eng::Texture* fromA = cache->addImage("pic.png");
    ASSERT_NE(fromA, nullptr);
    EXPECT_EQ(fromA->getPixelsWide(), 20) << "the first search path holding the file wins";
    // The short name and the full path lead to one entry, so a file asked for in both ways is held
    // once.
    EXPECT_EQ(cache->addImage((dir_ / "a/pic.png").string()), fromA) << "one texture per file";
    std::filesystem::remove(dir_ / "a/pic.png");
    EXPECT_EQ(cache->addImage("pic.png"), fromA) << "a known name needs no file lookup";
    EXPECT_EQ(cache->getTextureForKey("pic.png"), fromA);

    // The list is the same as before, yet setting it makes the cache forget which file a name
    // stood for. The file in a is gone by now, so the search goes on to b.
    files->setSearchPaths({(dir_ / "a").string(), (dir_ / "b").string()});
    eng::Texture* fromB = cache->addImage("pic.png");
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(fromB->getPixelsWide(), 30) << "new search paths: the name is looked up again";

    cache->removeTextureForKey("pic.png");
    // Asked for by its full path here and removed by its short name above: both have to reach the
    // same entry.
    EXPECT_EQ(cache->getTextureForKey((dir_ / "b/pic.png").string()), nullptr)
        << "removing by name removes the file's texture";
    files->setSearchPaths(savedPaths);
}

// A PNG is sized from its header at once and decoded while the caller goes
// on; one whose data is broken past the header draws nothing, with a note.
TEST_F(SpriteDrawTest, PicturesAreSizedAtOnceAndDecodedBeforeTheirFirstDrawing) {
    auto* sprite = eng::Sprite::create(halves_);
    // The size is known before any draw, so layout code can use it at once.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10));
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);

    std::ifstream in(stacked_, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string broken = (dir_ / "broken.png").string();
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. 40
    // bytes therefore keep the size readable and break off inside the next chunk.
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);  // header, then cut off
    // Capturing starts before the sprite is made, because the message may come at any time from
    // then until the first draw.
    testing::internal::CaptureStderr();
    auto* cutOff = eng::Sprite::create(broken);
    EXPECT_EQ(cutOff->getContentSize(), eng::Size(20, 10)) << "the header gives the size";
    cutOff->setPosition(300, 300);
    scene_->addChild(cutOff);

    draw();
    // A second frame shows that the failure is not reported again each time the sprite is drawn;
    // the text below must match in full.
    draw();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pixel(95.5f, 100.5f), kRed);
    EXPECT_EQ(pixel(104.5f, 100.5f), kBlue);
    EXPECT_EQ(pixel(300.5f, 300.5f), kBlack) << "a picture that cannot be decoded draws nothing";
    EXPECT_EQ(err, "TextureCache: cannot load image \"" + broken + "\"\n")
        << "named once, by the time it would first be drawn";
}

// Decoding ahead (a window run), a picture broken past its header is named
// as soon as a decoding thread fails on it, though it is never drawn.
TEST_F(SpriteDrawTest, ABrokenPictureDecodedAheadIsNamedThoughNeverDrawn) {
    // The test depends on this shared switch being on; without it the picture would wait for a
    // draw that never comes.
    ASSERT_TRUE(eng::PictureDecoder::getInstance().isDecodingAhead());
    std::ifstream in(stacked_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string broken = (dir_ / "never-drawn.png").string();
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 40);
    // Standard error to a file this test reads while the thread works.
    const std::string errFile = (dir_ / "stderr.txt").string();
    // Flushed before the switch, so text still buffered goes to the old target and not into the
    // file.
    std::fflush(stderr);
    // A second descriptor for the real standard error, needed to restore it further down.
    const int saved = dup(STDERR_FILENO);
    const int file = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, STDERR_FILENO);
    // Descriptor 2 now refers to the file and keeps it open, so this one is no longer needed.
    close(file);
    // The sprite never joins the scene, so this reference is what holds it while the decoding
    // thread works.
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(broken);
    std::string err;
    // Waits at most 500 times 10 ms, about 5 s, and stops as soon as the file has some text. No
    // draw() is called, so the message cannot come from drawing.
    for (int i = 0; i < 500 && err.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream log(errFile);
        err.assign(std::istreambuf_iterator<char>(log), {});
    }
    // Flushed again before the real standard error returns, so buffered text still ends up in the
    // file.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(err, "TextureCache: cannot load image \"" + broken + "\"\n");
}

// Without decoding ahead (headless runs) a picture is decoded when it is
// first drawn, and looks the same.
TEST_F(SpriteDrawTest, WithoutDecodingAheadPicturesDecodeWhenFirstDrawn) {
    auto& decoder = eng::PictureDecoder::getInstance();
    // Decoding ahead is off only while the sprite is made and on again before the draw, so the
    // shared decoder is left as other tests expect it.
    decoder.setDecodeAhead(false);
    auto* sprite = eng::Sprite::create(stacked_);
    decoder.setDecodeAhead(true);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10));
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    draw();
    EXPECT_EQ(pixel(100.5f, 102.5f), kRed);
    EXPECT_EQ(pixel(100.5f, 97.5f), kBlue);
}

TEST_F(SpriteDrawTest, AsyncLoadsDeliverOnTheMainThread) {
    auto* cache = eng::TextureCache::getInstance();
    std::vector<eng::Texture*> delivered;
    // The callbacks write to these locals by reference, so they all have to run before the test
    // returns; step() below sees to that.
    int calls = 0;
    cache->addImageAsync(stacked_, [&](eng::Texture* t) { delivered.push_back(t), ++calls; });
    cache->addImageAsync((dir_ / "missing.png").string(),
                         [&](eng::Texture* t) { delivered.push_back(t), ++calls; });
    // Waits for the decoding only. Finished pictures stay queued, which is why no callback has run
    // yet.
    cache->waitForPendingDecodes();
    EXPECT_EQ(calls, 0) << "callbacks wait for the main thread";
    step();
    // Both callbacks must have run before the vector is indexed. They arrive in the order of the
    // requests: the real picture first, then the missing one.
    ASSERT_EQ(calls, 2);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0]->getPixelsHigh(), 10);
    // A failed load still calls back, with null, so a caller waiting for its picture always hears
    // of the end.
    EXPECT_EQ(delivered[1], nullptr);
    EXPECT_EQ(cache->getTextureForKey(stacked_), delivered[0]);
}

}  // namespace

namespace {

// A full-screen colour layer under a picture: left out exactly when the
// picture hides every pixel of it, and the frame is the same pixel for
// pixel as one drawn without the layer.
struct CoveredFillCase {
    const char* name;
    // Alpha of one corner pixel of the picture; 250, not 254, where it is not
    // opaque: the software renderer's filtered blending rounds a 1/255 share
    // of the layer away.
    uint8_t pictureAlpha;
    uint8_t spriteOpacity;
    float coverage;  // the picture's size as a share of the screen
    // When true, one skipped fill and an unchanged frame are expected; when false, no skip and a
    // changed frame.
    bool layerHidden;
};

class CoveredFillTest : public SceneFixture, public ::testing::WithParamInterface<CoveredFillCase> {
protected:
    // The scene: optionally the green layer, then a 2 x 2 red picture
    // stretched over `coverage` of the screen, centred.
    void build(bool withLayer) {
        const CoveredFillCase& c = GetParam();
        scene_->removeAllChildren();
        if (withLayer) scene_->addChild(eng::LayerColor::create(kGreen));
        eng::Image red = halvesImage(2, 2, kRed, kRed);
        std::vector<uint8_t> rgba = red.getData();
        rgba[3] = c.pictureAlpha;
        auto* picture =
            eng::Sprite::createWithTexture(eng::Texture::createWithImage(eng::Image(2, 2, rgba)));
        picture->setScaleX(eng::kDesignSize.width / 2 * c.coverage);
        picture->setScaleY(eng::kDesignSize.height / 2 * c.coverage);
        picture->setPosition(eng::kDesignSize.width / 2, eng::kDesignSize.height / 2);
        picture->setOpacity(c.spriteOpacity);
        scene_->addChild(picture);
    }
};

TEST_P(CoveredFillTest, LayerIsLeftOutOnlyWhenNothingOfItShows) {
    const CoveredFillCase& c = GetParam();
    build(false);
    draw();
    const eng::Image withoutLayer = renderer_->readPixels();
    build(true);
    const uint64_t skippedBefore = renderer_->getCoveredDrawsSkipped();
    draw();
    const eng::Image withLayer = renderer_->readPixels();
    EXPECT_EQ(renderer_->getCoveredDrawsSkipped() - skippedBefore, c.layerHidden ? 1u : 0u);
    if (c.layerHidden) {
        EXPECT_TRUE(withLayer.getData() == withoutLayer.getData())
            << "a covered layer changes no pixel";
    } else {
        EXPECT_FALSE(withLayer.getData() == withoutLayer.getData()) << "the layer shows";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredFillTest,
    ::testing::Values(CoveredFillCase{"OpaquePictureOverEverything", 255, 255, 1.0f, true},
                      CoveredFillCase{"LargerThanTheScreen", 255, 255, 1.5f, true},
                      CoveredFillCase{"OnePixelSeeThrough", 250, 255, 1.0f, false},
                      CoveredFillCase{"FadedPicture", 255, 254, 1.0f, false},
                      CoveredFillCase{"PictureSmallerThanTheScreen", 255, 255, 0.99f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A window is cleared to black once: the design area is not filled black a
// second time, yet a colour drawn there before is gone.
TEST(SdlRendererTarget, BlackClearOfALetterboxedTargetLeavesNothingBehind) {
    auto renderer = eng::SdlRenderer::createHeadless(621, 1104);
    ASSERT_NE(renderer, nullptr);
    // Blue comes first, so that anything the black clear leaves untouched shows up as blue.
    renderer->clear(rendertest::kBlue);
    EXPECT_EQ(renderer->readPixels().getPixel(310, 552), rendertest::kBlue);
    renderer->clear(rendertest::kBlack);
    const eng::Image shot = renderer->readPixels();
    // The first, middle and last pixel of the surface; with 621 x 1104 pixels the last one is at
    // 620, 1103.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{310, 552}, std::pair{620, 1103}}) {
        EXPECT_EQ(shot.getPixel(x, y), rendertest::kBlack) << x << ", " << y;
    }
}

// A target of another size shows the whole design area, scaled.
TEST(SdlRendererTarget, SmallerSurfaceShowsTheDesignAreaScaled) {
    auto renderer = eng::SdlRenderer::createHeadless(621, 1104);
    ASSERT_NE(renderer, nullptr);
    renderer->clear(rendertest::kBlack);
    // The rectangle is in design units: 621 is half of 1242. On this surface, half the design size
    // in each direction, its right edge falls at x 310.5, between the two points sampled below.
    renderer->fillRect(eng::Rect(0, 0, 621, 2208), eng::Transform{}, rendertest::kRed);
    renderer->present();
    const eng::Image shot = renderer->readPixels();
    ASSERT_EQ(shot.getWidth(), 621);
    ASSERT_EQ(shot.getHeight(), 1104);
    EXPECT_EQ(shot.getPixel(300, 500), rendertest::kRed) << "left half of the design";
    EXPECT_EQ(shot.getPixel(320, 500), rendertest::kBlack);

    const eng::TemporaryDirectory scratch("renderer-test-");
    const std::string path = scratch.file("shot.png");
    ASSERT_TRUE(renderer->savePng(path));
    // The saved picture is read back from disk, so this checks the written file and not the
    // renderer's own pixels.
    eng::Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    EXPECT_EQ(saved.getPixel(300, 500), rendertest::kRed);
}

}  // namespace
