/*
 * Fills the shared sprite-frame cache with the enemy pictures: 33 rectangles cut from one sheet,
 * then 24 big-enemy quarters with a file each. loadTexture() drives it, and both kinds end in
 * addFrame(), which loads the texture and registers the frame. Enemy::pictureNameForType() builds
 * the same names, so loading has to come before enemies ask for their frames.
 */
#include "run/EnemyDataManager.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const char* const kEnemySheet = "monster/img_monster.png";
constexpr float kFrameSize = 112.0f;  // frames are 112 points with a 2-point gutter
constexpr float kFramePitch = 114.0f;
constexpr int kFramesPerRow = 8;
constexpr float kQuarterSize = 113.0f;

}  // namespace

// Frames run left to right, eight to a row, counted from 1. Frame 10 gives 9 % 8 = 1 and 9 / 8 =
// 1, so its corner is (116, 116).
eng::Rect EnemyDataManager::enemyFrameRect(int n) {
    float x = 2.0f + kFramePitch * static_cast<float>((n - 1) % kFramesPerRow);
    float y = 2.0f + kFramePitch * static_cast<float>((n - 1) / kFramesPerRow);
    return {x, y, kFrameSize, kFrameSize};
}

// Type 2003 splits into base 2 and quarter 3, giving img_bigmonsterrobot3.png, while 5002 gives
// img_bigmonster5_2.png.
std::string EnemyDataManager::bigEnemyFile(int type) {
    int base = type / 1000;
    int quarter = type % 1000;
    std::string q = std::to_string(quarter);
    switch (base) {
        case 1:
            return "monster/img_bigmonsterdragon" + q + ".png";
        case 2:
            return "monster/img_bigmonsterrobot" + q + ".png";
        case 3:
            return "monster/img_bigmonstertree" + q + ".png";
        default:
            return "monster/img_bigmonster" + std::to_string(base) + "_" + q + ".png";
    }
}

void EnemyDataManager::loadTexture() {
    for (int n = 1; n <= kEnemyFrames; ++n) {
        addFrame(kEnemySheet, enemyFrameRect(n), "enemy_" + std::to_string(n));
    }
    for (int base = 1000; base <= 6000; base += 1000) {
        for (int quarter = 1; quarter <= 4; ++quarter) {
            int type = base + quarter;
            addTexture(bigEnemyFile(type), "enemy_" + std::to_string(type));
        }
    }
}

void EnemyDataManager::addTexture(const std::string& file, const std::string& name) {
    addFrame(file, {0.0f, 0.0f, kQuarterSize, kQuarterSize}, name);
}

// A missing picture still registers an empty frame, so the catalogue is
// complete and enemies simply draw nothing.
void EnemyDataManager::addFrame(const std::string& file, const eng::Rect& rect,
                                const std::string& name) {
    eng::Texture* texture = eng::TextureCache::getInstance()->addImage(file);
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, rect);
    if (frame != nullptr) eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}
