/*
 * Keeps one shared map from names to retained frames, and remembers which missing names were
 * reported so that repeated lookups do not flood stderr.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>

namespace eng {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    // A frame registered under two names keeps the first as its own, while both keys find it.
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.get();
    if (reportedMissing_.insert(name).second) {
        std::fprintf(stderr, "SpriteFrameCache: no sprite frame \"%s\"\n", name.c_str());
    }
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Forgetting the reports lets a name still missing after a reload be noted again.
    reportedMissing_.clear();
}

}  // namespace eng
