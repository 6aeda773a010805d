/*
 * Builds the frame list and timing that Animate plays. Frames enter through addSpriteFrame, which
 * refuses null, so Animate can use an entry without checking it. The length of the list also sets
 * the duration, so a failed lookup by file or name adds an empty frame that carries the name.
 */
#include "engine/actions/Animation.h"

#include "engine/scene/SpriteFrameCache.h"

namespace eng {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    animation->frames_.reserve(frames.size());
    // Null entries are dropped and take no time: three pointers, one of them null, at 0.1 s each
    // last 0.2 s.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerUnit,
                                      unsigned loops) {
    Animation* animation = create();
    // Made on every hit and every effect: one allocation for the list.
    animation->frames_.reserve(files.size());
    for (const std::string& file : files) animation->addSpriteFrameWithFile(file);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    SpriteFrame* frame = SpriteFrame::create(file);
    if (frame == nullptr) {
        frame = SpriteFrame::createWithTexture(nullptr, Rect());
        frame->setName(file);
    }
    addSpriteFrame(frame);
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    // Looked up once, here: a frame cached under this name later does not replace the placeholder.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        frame = SpriteFrame::createWithTexture(nullptr, Rect());
        frame->setName(frameName);
    }
    addSpriteFrame(frame);
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // The copy gets its own list but shares the sprite frames: adding to it leaves this animation
    // alone, changing a frame shows in both.
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace eng
