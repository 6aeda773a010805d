/*
 * Follows one touch at a time across a set of items, highlights the item under it and activates
 * that item on release. onTouchBegan() starts the tracking, select() moves the highlight, and the
 * end, a cancel, leaving the scene or removing the highlighted item stops it. selectedItem_ and
 * tracking_ carry the state between these calls, and selectedItem_ may be null while tracking when
 * the finger is off the items.
 */
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/ui/MenuItem.h"

namespace eng {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return eng::initAndAutorelease(new Menu(), &Menu::initWithArray, items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setPosition(Vec2(0.0f, 0.0f));
    for (MenuItem* item : items) {
        // Null entries are skipped, so a list with gaps still makes a menu.
        if (item != nullptr) addChild(item);
    }
    installTouchListener();
    return true;
}

void Menu::installTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch the menu claims goes no further to listeners behind it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void Menu::onExit() {
    if (tracking_) onTouchCancelled();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The plain pointer must not outlive the child. With tracking off, the rest of this touch is
    // ignored.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Front-most first: children are kept in drawing order.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item stop here, so selected() and unselected() run only on a change.
    if (item == selectedItem_) return;
    if (selectedItem_ != nullptr) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_ != nullptr) selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked.
    if (!enabled_ || tracking_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (tracking_) select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    RefPtr<Menu> hold(this);  // an activation may remove the menu
    MenuItem* item = itemForTouch(touch);
    MenuItem* pressed = selectedItem_;
    // The state is reset before activate(), so a callback that removes the menu finds nothing left
    // for onExit() to cancel.
    select(nullptr);
    tracking_ = false;
    // Release must hit the item highlighted last: sliding from one item to another activates the
    // second, and letting go beside them activates none.
    if (item != nullptr && item == pressed && enabled_) item->activate();
}

void Menu::onTouchCancelled() {
    select(nullptr);
    tracking_ = false;
}

}  // namespace eng
