/*
 * Adds a picture and two buttons below the shared title and body, then starts the pop-in. Either
 * button ends in the shared answer(), so only the first press runs its stored action.
 */
#include "userprivacy/UPNoticePopup.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPictureGap = 20.0f;
constexpr float kPictureScale = 2.0f;  // drawn at half size
constexpr float kButtonDrop = 145.0f;  // below the picture's bottom

}  // namespace

UPNoticePopup* UPNoticePopup::create(Action onGotit, Action onBack, float delay) {
    auto* popup = new UPNoticePopup();
    if (!popup->init(std::move(onGotit), std::move(onBack), delay)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool UPNoticePopup::init(Action gotit, Action back, float delay) {
    if (!initPopup(kTitle, kNoticeText, kBodySize)) return false;
    onGotit_ = std::move(gotit);
    onBack_ = std::move(back);
    picture_ = eng::Sprite::create(kPicture);
    picture_->setAnchorPoint({0.5f, 1.0f});
    picture_->setScale(kPictureScale);
    picture_->setPosition(0.0f, below(getBody(), kPictureGap));
    getContent()->addChild(picture_);
    // The content size leaves out the node's own scale, so it is multiplied here. A picture 200
    // high with its top at -300 ends at -700, which puts the buttons at -845.
    const float buttonY =
        picture_->getPositionY() - kPictureScale * picture_->getContentSize().height - kButtonDrop;
    addButtons(
        kLeftPicture, kRightPicture, buttonY, [this] { onGotit(); }, [this] { onBack(); });
    onPopup(delay);
    return true;
}

void UPNoticePopup::onGotit() {
    answer(onGotit_);
}

void UPNoticePopup::onBack() {
    answer(onBack_);
}
