#pragma once
// Animation: the frames of a flip-book animation and its timing.
//
// Frames are sprite frames (whole image files or named frames of the
// SpriteFrameCache), each shown for delayPerUnit seconds; loops repeats the
// whole sequence. An Animate action plays it on a sprite. Reference counted:
// the Animate retains its animation.
//
//   auto* walk = eng::Animation::create();
//   walk->addSpriteFrameWithFile("titlepage/img_horse1.png");
//   walk->addSpriteFrameWithFile("titlepage/img_horse2.png");
//   walk->setDelayPerUnit(0.1f);
//   horse->runAction(eng::RepeatForever::create(eng::Animate::create(walk)));

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.0f, unsigned loops = 1);
    // One frame per image file, in order.
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerUnit,
                                      unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A file that cannot be loaded still takes its time slot (shown empty).
    void addSpriteFrameWithFile(const std::string& file);
    // A named frame of the SpriteFrameCache.
    void addSpriteFrameWithName(const std::string& frameName);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    size_t getFrameCount() const { return frames_.size(); }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One pass through the frames, in seconds.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }

    Animation* clone() const;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
