#pragma once
// MenuItemImage: a menu item drawn as pictures: a normal one, a selected one
// (shown while the finger is on it) and an optional disabled one.
//
// The pictures are sprites held as children; the item's size is the normal
// picture's. Pictures can be swapped later (a tab button that looks pressed).
//
//   auto* play = eng::MenuItemImage::create("btn_play.png", "btn_play_prs.png",
//                                           [](eng::Ref*) { startGame(); });
//   auto* menu = eng::Menu::create(play);

#include <string>

#include "engine/ui/MenuItem.h"

namespace eng {

class Sprite;

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);

    // Each may be null (no such look); the item takes the node as a child.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    // Pictures from image files ("" = none).
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getTypeName() const override { return "MenuItemImage"; }
    // The picture shown now.
    std::string getImageName() const override;

protected:
    MenuItemImage() = default;
    // For subclasses' create(): "" for a missing disabled picture.
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    Node* shownImage() const;

    Node* normal_ = nullptr;  // children of this item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace eng
