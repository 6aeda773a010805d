/*
 * Ties a scroll view's text and a thumb on a track to each other in both directions.
 * initWithScrollView() measures text and box once, and those lengths turn text positions into
 * thumb positions and back. follow() moves the thumb from the text while following_ is true; a
 * claimed touch clears it, and onTouchMoved() then moves both from the finger.
 */
#include "userprivacy/UPScrollBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kCap = "UserPrivacy/pop_scroll_round.png";
constexpr const char* kMiddle = "UserPrivacy/pop_scroll_mid.png";

eng::Sprite* barPiece(const char* picture, eng::Color3B tint) {
    eng::Sprite* piece = eng::Sprite::create(picture);
    piece->setAnchorPoint({0.5f, 0.0f});
    piece->setColor(tint);
    return piece;
}

}  // namespace

UPScrollBar* UPScrollBar::create(eng::ScrollView* scrollView) {
    auto* bar = new UPScrollBar();
    if (!bar->initWithScrollView(scrollView)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool UPScrollBar::initWithScrollView(eng::ScrollView* scrollView) {
    if (scrollView == nullptr || !eng::Node::init()) return false;
    scrollView_ = scrollView;
    contentHeight_ = scrollView->getInnerContainerSize().height;
    trackLength_ = scrollView->getViewSize().height - kTrackInset;
    // Both lengths serve as divisors, here or in follow() and onTouchMoved(), so a zero one is
    // refused and create() returns null.
    if (contentHeight_ <= 0.0f || trackLength_ <= 0.0f) return false;
    // The visible share of the text; text shorter than the box fills the track.
    thumbHeight_ = std::min(trackLength_, trackLength_ * trackLength_ / contentHeight_);
    setContentSize({kWidth, trackLength_});
    setAnchorPoint({0.5f, 0.0f});

    eng::Node* track = makeBar(trackLength_, kTrackTint);
    track->setPositionX(kThumbX);
    addChild(track);
    thumb_ = makeBar(thumbHeight_, kThumbTint);
    // A box 405 high gives a track of 400; with 1600 of text the thumb is 400 * 400 / 1600 = 100
    // long and has 300 to travel.
    thumb_->setPosition(kThumbX, thumbRange());
    addChild(thumb_);

    schedule([this](float) { follow(); }, "follow");
    installTouch();
    return true;
}

// A bar shorter than its two caps squeezes them, so it is never drawn
// longer than it is.
eng::Node* UPScrollBar::makeBar(float length, eng::Color3B tint) {
    auto* bar = eng::Node::create();
    eng::Sprite* bottom = barPiece(kCap, tint);
    eng::Sprite* middle = barPiece(kMiddle, tint);
    eng::Sprite* top = barPiece(kCap, tint);
    const float cap = bottom->getContentSize().height;
    // With caps 20 high, a bar of 100 keeps them whole and stretches the middle to 60; a bar of 30
    // scales them by 30 / 40 to 15 each and leaves the middle 0.
    const float capScale = cap > 0.0f ? std::min(1.0f, length / (2 * cap)) : 1.0f;
    const float capLength = cap * capScale;
    const float middleHeight = middle->getContentSize().height;
    // The negative scale draws this cap downwards, so it is placed by its inner edge and ends at
    // 0.
    bottom->setPositionY(capLength);
    bottom->setScaleY(-capScale);  // the cap mirrored
    middle->setPositionY(capLength);
    middle->setScaleY(middleHeight > 0.0f ? (length - 2 * capLength) / middleHeight : 0.0f);
    top->setPositionY(length - capLength);
    top->setScaleY(capScale);
    for (eng::Sprite* piece : {bottom, middle, top}) bar->addChild(piece);
    bar->setContentSize({0.0f, length});
    return bar;
}

// Top of the text: thumb at the top; bottom of the text: thumb at 0. A
// text shorter than the box rests above the container's origin, which
// would put the thumb below its track: it stays on the track.
void UPScrollBar::follow() {
    if (!following_) return;
    const float containerY = scrollView_->getInnerContainer()->getPositionY();
    // With 1600 of text and a track of 400, a container at -800 puts the thumb at 200.
    // onTouchMoved() inverts this ratio: change both together.
    const float thumbY = -(containerY / contentHeight_) * trackLength_;
    thumb_->setPositionY(std::clamp(thumbY, 0.0f, std::max(0.0f, thumbRange())));
}

void UPScrollBar::installTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { following_ = true; };
    // A cancelled touch must resume following too, or the thumb would stay where it was left.
    listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) { following_ = true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Claimed only on or near the thumb: 50 points around it.
bool UPScrollBar::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 at = thumb_->convertTouchToNodeSpace(touch);
    // The thumb's origin is its bottom centre: x reaches from -71.5 to 71.5, and y from -50 to 150
    // for a thumb 100 long.
    const eng::Rect reach(-(kWidth / 2 + kTouchMargin), -kTouchMargin, kWidth + 2 * kTouchMargin,
                          thumbHeight_ + 2 * kTouchMargin);
    if (!reach.containsPoint(at)) return false;
    following_ = false;
#ifndef NDEBUG
    std::fprintf(stderr, "touch\n");
#endif
    // Percent counts down from the top: a thumb at 225 of 300 jumps to 25. A thumb that fills its
    // track leaves no range to divide by.
    if (thumbRange() > 0.0f) {
        scrollView_->jumpToPercentVertical((1.0f - thumb_->getPositionY() / thumbRange()) * 100.0f);
    }
    return true;
}

void UPScrollBar::onTouchMoved(eng::Touch* touch) {
    const float dy = convertToNodeSpace(touch->getLocation()).y -
                     convertToNodeSpace(touch->getPreviousLocation()).y;
    const float thumbY =
        std::clamp(thumb_->getPositionY() + dy, 0.0f, std::max(0.0f, thumbRange()));
    eng::Vec2 offset = scrollView_->getContentOffset();
    offset.y = -contentHeight_ * (thumbY / trackLength_);
    scrollView_->setContentOffset(offset);
    thumb_->setPositionY(thumbY);
}
