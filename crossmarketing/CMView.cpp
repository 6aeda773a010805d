/*
 * Builds a hidden pager of pictures, opens it when the last picture reports ready, and turns
 * touches and keys into paging, closing or opening the store. The vectors filled by initImages run
 * in parallel, so one index names a picture, its dot and its two buttons. Opening installs the
 * listeners and sets touchOn_; offView clears it and schedules the removal. A drag moves the
 * pictures directly, and turnPage then animates them to the places that follow from page_.
 */
#include "crossmarketing/CMView.h"

#include <algorithm>
#include <cmath>

#include "crossmarketing/CMDeviceCommunicator.h"
#include "crossmarketing/CMWebSprite.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kPageActionTag = 7201;  // the pictures' slide and fade to their page

CrossMarketing* client() {
    return CrossMarketing::getInstance();
}

// Whether the world point falls on the node's own rectangle, (0, 0) to its size.
bool hits(const eng::Node* node, eng::Vec2 worldPoint) {
    // The point is converted into the node's own space, so the unscaled content size is right at
    // whatever scale the view has.
    const eng::Size& size = node->getContentSize();
    return eng::Rect(0.0f, 0.0f, size.width, size.height)
        .containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace

CMView* CMView::create(const CMViewData& viewData) {
    return eng::initAndAutorelease(new CMView(), &CMView::initWithViewData, viewData);
}

CMView::~CMView() {
    // Covers a view that goes without offView, for example along with its parent. After offView
    // this is a second call for the same view.
    client()->forgetView(this);
}

bool CMView::initWithViewData(const CMViewData& viewData) {
    if (!Node::init()) return false;
    storeUrl_ = viewData.storeUrl;
    type_ = viewData.type;
    gameId_ = viewData.gameId;
    rid_ = viewData.rid;
    resourceUrls_ = viewData.resourceUrls;
    // The order matters: initBackground reads the scale set here, settingNavigaters counts the
    // pictures made by initImages, and the last call moves pictures and dots that must already
    // exist.
    initNodeSetting();
    initBackground();
    initImages();
    settingNavigaters();
    moveCrossImagePosition();
    return true;
}

// --- building --------------------------------------------------------------------------------

// The design area scaled to fit the visible area, centred on it.
void CMView::initNodeSetting() {
    auto* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    // The smaller ratio keeps the whole design area visible; the other direction is left with a
    // margin.
    setScale(
        std::min(visible.width / eng::kDesignSize.width, visible.height / eng::kDesignSize.height));
    setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
}

// A black screen centred on the view, unscaled so it covers the whole screen;
// it dims in when the view appears.
void CMView::initBackground() {
    background_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
    background_->setIgnoreAnchorPointForPosition(false);
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(0.0f, 0.0f);
    background_->setOpacity(0);
    // Cancels the view's own scale: at a view scale of 0.5 the layer gets 2, which together make
    // 1.
    background_->setScale(1.0f / getScale());
    addChild(background_);
    // Pictures and dots get a node of their own, so opening and closing can scale them without
    // scaling the black layer.
    content_ = eng::Node::create();
    addChild(content_);
}

void CMView::initImages() {
    for (size_t n = 0; n < resourceUrls_.size(); ++n) {
        // The callback uses entry n of the vectors, which is filled only further down. A cached
        // picture reports from a timer and not from inside create, so the entry exists by then.
        CMWebSprite* picture = CMWebSprite::create(resourceUrls_[n], [this, n] {
            placeButtons(n);
            imageLoadCallback();
        });
        picture->setVisible(false);
        // Only a starting point; turnPage, reached at the end of the init, slides the pictures to
        // their real places.
        picture->setPosition(static_cast<float>(n), 0.0f);
        if (n != 0) picture->setOpacity(0);
        content_->addChild(picture);
        pictures_.push_back(picture);

        eng::Sprite* dot = eng::Sprite::create(client()->getStrNavigater());
        dot->setVisible(false);
        dot->setPositionY(kDotY);
        dot->setOpacity(kDotOpacity);
        content_->addChild(dot);
        pageDots_.push_back(dot);

        initButtons(picture);
    }
}

void CMView::initButtons(CMWebSprite* picture) {
    // Makes the two buttons fade together with their picture.
    picture->setCascadeOpacityEnabled(true);
    eng::Sprite* select = eng::Sprite::create(client()->getStrSelectBtn());
    eng::Sprite* close = eng::Sprite::create(client()->getStrCloseBtn());
    select->setFocusable(true);
    close->setFocusable(true);
    close->setFocusPreferred(true);
    picture->addChild(select);
    picture->addChild(close);
    selectButtons_.push_back(select);
    closeButtons_.push_back(close);
    // The pair just added has the same index as its picture, which initImages has already pushed.
    // Calling this before that push would make placeButtons read past the end of pictures_.
    placeButtons(closeButtons_.size() - 1);
}

void CMView::placeButtons(size_t index) {
    const eng::Size size = pictures_[index]->getContentSize();
    // A side below 1 means the picture has not arrived. With the default 1000 x 1500 the select
    // button sits at (62, 1430) and the close button at (938, 1430); the loaded callback places
    // them again for the real size.
    const float w = size.width < 1.0f ? kDefaultPictureWidth : size.width;
    const float h = size.height < 1.0f ? kDefaultPictureHeight : size.height;
    selectButtons_[index]->setPosition(kButtonInset, h - kButtonDrop);
    closeButtons_[index]->setPosition(w - kButtonInset, h - kButtonDrop);
}

// With two pictures or more, dot i of n sits at 84 (i - (n - 1) / 2).
void CMView::settingNavigaters() {
    const int n = static_cast<int>(pictures_.size());
    dotsShown_ = n >= 2;
    if (!dotsShown_) return;
    for (int i = 0; i < n; ++i) {
        // The first term is 42 for an even n and 0 for an odd one. Two dots land at -42 and 42,
        // three at -84, 0 and 84.
        const float x = 42.0f - 42.0f * static_cast<float>(n % 2) -
                        kDotSpacing * static_cast<float>(n / 2) +
                        kDotSpacing * static_cast<float>(i);
        pageDots_[static_cast<size_t>(i)]->setPositionX(x);
    }
}

// --- showing and closing ---------------------------------------------------------------------

void CMView::imageLoadCallback() {
    ++loadedCount_;
    // A picture runs its callback at most once, so the count meets the total a single time. With
    // no pictures nothing reports, and the view stays hidden.
    if (loadedCount_ == static_cast<int>(pictures_.size())) onView();
}

void CMView::onView() {
    content_->setScale(0.0f);
    content_->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kShowSeconds, 1.0f)));
    background_->runAction(eng::FadeTo::create(kShowSeconds, kBackgroundOpacity));

    // The listeners are added here and not in the init, so a view still waiting for a picture
    // takes no touches or keys.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);  // the keys behind it are held back too
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    // An interrupted drag has to end too, or the pictures would stay between two pages with
    // dragging_ set.
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    installKeys();
    touchOn_ = true;

    for (CMWebSprite* picture : pictures_) picture->setVisible(true);
    if (dotsShown_) {
        for (eng::Sprite* dot : pageDots_) dot->setVisible(true);
    }
    client()->setViewShown(true);
}

// For a keyboard or a controller: the back key closes the view and the left
// and right arrows turn its pages; the focus rests on the buttons of the
// picture in the centre (the close button first, the select button opens
// the store like a tap on the picture).
void CMView::installKeys() {
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
        // The listener lives on while the view shrinks away; this keeps keys pressed in that half
        // second from closing it again.
        if (!touchOn_) return;
        if (key == eng::KeyCode::BACK) {
            offView();
        } else if (key == eng::KeyCode::LEFT_ARROW || key == eng::KeyCode::RIGHT_ARROW) {
            // With a single picture the arrow key is left unconsumed for other listeners.
            if (pictures_.size() < 2) return;
            turnPage(key == eng::KeyCode::RIGHT_ARROW ? 1 : -1);
            event->stopPropagation();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void CMView::offView() {
    // Cleared first, so that taps and keys during the closing animation cannot start a second one.
    touchOn_ = false;
    content_->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kShowSeconds, 0.0f)));
    background_->runAction(eng::FadeOut::create(kShowSeconds));
    // The delay equals the length of the shrinking, so the view is removed as the animation ends.
    scheduleOnce([this](float) { removeFromParent(); }, kShowSeconds, "close view");
    client()->forgetView(this);
}

// --- touches -----------------------------------------------------------------------------------

bool CMView::onTouchBegan(eng::Touch* touch, eng::Event*) {
    touchStart_ = touch->getLocation();
    // Claiming the touch is what brings its later moved and ended events here.
    return true;
}

void CMView::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (pictures_.size() < 2) return;
    if (dragging_) {
        moveCrossImage(touch);
    } else if (std::fabs(touchStart_.x - touch->getLocation().x) > kTapDistance) {
        dragging_ = true;
        // A page slide still running would keep setting the positions that the drag now sets. This
        // move only starts the drag; the pictures follow from the next one.
        for (CMWebSprite* picture : pictures_) picture->stopAllActionsByTag(kPageActionTag);
    }
}

// The pictures follow the finger, fading out as they leave the centre.
void CMView::moveCrossImage(eng::Touch* touch) {
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    for (CMWebSprite* picture : pictures_) {
        const float x = picture->getPositionX() + dx;
        picture->setPositionX(x);
        // Half a design width off the centre gives a share of 0.5 and an opacity of 127. Further
        // out than a full width the share would be negative, which must not reach the cast to
        // uint8_t.
        const float share = std::max(0.0f, 1.0f - std::fabs(x) / eng::kDesignSize.width);
        picture->setOpacity(static_cast<uint8_t>(share * 255.0f));
    }
}

void CMView::onTouchEnded(eng::Touch* touch, eng::Event*) {
    touchEnd_ = touch->getLocation();
    // Only the sideways distance counts. The tap is handled before the pictures are sent to their
    // page, so the hit tests see them where the finger left them.
    if (touchOn_ && std::fabs(touchStart_.x - touchEnd_.x) < kTapDistance) {
        onTouchCrossMarketing(touchEnd_);
    }
    moveCrossImagePosition();
    dragging_ = false;
}

void CMView::onTouchCrossMarketing(eng::Vec2 point) {
    // The close button lies on the picture, so it is tested first; otherwise a tap on it would
    // open the store.
    if (checkTouchCloseButton(point)) {
        offView();
    } else if (checkTouchCrossImage(point)) {
        client()->cpClickLogging(type_, gameId_, rid_);
        CMDeviceCommunicator::callUrl(storeUrl_);
    }
}

bool CMView::checkTouchCloseButton(eng::Vec2 point) const {
    return std::any_of(closeButtons_.begin(), closeButtons_.end(),
                       [point](const eng::Sprite* button) { return hits(button, point); });
}

bool CMView::checkTouchCrossImage(eng::Vec2 point) const {
    return std::any_of(pictures_.begin(), pictures_.end(), [point](const CMWebSprite* picture) {
        // The cast drops the fraction, so 9.9 still counts as the centre and 10 does not. A
        // picture further out, such as one in mid-slide, takes no tap.
        const int x = static_cast<int>(picture->getPositionX());
        return x >= -kCentreSlack && x <= kCentreSlack && hits(picture, point);
    });
}

// --- paging ------------------------------------------------------------------------------------

// A slide longer than a tenth of the screen's width turns one page; the
// pictures then slide (and fade) to their places for that page.
void CMView::moveCrossImagePosition() {
    // Positive when the finger moved left, which leads to the next page. With a visible width of
    // 1000 the threshold is 100: a touch from x = 600 to 450 gives 150 and turns one page, while
    // exactly 100 turns none.
    const int slide = static_cast<int>(touchStart_.x - touchEnd_.x);
    const int threshold =
        static_cast<int>(eng::Director::getInstance()->getVisibleSize().width * 0.1f);
    turnPage(slide < -threshold ? -1 : slide > threshold ? 1 : 0);
}

// Moves the page by `step` (kept within the pictures) and slides and fades
// the pictures to their places for it.
void CMView::turnPage(int step) {
    // On the last of three pictures a step of 1 leaves page_ at 2, and the pictures slide back.
    // The inner max keeps the upper bound at 0 when there are no pictures, since std::clamp needs
    // low <= high.
    page_ = std::clamp(page_ + step, 0, std::max(0, static_cast<int>(pictures_.size()) - 1));
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const bool current = static_cast<int>(i) == page_;
        pageDots_[i]->setOpacity(current ? 255 : kDotOpacity);
        CMWebSprite* picture = pictures_[i];
        // Two slides at once would pull the picture to different places, so the earlier one goes
        // first.
        picture->stopAllActionsByTag(kPageActionTag);
        // On page 1 of three pictures the places are -1306, 0 and 1306.
        const float x = static_cast<float>(static_cast<int>(i) - page_) * kPageSpacing;
        eng::Action* slide = eng::Spawn::create(
            eng::EaseExponentialOut::create(eng::MoveTo::create(kPageSeconds, {x, 0.0f})),
            eng::FadeTo::create(kPageSeconds, current ? 255 : 0));
        slide->setTag(kPageActionTag);
        picture->runAction(slide);
    }
}
