/*
 * Shows one timed message at a time, a label over a black box under a common node in the main
 * layer. onToast takes down the toast on screen, builds the new one and keeps a reference in
 * toast_. The node's own sequence then waits, calls forget to drop that reference and removes the
 * node.
 */
#include "screens/kit/ToastManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "screens/kit/TextFit.h"
#include "screens/kit/UiToolMethods.h"

namespace {

constexpr float kToastY = 400.0f;
constexpr int kToastDepth = 800;
constexpr float kFontSize = 100.0f;
constexpr float kBoxMarginX = 60.0f;  // 30 points either side of the text
constexpr float kBoxMarginY = 30.0f;

}  // namespace

ToastManager* ToastManager::getInstance() {
    // Built on the first call and kept until the process exits, so the toast's callback can hold a
    // plain this.
    static ToastManager instance;
    return &instance;
}

eng::Node* ToastManager::getToast() const {
    // A toast whose scene went away is held by us alone and is not on screen.
    if (toast_ && toast_->getParent() && toast_->isRunning()) return toast_.get();
    return nullptr;
}

void ToastManager::onToast(const std::string& text, const std::string& fontFile, float seconds) {
    if (eng::Node* shown = getToast()) shown->removeFromParent();
    toast_.reset();

    eng::Node* parent = UiToolMethods::mainLayer();
    // The old toast is already gone here, so without a main layer the call ends with nothing on
    // screen.
    if (!parent) return;
    eng::Node* toast = eng::Node::create();
    toast->setPosition(eng::Director::getInstance()->getWinSize().width * 0.5f, kToastY);
    parent->addChild(toast, kToastDepth);
    toast_ = toast;

    eng::Label* label = eng::Label::createWithTTF(text, fontFile, kFontSize);
    label->setPosition(0.0f, 0.0f);
    toast->addChild(label, 1);
    // A long line shrinks so that its box keeps a margin's width inside the screen.
    const float screenWidth = eng::Director::getInstance()->getWinSize().width;
    // On a screen 1080 wide the text gets 960: a 1200-point line scales to 0.8, and its box of 960
    // + 60 leaves 30 points on each side.
    TextFit::shrinkToWidth(label, screenWidth - 2.0f * kBoxMarginX);

    // The content size does not reflect the scale, so it is multiplied in; otherwise the box of a
    // shrunken line would be too wide.
    const eng::Size textSize(label->getContentSize().width * label->getScaleX(),
                             label->getContentSize().height * label->getScaleY());
    eng::LayerColor* box = eng::LayerColor::create(
        eng::Color4B(0, 0, 0, 255), textSize.width + kBoxMarginX, textSize.height + kBoxMarginY);
    // A layer ignores its anchor by default and would sit with its corner at the origin; this
    // centres it behind the label.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(0.0f, 0.0f);
    toast->addChild(box, 0);

    toast->runAction(eng::Sequence::create({eng::DelayTime::create(seconds),
                                            eng::CallFunc::create([this, toast] { forget(toast); }),
                                            eng::RemoveSelf::create()}));
}

void ToastManager::forget(const eng::Node* toast) {
    // The comparison keeps an older toast's late callback from dropping the reference to a newer
    // one.
    if (toast_ == toast) toast_.reset();
}
