#pragma once
// EnemyDataManager: the enemy sprite-frame catalogue. loadTexture() cuts the
// enemy sheet into the frames "enemy_1".."enemy_33" and registers the
// big-enemy quarters "enemy_1001".."enemy_6004", one file each, in the
// engine's sprite-frame cache. The game director creates and owns it; the
// game scene loads the catalogue when it is built.

#include <string>

#include "core/BaseManager.h"

namespace eng {
struct Rect;
}

class EnemyDataManager : public BaseManager {
public:
    static constexpr int kEnemyFrames = 33;

    bool initManager() override { return true; }
    void endManager() override {}

    void loadTexture();
    // Registers the rectangle (0, 0, 113, 113) of a file under a frame name.
    void addTexture(const std::string& file, const std::string& name);

    // Where frame n (1..33) lies on the enemy sheet.
    static eng::Rect enemyFrameRect(int n);
    // The file of big-enemy quarter frame `type` (base 1000..6000 + 1..4).
    static std::string bigEnemyFile(int type);

private:
    void addFrame(const std::string& file, const eng::Rect& rect, const std::string& name);
};
