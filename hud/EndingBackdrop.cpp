/*
 * Lays star sprites and a jewel band onto a view that the caller passes in. addTo is the entry
 * point: it compares the row reached with kStarsFromRow to decide on the background swap and the
 * stars, then adds the band in either case. Nothing is kept between calls, so a second call on the
 * same view would add a second set of nodes.
 */
#include "hud/EndingBackdrop.h"

#include <string>

#include "core/GameNames.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

// An opacity on the 0 to 255 scale, so 76 shows a jewel and its label at about 30 percent.
constexpr uint8_t kNoneCollected = 76;

const eng::Vec2 kStarPositions[EndingBackdrop::kStarCount] = {
    {110, 2124}, {194, 2167}, {299, 2055}, {424, 2102}, {498, 2034},  {575, 2156},
    {672, 2034}, {762, 2114}, {863, 2026}, {987, 2146}, {1103, 2176}, {1127, 2097}};

// Each star starts at a random one of the three pictures and cycles through them.
const char* const kStarImages[6] = {"titlepage/img_star1.png", "titlepage/img_star2.png",
                                    "titlepage/img_star3.png", "titlepage/img_star1.png",
                                    "titlepage/img_star2.png", "titlepage/img_star3.png"};

}  // namespace

// A null tree skips the background swap alone; the stars are still added. Row 10 gives just the
// band, row 11 gives the stars as well.
void EndingBackdrop::addTo(eng::Node* view, eng::Sprite* tree, int playerRow,
                           const std::vector<int>& jewels) {
    if (playerRow >= kStarsFromRow) {
        if (tree != nullptr) tree->setTexture("titlepage/img_ending_bg.png");
        addStars(view);
    }
    addJewelBand(view, jewels);
}

void EndingBackdrop::addStars(eng::Node* view) {
    for (const eng::Vec2& position : kStarPositions) {
        // k is 0, 1 or 2, and the frames run from k to k + 2, so the highest index used is 4. With
        // k = 1 the cycle is star2, star3, star1, which is why the table repeats its pictures.
        const int k = eng::Random::getInstance()->randomInt(0, 2);
        eng::Sprite* star = eng::Sprite::create(kStarImages[k]);
        star->setPosition(position);
        auto* twinkle = eng::Animation::createWithFiles(
            {kStarImages[k], kStarImages[k + 1], kStarImages[k + 2]}, 0.3f);
        star->runAction(eng::RepeatForever::create(eng::Animate::create(twinkle)));
        view->addChild(star, 0);
    }
}

void EndingBackdrop::addJewelBand(eng::Node* view, const std::vector<int>& jewels) {
    eng::LayerColor* band =
        eng::LayerColor::create(eng::Color4B(0, 0, 0, 153), eng::kDesignSize.width, 230.0f);
    band->setIgnoreAnchorPointForPosition(false);
    // Anchored by its top left corner, the band hangs 230 points down from the top edge of the
    // design area.
    band->setAnchorPoint({0.0f, 1.0f});
    band->setPosition(0.0f, eng::kDesignSize.height);
    band->setName(kBandName);
    view->addChild(band, 100);
    for (int kind = 1; kind <= 7; ++kind) {
        const size_t index = static_cast<size_t>(kind - 1);
        // A list shorter than seven counts as zero for the missing kinds, so an empty one gives
        // seven dimmed entries.
        const int count = index < jewels.size() ? jewels[index] : 0;
        // Columns are 162 points apart: kind 1 stands at x = 137 and kind 7 at 162 * 6 + 137 =
        // 1109.
        const float x = 162.0f * static_cast<float>(kind - 1) + 137.0f;
        eng::Sprite* jewel =
            eng::Sprite::create("jewels/img_jewel" + std::to_string(kind) + ".png");
        jewel->setPosition(x, 148.0f);
        band->addChild(jewel);
        eng::Label* label =
            eng::Label::createWithTTF("X " + std::to_string(count), kDisplayFont, 79);
        label->setPosition(x, 61.0f);
        band->addChild(label);
        if (count == 0) {
            jewel->setOpacity(kNoneCollected);
            label->setOpacity(kNoneCollected);
        }
    }
}
