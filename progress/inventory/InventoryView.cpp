#include "progress/inventory/InventoryView.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/GameNames.h"
#include "core/HudHost.h"
#include "core/RunScene.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/DataManager.h"
#include "progress/UpgradeRules.h"
#include "progress/inventory/InventoryHeart.h"
#include "progress/inventory/InventoryStat.h"
#include "progress/inventory/InventorySword.h"
#include "progress/inventory/UpgradeShop.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/TextFit.h"

namespace {

constexpr const char* kBoxHintKey = "getbox";  // 1 after a box was picked up in a run
constexpr float kTabX = 231.0f;                // STATUS; ITEMS mirrors it from the right
constexpr float kTabButtonY = 105.0f;
constexpr float kTabLabelY = 208.0f;
constexpr float kJewelFirstX = 136.0f;
constexpr float kJewelSpacing = 162.0f;
constexpr float kJewelCountY = 300.0f;
constexpr float kJewelCountRoom = kJewelSpacing - 12.0f;  // a count keeps to its column
// Touches by height on the screen: those above the tab row (the jewel strip
// and the title) close the open panel, and so do those at or below 600
// points under the screen height less the panel's height (y 439 for the
// item panel). With no panel open, the frame takes only touches above its
// lower edge.
constexpr float kCloseAboveY = 1685.0f;
// A taller panel moves the lower closing line down, since its height is subtracted as well.
constexpr float kCloseBelowOffset = 600.0f;
constexpr float kFrameTouchAboveY = 1500.0f;
constexpr float kTabsReenableAfter = 0.3f;  // after the panel's leave delay
constexpr float kGlowHalfCycle = 0.5f;
const eng::Color3B kHintTint{252, 234, 129};

struct TabLook {
    const char* normalImage;
    const char* pressedImage;
    const char* title;
    const char* glowImage;
    // Identifies the hint sprites among the frame's children, so offGlow can find them without
    // stored pointers.
    int glowTag;
    float height;  // of the tab's panel
};

// The tab constants index this table as well as tabs_ and the arrays in buildTabs, so the rows
// have to keep the order STATUS, SWORD, ITEMS.
const TabLook kTabLooks[] = {
    {"inventory/btn_stat.png", "inventory/btn_stat_prs.png", "STATUS",
     "effect/inventorytap_glow/img_statglow.png", InventoryView::kStatGlowTag,
     InventoryView::kStatPanelHeight},
    {"inventory/btn_sword.png", "inventory/btn_sword_prs.png", "SWORD",
     "effect/inventorytap_glow/img_swordglow.png", InventoryView::kSwordGlowTag,
     InventoryView::kSwordPanelHeight},
    {"inventory/btn_heart.png", "inventory/btn_heart_prs.png", "ITEMS",
     "effect/inventorytap_glow/img_itemglow.png", InventoryView::kItemsGlowTag,
     InventoryView::kItemsPanelHeight},
};

// What checkData tells of a price, from counts in hand: a kind with no row
// in the store counts 0, as the store reads it.
bool coveredBy(const InventoryView::JewelCounts& counts, const UpgradePrice& price) {
    const auto count = [&counts](int kind) {
        return kind >= 1 && kind <= static_cast<int>(counts.size()) ? counts[kind - 1] : 0;
    };
    return count(price.kindA) >= price.amountA && count(price.kindB) >= price.amountB;
}

// What the two opening hints test, each in its order.
constexpr Upgrade kStatHints[] = {Upgrade::Damage, Upgrade::Armor, Upgrade::Straight,
                                  Upgrade::Shield, Upgrade::Smash};
constexpr Upgrade kItemHints[] = {Upgrade::GainHp, Upgrade::HorseCarriage, Upgrade::Wind};

// The levels of both hints' upgrades, stats first, read at once.
std::vector<int> hintLevels(const DataManager& store) {
    std::vector<const char*> keys;
    for (Upgrade upgrade : kStatHints) keys.push_back(UpgradeRules::levelKey(upgrade));
    for (Upgrade upgrade : kItemHints) keys.push_back(UpgradeRules::levelKey(upgrade));
    return store.selectDataTables(keys);
}

// The first affordable next level among the upgrades, in their order, each
// from its level (levels[i] for upgrades[i]).
template <std::size_t N>
bool anyAffordable(const InventoryView::JewelCounts& counts, const Upgrade (&upgrades)[N],
                   const int* levels) {
    for (std::size_t i = 0; i < N; ++i) {
        if (coveredBy(counts, UpgradeRules::priceFor(upgrades[i], levels[i]))) return true;
    }
    return false;
}

RunScene* gameScene() {
    return HudHost::getInstance()->getRunScene();
}

}  // namespace

InventoryView* InventoryView::create() {
    return eng::initAndAutorelease(new InventoryView(), &InventoryView::init);
}

bool InventoryView::init() {
    if (!eng::Node::init()) return false;
    winSize_ = eng::Director::getInstance()->getWinSize();
    store_ = HudHost::getInstance()->getDataManager();
    setLocalZOrder(kDepth);
    buildFrame();
    buildTabs();
    buildJewelCounts();
    scheduleOnce([this](float) { createHolder(); }, 0.0f, "clipping");
    installTouch();
    checkingUpgrade(shownCounts_);
    return true;
}

DataManager* InventoryView::storeFor(const InventoryView* frame) {
    return frame != nullptr ? frame->store() : HudHost::getInstance()->getDataManager();
}

// --- building -------------------------------------------------------------------------------

void InventoryView::buildFrame() {
    eng::Sprite* background = eng::Sprite::create("inventory/img_inventory_bg.png");
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(0.0f, -36.0f);
    addChild(background);

    eng::Label* title = eng::Label::createWithTTF("INVENTORY", kDisplayFont, 132.0f);
    title->setPosition(621.0f, 605.0f);
    addChild(title);

    eng::Sprite* strip = eng::Sprite::create("inventory/img_jewels.png");
    strip->setPosition(621.0f, 407.0f);
    addChild(strip);
}

void InventoryView::buildTabs() {
    // In a window 1242 wide the tabs stand at 231, 621 and 1011. The actions below follow the same
    // order.
    const float xs[] = {kTabX, winSize_.width / 2.0f, winSize_.width - kTabX};
    const eng::MenuItem::Callback actions[] = {[this](eng::Ref*) { onPlay(); },
                                               [this](eng::Ref*) { onSword(); },
                                               [this](eng::Ref*) { onHeart(); }};
    std::vector<eng::MenuItem*> buttons;
    for (int tab = kStatusTab; tab <= kItemsTab; ++tab) {
        const TabLook& look = kTabLooks[tab];
        auto* button =
            MenuItemImageSound::create(look.normalImage, look.pressedImage, actions[tab]);
        button->setPosition(xs[tab], kTabButtonY);
        tabs_[tab].button = button;
        buttons.push_back(button);
    }
    tabMenu_ = eng::Menu::createWithArray(buttons);
    tabMenu_->setPosition(0.0f, 0.0f);
    addChild(tabMenu_);

    for (int tab = kStatusTab; tab <= kItemsTab; ++tab) {
        eng::Label* label = eng::Label::createWithTTF(kTabLooks[tab].title, kDisplayFont, 72.0f);
        label->setPosition(xs[tab], kTabLabelY);
        addChild(label);
        tabs_[tab].label = label;
    }
}

void InventoryView::buildJewelCounts() {
    for (size_t k = 0; k < jewelLabels_.size(); ++k) {
        eng::Label* label = eng::Label::createWithTTF("", kDisplayFont, 79.2f);
        // The labels stand 162 points apart from 136 on, so the third is at 460.
        label->setPosition(kJewelFirstX + kJewelSpacing * static_cast<float>(k), kJewelCountY);
        addChild(label);
        jewelLabels_[k] = label;
    }
    refreshJawelData();
}

// The holder is the scene's, not the frame's: it stays put while the frame
// slides, and panels in it draw above the frame.
void InventoryView::createHolder() {
    // Called from the start timer and again for each panel shown; only the first call that finds a
    // parent creates the holder.
    if (holder_ != nullptr || getParent() == nullptr) return;
    // The clip ends at kPanelTop, so a panel waiting above it is invisible and appears to come out
    // from under the frame.
    holder_ = eng::ClippingRectangleNode::create({0.0f, 0.0f, winSize_.width, kPanelTop});
    getParent()->addChild(holder_, kHolderDepth);
}

void InventoryView::onExit() {
    if (holder_ != nullptr) {
        eng::ClippingRectangleNode* holder = holder_;
        // Both pointers are cleared before the removal, because panels run their own exit code
        // during it and may call back into this frame. The holder is a sibling, so it would not
        // leave with the frame by itself.
        holder_ = nullptr;
        panel_ = nullptr;
        holder->removeFromParent();
    }
    eng::Node::onExit();
}

// --- jewels and prices --------------------------------------------------------------------------

void InventoryView::refreshJawelData() {
    DataManager* data = store();
    shownCounts_ = data != nullptr ? data->selectJewelCounts() : JewelCounts{};
    for (size_t k = 0; k < jewelLabels_.size(); ++k) {
        jewelLabels_[k]->setString(std::to_string(shownCounts_[k]));
        TextFit::shrinkToWidth(jewelLabels_[k], kJewelCountRoom);
    }
}

bool InventoryView::checkData(const std::vector<int>& costs) const {
    DataManager* data = store();
    // Four costs are needed, one for each value passed on below. A shorter list counts as not
    // affordable instead of being read past its end.
    if (costs.size() < 4 || data == nullptr) return false;
    return UpgradeShop::canAfford(*data, {costs[0], costs[1], costs[2], costs[3]});
}

void InventoryView::checkingUpgrade(const JewelCounts& counts) {
    if (DataManager* data = store()) {
        const std::vector<int> levels = hintLevels(*data);
        if (anyAffordable(counts, kStatHints, levels.data())) onPlayGlow();
        if (anyAffordable(counts, kItemHints, levels.data() + std::size(kStatHints))) {
            onHeartGlow();
        }
    }
    auto* settings = eng::Settings::getInstance();
    if (settings->getInt(kBoxHintKey, 0) == 1) {
        onSwordGlow();
        settings->setInt(kBoxHintKey, 0, eng::Settings::Sync::Later);
    }
}

// --- tabs ---------------------------------------------------------------------------------------

void InventoryView::onPlay() {
    onTab(kStatusTab);
}
void InventoryView::onSword() {
    onTab(kSwordTab);
}
void InventoryView::onHeart() {
    onTab(kItemsTab);
}

// A tab toggles its panel: the open tab's press closes it; any other opens
// that tab's panel in place of the open one. Every press ends the hints.
void InventoryView::onTab(int tab) {
    // A press under the lock changes nothing at all; even the glows stay.
    if (viewLocked_) return;
    if (openTab_ == tab) {
        closePanel();
    } else {
        // All three tabs are dimmed first and the pressed one is raised again, so the look comes
        // out right whichever tab was open before.
        buttonAllPrs();
        openTab_ = tab;
        const TabLook& look = kTabLooks[tab];
        changeItemImage(tabs_[tab].button, look.normalImage, look.pressedImage);
        tabs_[tab].label->setOpacity(255);
        if (eng::Node* panel = createPanel(tab)) {
            changeView(panel, look.height);
        } else {
            // The tabs already look as if this one were open. Closing restores them, resets
            // openTab_ and also sends off a panel left from another tab.
            closePanel();
        }
    }
    offGlow();
}

eng::Node* InventoryView::createPanel(int tab) {
    switch (tab) {
        case kStatusTab:
            return InventoryStat::create(this);
        case kItemsTab:
            return InventoryHeart::create(this);
        case kSwordTab:
            return InventorySword::create(this);
        default:
            return nullptr;
    }
}

void InventoryView::onTabGlow(int tab) {
    eng::Sprite* glow = eng::Sprite::create(kTabLooks[tab].glowImage);
    glow->setPosition(tabs_[tab].button->getPosition());
    // The tag is the third argument; the same tag may be present more than once if a hint is given
    // again before a press.
    addChild(glow, 0, kTabLooks[tab].glowTag);
    glowAction(glow, tabs_[tab].label);
}

void InventoryView::onPlayGlow() {
    onTabGlow(kStatusTab);
}
void InventoryView::onSwordGlow() {
    onTabGlow(kSwordTab);
}
void InventoryView::onHeartGlow() {
    onTabGlow(kItemsTab);
}

void InventoryView::offGlow() {
    // The inner loop removes by tag until none is left, since a tab may carry several glows.
    for (const TabLook& look : kTabLooks) {
        while (getChildByTag(look.glowTag) != nullptr) removeChildByTag(look.glowTag);
    }
    for (const TabParts& parts : tabs_) {
        // An action stopped midway leaves the label between white and the hint colour, so white is
        // set afterwards.
        parts.label->stopAllActions();
        parts.label->setColor({255, 255, 255});
    }
}

void InventoryView::glowAction(eng::Sprite* sprite, eng::Label* label) {
    // Sprite and label share the half cycle of 0.5 s: the label turns white as the glow fades out
    // and takes the hint colour as it returns.
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeOut::create(kGlowHalfCycle), eng::FadeIn::create(kGlowHalfCycle)})));
    label->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::TintTo::create(kGlowHalfCycle, 255, 255, 255),
         eng::TintTo::create(kGlowHalfCycle, kHintTint.r, kHintTint.g, kHintTint.b)})));
}

void InventoryView::buttonEnabledTrue() {
    for (const TabParts& parts : tabs_) parts.button->setEnabled(true);
}

void InventoryView::buttonEnabledFalse() {
    for (const TabParts& parts : tabs_) parts.button->setEnabled(false);
}

// Every tab looks pressed (its pressed picture as the normal one) and its
// label dims; the open tab is then raised again on its own.
void InventoryView::buttonAllPrs() {
    for (int tab = kStatusTab; tab <= kItemsTab; ++tab) {
        // The two pictures change places, so a dimmed tab still looks different while a finger is
        // on it.
        changeItemImage(tabs_[tab].button, kTabLooks[tab].pressedImage, kTabLooks[tab].normalImage);
        tabs_[tab].label->setOpacity(kDimmedTabLabel);
    }
}

void InventoryView::buttonReset() {
    for (int tab = kStatusTab; tab <= kItemsTab; ++tab) {
        changeItemImage(tabs_[tab].button, kTabLooks[tab].normalImage, kTabLooks[tab].pressedImage);
        tabs_[tab].label->setOpacity(255);
    }
}

void InventoryView::changeItemImage(eng::MenuItemImage* button, const std::string& normalImage,
                                    const std::string& selectedImage) {
    button->setNormalImage(normalImage);
    button->setSelectedImage(selectedImage);
}

// --- panels -------------------------------------------------------------------------------------

void InventoryView::changeView(eng::Node* panel, float height) {
    float delay = 0.0f;
    // On a switch, the new panel waits as long as the old one takes to leave, so the two slides do
    // not overlap. With nothing open it enters without delay.
    if (panel_ != nullptr) {
        offView(kPanelLeaveSeconds);
        delay = kPanelLeaveSeconds;
    }
    createHolder();
    if (holder_ == nullptr) return;
    panel_ = panel;
    holder_->addChild(panel);
    // Set after offView, which resets both the height and the panel pointer; set earlier, the new
    // panel's values would be lost.
    panelHeight_ = height;
    onView(delay);
}

// The panel waits above the screen and then slides down under the frame.
// Its timer is its own, so a panel closed before it enters never moves.
void InventoryView::onView(float delay) {
    if (panel_ == nullptr) return;
    eng::Node* panel = panel_;
    panel->setPosition(0.0f, winSize_.height);
    // The panel's origin is its lower edge, so subtracting its height puts its upper edge exactly
    // at kPanelTop, the clipping line.
    const eng::Vec2 open{0.0f, kPanelTop - panelHeight_};
    panel->scheduleOnce(
        [panel, open](float) {
            panel->runAction(
                eng::EaseExponentialOut::create(eng::MoveTo::create(kPanelEnterSeconds, open)));
        },
        delay, "on view");
    // On a switch offView has just shown the player again, so this call comes after it and leaves
    // the player hidden.
    if (RunScene* scene = gameScene()) scene->hidePlayer();
}

bool InventoryView::offView(float delay) {
    if (panel_ == nullptr) return false;
    // True means that a panel is open, even though the lock keeps it there, so a caller can treat
    // its request as dealt with.
    if (viewLocked_) return true;
    buttonEnabledFalse();
    // The delay postpones only the tabs, not the slide below, which starts at once. On a plain
    // close they return after 0.3 s; on a switch the leaving time of the old panel is added.
    scheduleOnce([this](float) { buttonEnabledTrue(); }, delay + kTabsReenableAfter, "enabled");
    // A panel told to leave before it has entered would otherwise still get its enter move, and
    // one caught while entering would have two moves pulling at it. It leaves from wherever it is.
    panel_->unschedule("on view");
    panel_->stopAllActions();
    panel_->runAction(eng::Sequence::create({eng::EaseExponentialIn::create(eng::MoveTo::create(
                                                 kPanelLeaveSeconds, {0.0f, winSize_.height})),
                                             eng::RemoveSelf::create()}));
    // From here the panel no longer counts as open, though it stays in the holder until its slide
    // ends and then removes itself.
    panel_ = nullptr;
    panelHeight_ = kNoPanelHeight;
    if (RunScene* scene = gameScene()) scene->showPlayer();
    return true;
}

bool InventoryView::closePanel() {
    // Checked before buttonReset, so the tabs keep showing the open panel while it is locked. With
    // no panel open the tabs are still reset and the result is false.
    if (viewLocked_ && panel_ != nullptr) return true;
    buttonReset();
    const bool closed = offView(0.0f);
    openTab_ = kNoTab;
    return closed;
}

// --- touches ------------------------------------------------------------------------------------

void InventoryView::installTouch() {
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        return onTouchBegan(touch->getLocation().y);
    };
    // The listener is tied to the frame's place in the scene graph, and the pointer is kept so
    // that removeTouch can take it out.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

bool InventoryView::onTouchBegan(float y) {
    if (y <= winSize_.height - panelHeight_ - kCloseBelowOffset || y >= kCloseAboveY) {
        // The touch is claimed even when the lock prevents the closing or nothing is open, so it
        // does not fall through to the game.
        closePanel();
        return true;
    }
    // A touch between the two closing lines does nothing here but is still claimed while a panel
    // is open. With none open, one at 1600 is claimed and one at exactly 1500 passes on.
    if (panel_ != nullptr) return true;
    return y > kFrameTouchAboveY;
}

// The tabs stop answering too: a panel opened while the frame slides away
// would dim the player of the run that has begun.
void InventoryView::removeTouch() {
    if (touchListener_ != nullptr) getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    // The menu as a whole is disabled, because the single buttons may be enabled again by a timer
    // that offView has started.
    tabMenu_->setEnabled(false);
}
