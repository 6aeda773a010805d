/*
 * Cycles through child menu items by keeping an index and showing only the item at it. Adding an
 * item and activating the toggle both go through setSelectedIndex(), which sets visibility, size
 * and position together. Press looks go to the shown item alone, while the enabled state goes to
 * all of them. A tap runs the toggle's own callback, not those of the sub-items.
 */
#include "engine/ui/MenuItemToggle.h"

namespace eng {

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    toggle->initWithCallback(std::move(callback));
    for (MenuItem* item : items) {
        if (item != nullptr) toggle->addSubItem(item);
    }
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    items_.push_back(item);
    addChild(item);
    // Reapplying the index hides the newcomer unless it is the first item, which is shown and
    // gives the toggle its size.
    setSelectedIndex(selectedIndex_);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < items_.size() ? items_[selectedIndex_] : nullptr;
}

// The shown sub-item sits centred in the toggle, which takes its size.
void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (items_.empty()) return;
    // An index past the end falls back to the first item: with two items, 2 becomes 0.
    selectedIndex_ = index < items_.size() ? index : 0;
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setVisible(i == selectedIndex_);
    MenuItem* item = items_[selectedIndex_];
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void MenuItemToggle::activate() {
    // The base checks this too, but only after the index has moved; without this test a disabled
    // toggle would still change its look.
    if (!isEnabled()) return;
    if (!items_.empty()) setSelectedIndex((selectedIndex_ + 1) % unsigned(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

std::string MenuItemToggle::getImageName() const {
    MenuItem* item = getSelectedItem();
    return item != nullptr ? item->getImageName() : std::string();
}

}  // namespace eng
