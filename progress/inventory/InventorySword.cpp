/*
 * Opens a box with a key for a random prize, gives keys for a watched video and shows the
 * collection. onUseKey starts a row of timers that lead to playOpenEffect, which brings the prize
 * out under the flash; a touch on the end layer then clears it. onAd leads through takeVideoKeys
 * and countInVideoKeys to addOneKey, which counts the keys up one by one. A show in progress is
 * marked by touchCancel_, which goes together with the frame's view lock, and checkUseKey rereads
 * the store to bring the buttons in line. onExit takes down what was placed in the game scene.
 */
#include "progress/inventory/InventorySword.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/IronSourceCommunicator.h"
#include "core/GameNames.h"
#include "core/HudHost.h"
#include "core/RunScene.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/DataManager.h"
#include "progress/inventory/InventoryCollection.h"
#include "progress/inventory/InventoryView.h"
#include "progress/inventory/RandomBoxItemView.h"
#include "run/FieldActions.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/SoundManager.h"
#include "screens/kit/StaticFunction.h"

namespace {

const std::string kPictures = "inventory/inventory_sword/";
const std::string kUseKeyOn = kPictures + "btn_usekey_on.png";
const std::string kUseKeyOff = kPictures + "btn_usekey_off.png";
const std::string kKeyPicture = kPictures + "img_key.png";
const std::string kBoxPicture = kPictures + "img_treasurebox.png";

struct Line {
    const char* text;
    float y;
};
constexpr float kMiddleX = 621.0f;
constexpr Line kHeadings[] = {{"SWORD", 1239.0f}, {"COLLECTION", 1166.0f}, {"DRAW", 700.0f}};
constexpr Line kCaptions[] = {{"GET SWORD", 660.0f}, {"or GEM", 620.0f}};
const eng::Color3B kHeadingColour{240, 238, 188};
const eng::Color3B kCaptionColour{94, 239, 221};
constexpr float kHeadingSize = 98.0f;
constexpr float kCaptionSize = 60.0f;
constexpr float kCountSize = 79.2f;
const eng::Vec2 kBoxAt{280.0f, 482.0f};
// Shared by the key icon and the free-key button; checkUseKey decides whether the button shows
// over the icon.
const eng::Vec2 kKeyAt{965.0f, 482.0f};
const eng::Vec2 kBoxCountAt{280.0f, 321.0f};
const eng::Vec2 kKeyCountAt{965.0f, 321.0f};
const eng::Vec2 kUseKeyAt{621.0f, 284.0f};
const eng::Vec2 kCollectionAt{621.0f, 1030.0f};
const eng::Vec2 kArrowAt{621.0f, 490.0f};
const eng::Vec2 kFreeKeyHintAt{30.0f, -80.0f};  // from the free-key button's corner
constexpr float kHintPulseSeconds = 0.5f;
constexpr float kHintPulseScaleY = 1.3f;
constexpr float kKeyShakeStep = 0.1f;
constexpr float kKeyShakeDegrees = 5.0f;
// The key that flies to the box.
constexpr float kKeyFlightSeconds = 1.0f;
constexpr float kKeyShrinkSeconds = 0.5f;
constexpr float kKeyShrinkScale = 0.5f;
constexpr float kKeyFadeSeconds = 0.5f;
// The white flash grows over the screen, stays, fades and goes.
constexpr float kFlashScale = 100.0f;
constexpr float kFlashFadeInSeconds = 0.3f;
constexpr float kFlashHoldSeconds = 0.4f;
constexpr float kFlashFadeOutSeconds = 0.2f;
constexpr float kFlashGoneAfter = 1.0f;
const std::vector<std::string> kBoxOpening = {
    "boxopen/img_boxopen1.png", "boxopen/img_boxopen2.png", "boxopen/img_boxopen3.png"};
constexpr float kBoxOpeningFrame = 0.1f;
const eng::Vec2 kPrizeViewAt{0.0f, 118.0f};

std::string countText(int count) {
    return "x " + std::to_string(count);
}

eng::Label* addText(eng::Node* parent, const char* text, float size, eng::Vec2 at) {
    eng::Label* label = eng::Label::createWithTTF(text, kDisplayFont, size);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// A node that claims and swallows every touch; `onTouch` runs for each.
eng::Node* createTouchTaker(eng::Node* parent, int depth, std::function<void(eng::Node*)> onTouch,
                            bool modal) {
    eng::Node* taker = eng::Node::create();
    parent->addChild(taker, depth);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(modal);
    // The callback is handed the taker itself, so it can act on the very node that was touched, as
    // the end layer does to remove itself.
    listener->onTouchBegan = [taker, onTouch = std::move(onTouch)](eng::Touch*, eng::Event*) {
        if (onTouch) onTouch(taker);
        return true;
    };
    taker->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, taker);
    return taker;
}

}  // namespace

InventorySword* InventorySword::create(InventoryView* inventoryView) {
    return eng::initAndAutorelease(new InventorySword(), &InventorySword::initWithFrame,
                                   inventoryView);
}

bool InventorySword::initWithFrame(InventoryView* inventoryView) {
    if (!eng::Node::init() || inventoryView == nullptr) return false;
    frame_ = inventoryView;
    store_ = inventoryView->store();
    if (store_ == nullptr) return false;
    // The count labels are built from these numbers, so the read comes first. checkUseKey comes
    // last because it changes the icon, the label and the buttons built in between.
    readCounts();
    buildTexts();
    buildIcons();
    buildButtons();
    checkUseKey();
    return true;
}

void InventorySword::readCounts() {
    boxCount_ = store_->selectDataTable(DataManager::kBoxesKey);
    keyCount_ = store_->selectDataTable(DataManager::kKeysKey);
}

// --- building -------------------------------------------------------------------------------

void InventorySword::buildTexts() {
    eng::Sprite* background = eng::Sprite::create(kPictures + "img_sword_bg.png");
    background->setAnchorPoint({0.0f, 0.0f});
    addChild(background);
    setContentSize(background->getContentSize());

    for (const Line& heading : kHeadings) {
        addText(this, heading.text, kHeadingSize, {kMiddleX, heading.y})->setColor(kHeadingColour);
    }
    for (const Line& line : kCaptions) {
        eng::Label* caption = addText(this, line.text, kCaptionSize, {kMiddleX, line.y});
        caption->setAnchorPoint({0.5f, 1.0f});
        caption->setColor(kCaptionColour);
    }
    boxLabel_ = addText(this, countText(boxCount_).c_str(), kCountSize, kBoxCountAt);
    keyLabel_ = addText(this, countText(keyCount_).c_str(), kCountSize, kKeyCountAt);
}

void InventorySword::buildIcons() {
    eng::Sprite* arrow = eng::Sprite::create(kPictures + "img_arrow.png");
    arrow->setPosition(kArrowAt);
    addChild(arrow);

    boxIcon_ = eng::Sprite::create(kBoxPicture);
    boxIcon_->setPosition(kBoxAt);
    addChild(boxIcon_);

    keyIcon_ = eng::Sprite::create(kKeyPicture);
    keyIcon_->setPosition(kKeyAt);
    addChild(keyIcon_);
}

void InventorySword::buildButtons() {
    useKeyButton_ =
        MenuItemImageSound::create(kUseKeyOn, kUseKeyOff, [this](eng::Ref*) { onUseKey(); });
    useKeyButton_->setPosition(kUseKeyAt);

    freeKeyButton_ = MenuItemImageSound::create(
        kPictures + "btn_ad.png", kPictures + "btn_ad_prs.png", [this](eng::Ref*) { onAd(); });
    freeKeyButton_->setPosition(kKeyAt);
    eng::Sprite* hintArrow = eng::Sprite::create(kPictures + "img_freekeyarrow.png");
    hintArrow->setAnchorPoint({1.0f, 1.0f});
    freeKeyButton_->addChild(hintArrow);
    freeKeyHint_ = eng::Sprite::create(kPictures + "img_freekey.png");
    freeKeyHint_->setAnchorPoint({0.0f, 0.5f});
    freeKeyHint_->setPosition(kFreeKeyHintAt);
    freeKeyButton_->addChild(freeKeyHint_);
    // Stretches the height alone, to 1.3 and back within a second; the anchor at half height lets
    // it grow up and down evenly.
    freeKeyHint_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(kHintPulseSeconds, 1.0f, 1.0f),
                               eng::ScaleTo::create(kHintPulseSeconds, 1.0f, kHintPulseScaleY)})));

    collectionButton_ = MenuItemImageSound::create(kPictures + "btn_collection.png",
                                                   kPictures + "btn_collection_prs.png",
                                                   [this](eng::Ref*) { onCollection(); });
    collectionButton_->setPosition(kCollectionAt);

    eng::Menu* menu =
        eng::Menu::createWithArray({useKeyButton_, freeKeyButton_, collectionButton_});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
}

// --- button states --------------------------------------------------------------------------

void InventorySword::checkUseKey() {
    readCounts();
    // Sets the state for no key first and then lifts it. With 0 keys the icon is faint and the
    // video button shows; with 2 keys and no box the icon is full but the use button stays off;
    // with 2 keys and 1 box the use button comes on too.
    keyIcon_->setOpacity(kNoKeyOpacity);
    freeKeyButton_->setVisible(true);
    useKeyButton_->setEnabled(false);
    useKeyButton_->setNormalImage(kUseKeyOff);
    if (keyCount_ > 0) {
        keyIcon_->setOpacity(255);
        freeKeyButton_->setVisible(false);
        if (boxCount_ > 0) {
            useKeyButton_->setEnabled(true);
            useKeyButton_->setNormalImage(kUseKeyOn);
        }
    }
    checkKeyLabel();
}

void InventorySword::checkKeyLabel() {
    // Asks the store and not keyCount_ or the label. While a box is being opened the store still
    // holds the key, so the label stays visible even when it reads x 0.
    keyLabel_->setVisible(store_->selectDataTable(DataManager::kKeysKey) > 0);
}

void InventorySword::addKeyAction() {
    std::vector<eng::FiniteTimeAction*> shake;
    for (float degrees :
         {kKeyShakeDegrees, -kKeyShakeDegrees, kKeyShakeDegrees, -kKeyShakeDegrees, 0.0f}) {
        // RotateTo takes absolute angles, so the final 0 leaves the key upright wherever the shake
        // began. Five steps of 0.1 seconds take half a second.
        shake.push_back(eng::RotateTo::create(kKeyShakeStep, degrees));
    }
    keyIcon_->runAction(eng::Sequence::create(shake));
}

void InventorySword::playSound(const char* name) const {
    if (SoundManager* sound = HudHost::getInstance()->getSoundManager()) {
        sound->playEffectSimple(name, false);
    }
}

// --- the touch cancel -----------------------------------------------------------------------

void InventorySword::createTouchCancel() {
    // A second taker would overwrite the pointer to the first, which would then stay in place and
    // keep swallowing touches.
    if (touchCancel_ != nullptr) return;
    // Modal: the keys behind it wait too, so nothing starts a second sequence.
    touchCancel_ = createTouchTaker(this, kTouchCancelDepth, nullptr, true);
    frame_->setViewLocked(true);
}

void InventorySword::removeTouchCancel() {
    if (touchCancel_ == nullptr) return;
    touchCancel_->removeFromParent();
    touchCancel_ = nullptr;
    frame_->setViewLocked(false);
}

// --- free keys ------------------------------------------------------------------------------

void InventorySword::onAd() {
    // The video can end after the panel is gone. The callback therefore holds a weak handle and no
    // this: if it cannot be locked, or the panel declines, the keys go straight to the store.
    std::weak_ptr<InventorySword*> panel = videoHandle_;
    IronSourceCommunicator::playVideo([panel] {
        const std::shared_ptr<InventorySword*> self = panel.lock();
        if (self == nullptr || !(*self)->takeVideoKeys()) storeVideoKeys();
    });
}

bool InventorySword::takeVideoKeys() {
    // Declines when the panel is not running or not the frame's open one; the caller then stores
    // the keys without the count-up.
    if (!isRunning() || frame_->getOpenPanel() != this) return false;
    // Covers the gap until the scheduled call runs: if the panel leaves in between, onExit stores
    // the keys in its place.
    videoKeysPending_ = true;
    scheduleOnce([this](float) { countInVideoKeys(); }, 0.0f, "key video");
    return true;
}

void InventorySword::storeVideoKeys() {
    CrossMarketing::getInstance()->loggingAdvertising(CMAdvertisingType::Reward);
    if (DataManager* store = HudHost::getInstance()->getDataManager()) {
        store->updateDataTable(DataManager::kKeysKey, kKeysFromVideo);
    }
}

void InventorySword::countInVideoKeys() {
    // Cleared before the keys are stored here, so that onExit does not store and log them again.
    videoKeysPending_ = false;
    CrossMarketing::getInstance()->loggingAdvertising(CMAdvertisingType::Reward);
    createTouchCancel();
    freeKeyButton_->setVisible(false);
    // Set outright and not added, as checkUseKey shows the video button just when there is no key.
    keyCount_ = kKeysFromVideo;
    // Written before the count-up starts, so leaving halfway through the show loses no keys.
    // checkKeyLabel reads the store and has to follow it.
    store_->updateDataTable(DataManager::kKeysKey, keyCount_);
    checkKeyLabel();
    shownKeys_ = 0;
    keyLabel_->setString(countText(shownKeys_));
    keyIcon_->setOpacity(255);
    schedule([this](float) { addOneKey(); }, kKeyCountInterval, "add count");
}

void InventorySword::addOneKey() {
    ++shownKeys_;
    keyLabel_->setString(countText(shownKeys_));
    StaticFunction::createNumperUp(this, 1, keyLabel_->getPosition(), {255, 255, 255});
    playSound("game_coin.mp3");
    addKeyAction();
    // With 3 keys the first two calls stop here and the third, with shownKeys_ at 3, goes on to
    // end the count.
    if (shownKeys_ < keyCount_) return;
    removeTouchCancel();
    unschedule("add count");
    scheduleOnce([this](float) { checkUseKey(); }, kReadyAfterCount, "onUseKey");
}

// --- opening a box --------------------------------------------------------------------------

void InventorySword::onUseKey() {
    // prizeView_ outlasts touchCancel_, since the prize stays until it is touched; both are tested
    // so a second box cannot be opened under it.
    if (touchCancel_ != nullptr || prizeView_ != nullptr) return;
    readCounts();
    if (keyCount_ < 1 || boxCount_ < 1) return;
    createTouchCancel();

    // A second sprite makes the flight; the icon itself stays in its place.
    eng::Sprite* key = eng::Sprite::create(kKeyPicture);
    key->setPosition(keyIcon_->getPosition());
    addChild(key);
    StaticFunction::createNumperUpMinus(this, 1, keyLabel_->getPosition());
    // Only the label spends the key now; the store gives it up with the prize.
    keyLabel_->setString(countText(keyCount_ - 1));
    checkKeyLabel();
    // The move takes 1 second and the shrinking the first half of it; the fade follows, so the key
    // is gone after 1.5 seconds.
    key->runAction(eng::Sequence::create(
        {eng::Spawn::create(
             {eng::EaseExponentialOut::create(eng::MoveTo::create(kKeyFlightSeconds, kBoxAt)),
              eng::ScaleTo::create(kKeyShrinkSeconds, kKeyShrinkScale)}),
         eng::FadeOut::create(kKeyFadeSeconds), eng::RemoveSelf::create()}));

    // The delays of the four steps are counted from the press and not from one another, so
    // changing one does not shift the rest.
    scheduleOnce([this](float) { playSound("boxopen.wav"); }, kBoxSoundAt, "play box soud");
    scheduleOnce(
        [this](float) {
            boxIcon_->runAction(FieldActions::animateFiles(kBoxOpening, kBoxOpeningFrame));
        },
        kBoxAnimationAt, "play box ani");
    scheduleOnce([this](float) { playOpenEffect(); }, kOpenEffectAt, "open effect");
    scheduleOnce([this](float) { playSound("gotcha_1.mp3"); }, kBoxOpenSoundAt,
                 "play box open soud");
}

// A white flash grows from the box over the screen; under it the prize
// appears, and it fades to show it.
void InventorySword::playOpenEffect() {
    eng::Node* scene = HudHost::getInstance()->getRunScene();
    if (scene == nullptr) scene = this;
    flash_ = eng::Sprite::create("boxopen/img_whitecircle.png");
    // The box's place goes through world space, since the flash has the scene as its parent and
    // not the panel.
    flash_->setPosition(scene->convertToNodeSpace(convertToWorldSpace(boxIcon_->getPosition())));
    flash_->setScale(0.0f);
    flash_->setOpacity(0);
    scene->addChild(flash_, kFlashDepth);
    // The prize is made once the flash has grown. Then 0.4 seconds of hold, 0.2 of fade and 1.0 of
    // waiting pass, so the touch cancel stays up for 1.6 seconds after the prize appears.
    flash_->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(kFlashGrowSeconds, kFlashScale),
                             eng::FadeIn::create(kFlashFadeInSeconds)}),
         eng::CallFunc::create([this] {
             // The order matters: the store gives up the key with the prize, and checkUseKey then
             // reads the new counts.
             createRandomItem();
             checkUseKey();
         }),
         eng::DelayTime::create(kFlashHoldSeconds), eng::FadeOut::create(kFlashFadeOutSeconds),
         eng::DelayTime::create(kFlashGoneAfter), eng::CallFunc::create([this] {
             removeTouchCancel();
             flash_ = nullptr;
         }),
         eng::RemoveSelf::create()}));
    scheduleOnce([this](float) { playSound("gotcha_2.mp3"); }, kEndSoundAfterEffect,
                 "play end sound");
}

void InventorySword::createRandomItem() {
    prizeView_ = RandomBoxItemView::create(frame_);
    if (prizeView_ != nullptr) {
        prizeView_->setPosition(kPrizeViewAt);
        addChild(prizeView_, kPrizeDepth);
        // Without a prize there is nothing to dismiss, so no layer is made, and onUseKey is not
        // held back by prizeView_.
        createUseKeyEndLayer();
    }
    // Read again after the prize is made, so that the label shows the boxes left.
    readCounts();
    boxLabel_->setString(countText(boxCount_));
}

// The first touch after the show ends the prize; the removal is an action
// (tag 111), and while it is pending further touches do nothing.
void InventorySword::createUseKeyEndLayer() {
    eng::Node* layer = createTouchTaker(
        this, kEndLayerDepth,
        [this](eng::Node* self) {
            if (self->getActionByTag(kEndLayerRemoveTag) != nullptr) return;
            // Leaves the layer alive while its own touch callback is still running.
            eng::Action* remove = eng::RemoveSelf::create();
            remove->setTag(kEndLayerRemoveTag);
            self->runAction(remove);
            endUseKey();
        },
        false);
    layer->setName(kEndLayerName);
}

void InventorySword::endUseKey() {
    if (prizeView_ != nullptr) prizeView_->removeFromParent();
    prizeView_ = nullptr;
    // The opening animation has changed the box's picture, so the first one is put back.
    boxIcon_->setTexture(kBoxPicture);
}

// --- the collection -------------------------------------------------------------------------

void InventorySword::onCollection() {
    if (collection_ != nullptr || touchCancel_ != nullptr) return;
    RunScene* scene = HudHost::getInstance()->getRunScene();
    if (scene == nullptr) return;
    collection_ = InventoryCollection::create([this] { onCollectionClosed(); }, this);
    if (collection_ == nullptr) return;
    // Locks the view without a touch taker. The lock is lifted by removeTouchCancel, after
    // onCollectionClosed has put a taker up.
    frame_->setViewLocked(true);
    if (eng::Node* holder = frame_->getPanelHolder()) holder->setVisible(false);
    frame_->setVisible(false);
    scene->addChild(collection_, kCollectionDepth);
}

// The panel comes back; for a second it takes no touch, so the tap that
// closed the collection does not also press a button under it.
void InventorySword::onCollectionClosed() {
    // Cleared first, so that onExit does not try to remove a collection that has already closed.
    collection_ = nullptr;
    if (eng::Node* holder = frame_->getPanelHolder()) holder->setVisible(true);
    frame_->setVisible(true);
    createTouchCancel();
    scheduleOnce([this](float) { removeTouchCancel(); }, kCollectionUnlockAfter, "back key reset");
}

// --- leaving --------------------------------------------------------------------------------

void InventorySword::onExit() {
    // The frame does not stay locked by a show that has gone, and what this
    // panel put in the game scene goes with it, so no callback of theirs
    // outlives the panel.
    if (touchCancel_ != nullptr || collection_ != nullptr) frame_->setViewLocked(false);
    // The flash's callbacks hold this, and the scene would go on running them after the panel has
    // left.
    if (flash_ != nullptr) flash_->removeFromParent();
    flash_ = nullptr;
    if (collection_ != nullptr) collection_->removeFromParent();
    collection_ = nullptr;
    // The scheduled count-in has not run, so the keys from the video are stored without the show.
    if (videoKeysPending_) storeVideoKeys();
    videoKeysPending_ = false;
    eng::Node::onExit();
}
