#pragma once
// SpriteFrameCache: named sprite frames shared by the whole game.
//
// The game cuts its sheets into rectangles at start-up and registers each
// under a name ("enemy_12"); sprites and animations then ask for frames by
// name. The cache retains its frames until they are removed.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Registers (or replaces) a frame under a name; the frame learns the name
    // unless it already has one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr (and one note on stderr per name) when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace eng
