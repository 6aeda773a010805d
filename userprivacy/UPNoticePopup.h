#pragma once
// UPNoticePopup: "BUT WAIT!": shown to a player who disagreed, with the
// notice text and a picture; the left button ("got it") keeps the answer,
// the right one goes back to the agreement.

#include "userprivacy/UPPopup.h"

namespace eng {
class Sprite;
}

class UPNoticePopup : public UPPopup {
public:
    static constexpr const char* kTitle = "BUT WAIT!";
    static constexpr float kBodySize = 32.0f;
    static constexpr const char* kPicture = "UserPrivacy/pop_img_50.png";
    static constexpr const char* kLeftPicture = "UserPrivacy/pop_btn_gotit.png";
    static constexpr const char* kRightPicture = "UserPrivacy/pop_btn_okay.png";

    static UPNoticePopup* create(Action onGotit, Action onBack, float delay);
    const char* getTypeName() const override { return "UPNoticePopup"; }

    void onGotit();
    void onBack();
    eng::Sprite* getPicture() const { return picture_; }

protected:
    UPNoticePopup() = default;
    using eng::Node::init;  // the plain form stays visible beside this one
    bool init(Action gotit, Action back, float delay);

private:
    Action onGotit_;
    Action onBack_;
    eng::Sprite* picture_ = nullptr;
};
