/*
 * Provides the frame, motion and single answer of a consent popup. A derived popup calls initPopup
 * first, adds its own parts, then calls addButtons, which also sizes the panel, and last onPopup.
 * A press reaches answer(), which runs the action and starts the shrinking that ends in removal.
 */
#include "userprivacy/UPPopup.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {

constexpr const char* kPanelCap = "UserPrivacy/pop_box_round.png";
constexpr const char* kPanelMiddle = "UserPrivacy/pop_box_mid.png";
constexpr float kTitleGap = 30.0f;
constexpr float kPanelTop = 135.0f;    // the panel reaches 135 above the title's top ...
constexpr float kContentDrop = 30.0f;  // ... which sits 30 below the panel's upper edge

eng::Sprite* panelPiece(const char* picture, eng::Vec2 anchor, float y, float scaleY) {
    eng::Sprite* piece = eng::Sprite::create(picture);
    // A picture that cannot be made gives null, which buildPanel skips, so the popup then appears
    // without that piece.
    if (piece == nullptr) return nullptr;
    piece->setAnchorPoint(anchor);
    piece->setPosition(0.0f, y);
    piece->setScaleY(scaleY);
    return piece;
}

}  // namespace

bool UPPopup::initPopup(const std::string& title, const std::string& body, float bodySize) {
    if (!eng::Node::init()) return false;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);

    content_ = eng::Node::create();
    addChild(content_);
    title_ = eng::Label::createWithTTF(title, kBoldFont, kTitleSize);
    title_->setTextColor(kTitleColour);
    title_->setAnchorPoint({0.5f, 1.0f});
    title_->setPosition(0.0f, 0.0f);
    content_->addChild(title_);

    body_ = eng::Label::createWithTTF(body, kBoldFont, bodySize);
    body_->setMaxLineWidth(kLineWidth);
    body_->setAlignment(eng::TextHAlignment::LEFT);
    body_->setTextColor(kBodyColour);
    body_->setAnchorPoint({0.5f, 1.0f});
    body_->setPosition(0.0f, -(title_->getContentSize().height + kTitleGap));
    content_->addChild(body_);
    return true;
}

float UPPopup::below(const eng::Node* above, float gap) {
    // Holds only for a node anchored at its top: one at y = -120, 200 high at scale 1, with a gap
    // of 42 gives -362.
    return above->getPositionY() - above->getContentSize().height * above->getScaleY() - gap;
}

void UPPopup::addButtons(const std::string& leftPicture, const std::string& rightPicture, float y,
                         Action onLeft, Action onRight) {
    left_ = eng::MenuItemImage::create(leftPicture, leftPicture,
                                       [onLeft = std::move(onLeft)](eng::Ref*) { onLeft(); });
    right_ = eng::MenuItemImage::create(rightPicture, rightPicture,
                                        [onRight = std::move(onRight)](eng::Ref*) { onRight(); });
    left_->setPosition(-kButtonX, y);
    right_->setPosition(kButtonX, y);
    menu_ = eng::Menu::create(left_, right_);
    menu_->setPosition(0.0f, 0.0f);
    content_->addChild(menu_);
    // The panel comes last because its height is worked out from the left button's position.
    buildPanel();
}

// Top cap, a middle stretched to the height h, the top cap again mirrored
// as the bottom; the content then hangs from just below the upper edge.
void UPPopup::buildPanel() {
    // With the buttons at y = -800, h is 935: the middle spans +467.5 to -467.5 and the content
    // moves to 437.5. The buttons then lie at -362.5, which is 105 above the middle's lower end
    // whatever their y.
    const float h = kPanelTop - left_->getPositionY();
    for (eng::Sprite* piece : {panelPiece(kPanelCap, {0.5f, 0.0f}, h / 2, 1.0f),
                               panelPiece(kPanelMiddle, {0.5f, 1.0f}, h / 2, h),
                               panelPiece(kPanelCap, {0.5f, 0.0f}, -h / 2, -1.0f)}) {
        if (piece != nullptr) addChild(piece, -1);
    }
    content_->setPositionY(h / 2 - kContentDrop);
}

void UPPopup::onPopup(float delay) {
    // Scaled to nothing at once, so the popup stays unseen during the delay.
    setScale(0.0f);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::EaseBackOut::create(eng::ScaleTo::create(kScaleSeconds, 1.0f))}));
}

void UPPopup::offPopup() {
    // Both buttons must exist by now, so addButtons has to come before any call of this.
    left_->setEnabled(false);
    right_->setEnabled(false);
    // Stops a pop-in still running, which would otherwise go on scaling up against the shrinking.
    stopAllActions();
    runAction(
        eng::Sequence::create({eng::EaseBackIn::create(eng::ScaleTo::create(kScaleSeconds, 0.0f)),
                               eng::RemoveSelf::create()}));
}

void UPPopup::answer(const Action& action) {
    if (answered_) return;
    // Set before the action runs, so a second answer made from inside the action returns at once.
    // The action must leave this popup alive, as offPopup still uses it.
    answered_ = true;
    if (action) action();
    offPopup();
}
