/*
 * Lays two texts side by side so that they move, fade and scale as one node. initWithTexts creates
 * both labels empty, and setString does the measuring and placing, at the start and on every later
 * change of text.
 */
#include "screens/kit/DoubleLabel.h"

#include "engine/scene/Label.h"
#include "screens/kit/TextFit.h"

DoubleLabel* DoubleLabel::create(const std::string& firstText, const std::string& secondText,
                                 const std::string& fontFile, int fontSize) {
    return eng::initAndAutorelease(new DoubleLabel(), &DoubleLabel::initWithTexts, firstText,
                                   secondText, fontFile, fontSize);
}

bool DoubleLabel::initWithTexts(const std::string& firstText, const std::string& secondText,
                                const std::string& fontFile, int fontSize) {
    if (!Layer::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    first = eng::Label::createWithTTF("", fontFile, static_cast<float>(fontSize));
    second = eng::Label::createWithTTF("", fontFile, static_cast<float>(fontSize));
    if (!first || !second) return false;
    for (eng::Label* label : {first, second}) {
        label->setAnchorPoint({0.0f, 0.5f});
        addChild(label);
    }
    setString(firstText, secondText);
    return true;
}

void DoubleLabel::setString(const std::string& firstText, const std::string& secondText) {
    first->setString(firstText);
    second->setString(secondText);
    const eng::Size firstSize = first->getContentSize();
    const float gap = static_cast<float>(gap_);
    first->setPosition(0.0f, 0.0f);
    // With a first text 100 wide and a gap of 10, the second starts at 110; if it is 60 wide, the
    // whole is 170.
    second->setPosition(firstSize.width + gap, 0.0f);
    setContentSize(
        eng::Size(firstSize.width + second->getContentSize().width + gap, firstSize.height));
    if (maxWidth_ > 0.0f) TextFit::shrinkToWidth(this, maxWidth_);
}

void DoubleLabel::setMaxWidth(float width) {
    // Kept so that setString can fit a later text to the same width.
    maxWidth_ = width;
    TextFit::shrinkToWidth(this, width);
}

// The labels are given the value directly, so they fade along with the layer.
void DoubleLabel::setOpacity(uint8_t opacity) {
    Layer::setOpacity(opacity);
    first->setOpacity(opacity);
    second->setOpacity(opacity);
}
