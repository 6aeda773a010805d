/*
 * Covers the screen with two dimmers that leave a gap between them, lays a picture over them, and
 * closes on a touch once a timer has run. The timer and the touch listener meet only in
 * touchEnabled_, which starts false, so early taps are taken without closing anything.
 */
#include "screens/UpdateTutorialView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr uint8_t kDimmerOpacity = 204;
constexpr float kBandBottom = 1530.0f;  // the undimmed band: y 1530 to 1738
constexpr float kBandTop = 1738.0f;
}  // namespace

UpdateTutorialView* UpdateTutorialView::create() {
    return eng::initAndAutorelease(new UpdateTutorialView(), &UpdateTutorialView::init);
}

bool UpdateTutorialView::init() {
    if (!eng::Node::init()) return false;
    addDimmersAndPicture();
    installTouch();
    scheduleOnce([this](float) { touchEnabled_ = true; }, kTouchDelaySeconds, "touch true");
    return true;
}

void UpdateTutorialView::addDimmersAndPicture() {
    const eng::Color4B dim(0, 0, 0, kDimmerOpacity);
    eng::LayerColor* lower = eng::LayerColor::create(dim, eng::kDesignSize.width, kBandBottom);
    lower->setPosition(0.0f, 0.0f);
    addChild(lower);
    // The upper dimmer starts at the band's top edge and takes the rest of the design height, so
    // the two dimmers never overlap and darken twice.
    eng::LayerColor* upper =
        eng::LayerColor::create(dim, eng::kDesignSize.width, eng::kDesignSize.height - kBandTop);
    upper->setPosition(0.0f, kBandTop);
    addChild(upper);

    eng::Sprite* picture = eng::Sprite::create("tutorial/img_upgrade 3.png");
    // Anchored by its top centre, the picture hangs down from y 1600, so its top 70 points lie in
    // the undimmed band.
    picture->setAnchorPoint({0.5f, 1.0f});
    picture->setPosition(621.0f, 1600.0f);
    addChild(picture);
}

// Every touch is claimed and swallowed (and the keys behind are held back);
// once enabled, the first touch closes the hint.
void UpdateTutorialView::installTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        // Removal may destroy this view, so nothing after it may use a member; the constant result
        // still claims the closing tap.
        if (touchEnabled_) removeFromParent();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
