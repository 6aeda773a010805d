/*
 * Counts a label up from zero to its target, one step per scheduled call. startLabel draws the
 * zero and schedules stepCount under a fixed key; stepCount advances current_, redraws through
 * show and unschedules itself once a step would pass the target.
 */
#include "screens/kit/LabelNumberUpdate.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Label.h"

namespace {
constexpr float kFontScale = 2.2f;
constexpr const char* kUpdateKey = "label update";
}  // namespace

LabelNumberUpdate* LabelNumberUpdate::create(int target, const std::string& fontFile, int size) {
    return eng::initAndAutorelease(new LabelNumberUpdate(), &LabelNumberUpdate::initWithTarget,
                                   target, fontFile, size);
}

bool LabelNumberUpdate::initWithTarget(int target, const std::string& fontFile, int size) {
    if (!Node::init()) return false;
    target_ = target;
    current_ = 0;
    label_ = eng::Label::createWithTTF("0", fontFile, static_cast<float>(size) * kFontScale);
    if (!label_) return false;
    label_->setPosition(0.0f, 0.0f);
    addChild(label_);
    return true;
}

void LabelNumberUpdate::startLabel(float step) {
    show(0);
    schedule([this, step](float) { stepCount(step); }, kUpdateKey);
}

// The whole part of current + target x step, in single precision, but at least one more.
void LabelNumberUpdate::stepCount(float step) {
    const float next = static_cast<float>(current_) + static_cast<float>(target_) * step;
    // With target 5 and step 0.1 the sum 0.5 truncates to 0, so the +1 floor keeps the count
    // moving. The 64-bit type keeps that +1 from overflowing an int.
    const int64_t grown = std::max(static_cast<int64_t>(next), int64_t{current_} + 1);
    // Landing exactly on the target does not end the count: the next call's +1 passes it, and the
    // callback is removed then. A negative target is shown at the first step.
    if (grown > target_) {
        current_ = target_;
        show(target_);
        unschedule(kUpdateKey);
        return;
    }
    current_ = static_cast<int>(grown);
    show(current_);
}

void LabelNumberUpdate::show(int value) {
    label_->setString(prefix + std::to_string(value) + suffix);
}

void LabelNumberUpdate::setColor(eng::Color3B colour) {
    label_->setColor(colour);
}
