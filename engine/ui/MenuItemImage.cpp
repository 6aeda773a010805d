/*
 * Draws a menu item from up to three child nodes, of which at most one is visible at a time. A
 * change of picture, or of the enabled or pressed state, ends in updateImagesVisibility(), which
 * shows the node shownImage() picks and hides the others. The overloads that take a file name turn
 * it into a Sprite and pass it on to the Node overloads. The size follows the normal picture
 * alone, so that picture also sets the touchable area.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return eng::initAndAutorelease(new MenuItemImage(), &MenuItemImage::initWithFiles, normalFile,
                                   selectedFile, disabledFile, std::move(callback));
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normalFile);
    setSelectedImage(selectedFile);
    setDisabledImage(disabledFile);
    return true;
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Runs even when the picture is the same node as before, so setting it again picks up a size
    // that node has since taken.
    setContentSize(normal_ != nullptr ? normal_->getContentSize() : Size());
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}
void MenuItemImage::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemImage::setNormalImage(const std::string& file) {
    setNormalImage(file.empty() ? nullptr : Sprite::create(file));
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    setSelectedImage(file.empty() ? nullptr : Sprite::create(file));
}

void MenuItemImage::setDisabledImage(const std::string& file) {
    setDisabledImage(file.empty() ? nullptr : Sprite::create(file));
}

// Pictures sit with their bottom-left corner on the item's.
void MenuItemImage::replaceImage(Node*& slot, Node* image) {
    // Without this exit, setting the current picture again would remove it from the item, perhaps
    // freeing it, and then add the stale pointer.
    if (slot == image) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(Vec2(0.0f, 0.0f));
        addChild(image);
    }
    updateImagesVisibility();
}

Node* MenuItemImage::shownImage() const {
    // A disabled item never shows its selected picture, even while pressed. A missing look falls
    // back to the normal one, which may itself be null.
    if (!isEnabled() && disabled_ != nullptr) return disabled_;
    if (isEnabled() && isSelected() && selected_ != nullptr) return selected_;
    return normal_;
}

void MenuItemImage::updateImagesVisibility() {
    Node* shown = shownImage();
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

void MenuItemImage::selected() {
    // The base call goes first because shownImage() reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

std::string MenuItemImage::getImageName() const {
    Node* shown = shownImage();
    return shown != nullptr ? shown->getImageName() : std::string();
}

}  // namespace eng
