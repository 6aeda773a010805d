/*
 * Builds the credits panel in init(), with its children added back to front: the dimmer, the
 * picture, then the menu holding the close button. A press of that button runs onClose(), which
 * detaches the whole panel from its parent.
 */
#include "screens/CreditView.h"

#include "engine/input/Event.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/UiToolMethods.h"

namespace {
constexpr uint8_t kDimmerOpacity = 224;
}

CreditView* CreditView::create() {
    return eng::initAndAutorelease(new CreditView(), &CreditView::init);
}

bool CreditView::init() {
    if (!eng::Node::init()) return false;
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimmerOpacity)));

    eng::Sprite* credits = eng::Sprite::create("pausepage/img_credit.png");
    credits->setAnchorPoint({0.5f, 0.0f});
    credits->setPosition(621.0f, 590.0f);
    addChild(credits);

    closeItem_ = MenuItemImageSound::create("pausepage/btn_x.png", "pausepage/btn_x_prs.png",
                                            [this](eng::Ref*) { onClose(); });
    closeItem_->setAnchorPoint({0.0f, 0.0f});
    closeItem_->setPosition(1063.0f, 1680.0f);
    eng::Menu* menu = eng::Menu::create(closeItem_);
    // With the menu at the origin, the button's position counts in the panel's own coordinates.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    // The pause screen below hears no touches and no keys while the credits
    // are up, but its back key: that still continues the run.
    UiToolMethods::blockInputBehind(this)->setBackKeyPassesThrough(true);
    return true;
}

void CreditView::onClose() {
    // This may drop the last reference to the view, so no member may be touched after it.
    removeFromParent();
}
