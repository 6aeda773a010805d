#pragma once
// CreditView: the credits panel, opened from the pause screen. A dimmer, the
// credits picture and a close button; it claims every touch that begins, so
// nothing below it reacts (and keys stay with it). Owned by the pause view;
// the close button or the back key removes it.

#include "engine/scene/Node.h"

class MenuItemImageSound;

class CreditView : public eng::Node {
public:
    static CreditView* create();
    const char* getTypeName() const override { return "CreditView"; }

    void onClose();
    MenuItemImageSound* getCloseItem() const { return closeItem_; }

protected:
    CreditView() = default;
    bool init() override;

private:
    MenuItemImageSound* closeItem_ = nullptr;
};
