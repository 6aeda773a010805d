#pragma once
// UPScrollBar: the draggable scroll bar beside the agreement popup's policy
// text. A grey track as long as the scroll view (less 5) holds a green
// thumb whose length is the visible share of the text. While nobody holds
// it, the thumb follows the text every frame; a touch on or near the thumb
// jumps the text to the thumb's place, and dragging the thumb scrolls the
// text with it. Owned by the popup's content node, beside the scroll view
// it drives.
//
// Its own coordinates: (0, 0) is the bottom-left of the track, 43 wide and
// L high; its anchor is the bottom centre. The thumb's coordinates have
// their origin at the thumb's bottom centre.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class ScrollView;
class Touch;
}  // namespace eng

class UPScrollBar : public eng::Node {
public:
    static constexpr float kWidth = 43.0f;
    static constexpr float kThumbX = 21.0f;
    static constexpr float kTrackInset = 5.0f;  // L = scroll view height - 5
    static constexpr float kTouchMargin = 50.0f;
    static constexpr eng::Color3B kTrackTint{237, 237, 237};
    static constexpr eng::Color3B kThumbTint{72, 220, 105};

    static UPScrollBar* create(eng::ScrollView* scrollView);
    const char* getTypeName() const override { return "UPScrollBar"; }

    float getContentHeight() const { return contentHeight_; }  // H
    float getTrackLength() const { return trackLength_; }      // L
    float getThumbHeight() const { return thumbHeight_; }      // T
    eng::Node* getThumb() const { return thumb_; }
    bool isFollowing() const { return following_; }

protected:
    UPScrollBar() = default;
    bool initWithScrollView(eng::ScrollView* scrollView);

private:
    // Cap, stretched middle, cap: `length` long, tinted.
    static eng::Node* makeBar(float length, eng::Color3B tint);
    void follow();
    void installTouch();
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    float thumbRange() const { return trackLength_ - thumbHeight_; }

    eng::RefPtr<eng::ScrollView> scrollView_;
    float contentHeight_ = 0.0f;
    float trackLength_ = 0.0f;
    float thumbHeight_ = 0.0f;
    eng::Node* thumb_ = nullptr;
    bool following_ = true;
};
