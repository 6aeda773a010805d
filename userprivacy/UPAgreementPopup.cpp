/*
 * Builds the agreement popup in one pass and routes its two buttons to the caller's callables. The
 * shared base makes the title and body first, since every later part is placed downward from the
 * one before: body, box, then buttons. The text is split into lines, stacked as labels in one node
 * and put in the scroll view, whose inner height follows from that stack. A press ends in the
 * base's answer, which takes the first press only.
 */
#include "userprivacy/UPAgreementPopup.h"

#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "userprivacy/UPScrollBar.h"

namespace {

constexpr const char* kBoxCap = "UserPrivacy/pop_scrollbox_round.png";
constexpr const char* kBoxMiddle = "UserPrivacy/pop_scrollbox_mid.png";
constexpr float kBoxGap = 42.0f;  // between the body and the box
constexpr float kScrollViewLift = 10.0f;
constexpr float kButtonDrop = 120.0f;  // the buttons' y below the scroll view's
constexpr float kBarInset = 5.0f;

// The anchor is the edge that stays at y under scaling. A piece anchored at its bottom with scale
// -1 therefore hangs below y instead of standing on it.
eng::Sprite* boxPiece(const char* picture, float y, float scaleY, eng::Vec2 anchor) {
    eng::Sprite* piece = eng::Sprite::create(picture);
    piece->setAnchorPoint(anchor);
    piece->setPosition(0.0f, y);
    piece->setScaleY(scaleY);
    return piece;
}

// The text's lines ('\n'); an empty one keeps its height as a blank.
std::vector<std::string> linesOf(const std::string& text) {
    // For example, "a\r\n\nb" gives "a", " " and "b". Empty text gives one blank, and a final
    // newline adds a blank at the end, so the result is never empty.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.empty() ? " " : line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

UPAgreementPopup* UPAgreementPopup::create(const std::string& policyText, Action onDisagree,
                                           Action onAgree, float delay) {
    auto* popup = new UPAgreementPopup();
    if (!popup->init(policyText, std::move(onDisagree), std::move(onAgree), delay)) {
        // Deleted directly because it has not been autoreleased yet; doing both would free it
        // twice.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool UPAgreementPopup::init(const std::string& policyText, Action disagree, Action agree,
                            float delay) {
    if (!initPopup(kTitle, kNoticeText, kBodySize)) return false;
    policyText_ = policyText;
    onDisagree_ = std::move(disagree);
    onAgree_ = std::move(agree);
    buildPolicyBox();
    // Must follow buildPolicyBox, which sets the scrollView_ read here for the buttons' height.
    addButtons(
        kLeftPicture, kRightPicture, scrollView_->getPositionY() - kButtonDrop,
        [this] { onDisagree(); }, [this] { onAgree(); });
    onPopup(delay);
    return true;
}

// A frame (cap, stretched middle, mirrored cap) around a clipped scroll
// view with the text, and the scroll bar at the frame's right edge.
void UPAgreementPopup::buildPolicyBox() {
    const float top = below(getBody(), kBoxGap);
    eng::Sprite* upperCap = boxPiece(kBoxCap, top, 1.0f, {0.5f, 0.0f});
    const float cap = upperCap->getContentSize().height;
    // The caps cancel out, so the frame is 635 high whatever their picture: with caps of 20 the
    // middle is 595, and 20 + 595 + 20 = 635. Used as a scale, this equals a length only for a
    // middle picture one unit high.
    const float stretch = kBoxHeight - 2 * cap + 5.0f;
    const float lowerCapY = top - stretch;
    getContent()->addChild(upperCap);
    getContent()->addChild(boxPiece(kBoxMiddle, top, stretch, {0.5f, 1.0f}));
    getContent()->addChild(boxPiece(kBoxCap, lowerCapY, -1.0f, {0.5f, 0.0f}));

    scrollView_ = eng::ScrollView::create({kScrollWidth, kBoxHeight});
    scrollView_->setDirection(eng::ScrollView::Direction::VERTICAL);
    scrollView_->setClippingEnabled(true);
    scrollView_->setBounceEnabled(false);
    scrollView_->setScrollBarEnabled(false);
    scrollView_->setKeyScrollEnabled(true);  // the text is read without a finger too
    scrollView_->setPosition(-kBoxWidth / 2, top - kBoxHeight + kScrollViewLift);
    textNode_ = makePolicyText(policyText_);
    textNode_->setPosition(kTextInset, kTextBottom);
    scrollView_->addChild(textNode_);
    // The text node starts at kTextBottom, so adding its height puts its top exactly at the inner
    // container's top. The size has to be set before jumpToTop and before the bar, whose thumb
    // depends on it.
    scrollView_->setInnerContainerSize(
        {kScrollWidth, kTextBottom + textNode_->getContentSize().height});
    scrollView_->jumpToTop();
    getContent()->addChild(scrollView_);

    scrollBar_ = UPScrollBar::create(scrollView_);
    // The popup still works without a bar; getScrollBar then returns null.
    if (scrollBar_ != nullptr) {
        scrollBar_->setPosition(kBoxWidth / 2 - UPScrollBar::kWidth / 2 - kBarInset,
                                lowerCapY - cap + kBarInset);
        getContent()->addChild(scrollBar_);
    }
}

// The labels stacked from the top down; the node is as tall as they are.
eng::Node* UPAgreementPopup::makePolicyText(const std::string& text) {
    auto* node = eng::Node::create();
    std::vector<eng::Label*> labels;
    float height = 0.0f;
    for (const std::string& line : linesOf(text)) {
        eng::Label* label = eng::Label::createWithTTF(line, kRegularFont, kTextSize);
        label->setMaxLineWidth(kTextWidth);
        label->setAlignment(eng::TextHAlignment::LEFT);
        label->setTextColor(kTextColour);
        label->setAnchorPoint({0.0f, 1.0f});
        height += label->getContentSize().height;
        labels.push_back(label);
    }
    // A second pass is needed because y grows upward and the first label's top is the total
    // height. With heights 30 and 60 the tops are 90 and 60, and the last label ends at 0.
    float y = height;
    for (eng::Label* label : labels) {
        label->setPosition(0.0f, y);
        y -= label->getContentSize().height;
        node->addChild(label);
    }
    node->setContentSize({kTextWidth, height});
    return node;
}

void UPAgreementPopup::onAgree() {
    answer(onAgree_);
}

void UPAgreementPopup::onDisagree() {
    answer(onDisagree_);
}
