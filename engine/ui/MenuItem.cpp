#include "engine/ui/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    return eng::initAndAutorelease(new MenuItem(), &MenuItem::initWithCallback,
                                   std::move(callback));
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The item's pictures are its children: fades and tints reach them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setFocusable(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (and its menu): keep it alive until
    // the call returns.
    RefPtr<MenuItem> hold(this);
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height);
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    return rect().containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace eng
