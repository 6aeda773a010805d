// The STATUS tab played through touches on the real game scene and store:
// the panel as laid out with its values, the button hints, the upgrade
// popups with their two layouts, buying, closing by touch and by the back
// key, and a purchase carried into the next run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/inventory/InventoryPopup.h"
#include "progress/inventory/InventoryStat.h"
#include "progress/inventory/InventorySword.h"
#include "run/Player.h"
#include "screens/kit/DoubleLabel.h"
#include "screens/kit/ToastManager.h"
#include "tests/progress/inventory/scenarios/inventory_world.h"
#include "tests/screens/pictures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the STATUS panel and its upgrade popups by touches and back presses, then compares what
// is drawn with what is stored. StatWorld opens the panel, opens a popup and presses its upgrade
// button; the parameterized suites reuse it for tables of stored levels and of popup layouts.
// Levels and jewels go into the store before the panel opens, and time is stepped by hand because
// popups and panels slide in and out. Several tests depend on those waits: a touch or key that
// comes too soon is ignored, and this is itself checked. The keys below name stored values, while
// the InventoryStat constants pick buttons and value labels.
constexpr const char* kArmor = DataManager::kArmorLevelKey;
constexpr const char* kDamage = DataManager::kDamageLevelKey;
constexpr const char* kStraight = DataManager::kStraightLevelKey;
constexpr const char* kShield = DataManager::kShieldLevelKey;
constexpr const char* kSmash = DataManager::kSmashLevelKey;
constexpr const char* kSword = DataManager::kSelectedSwordKey;
const std::string kStatPictures = "inventory/inventory_stat/";

class StatWorld : public InventoryWorld {
protected:
    InventoryStat* stat() const { return openPanel<InventoryStat>(); }

    void openStat() {
        openHome();
        openTab(InventoryView::kStatusTab);
        ASSERT_NE(stat(), nullptr);
    }

    // A button press; the popup is in its place half a second later.
    InventoryPopup* openPopup(int type) {
        // Needs the panel open and no popup over it, since the panel's menu is disabled while a
        // popup is up. The half second also takes the popup past the time in which it ignores
        // touches outside its box.
        tapNode(stat()->getButton(type));
        stepSeconds(0.5f);
        return stat()->getPopup();
    }

    void tapUpgrade() { tapNode(stat()->getPopup()->getUpgradeButton()); }

    // A value label is a pair: the first label holds the caption, such as "Damage", and the second
    // the number read here.
    std::string value(int which) const { return stat()->getValueLabel(which)->second->getString(); }
};

// --- the panel ------------------------------------------------------------------------------

TEST_F(StatWorld, ThePanelAsLaidOutOnAFreshInstall) {
    openStat();
    EXPECT_EQ(stat()->getPosition(), eng::Vec2(0, 1464 - 1367));
    EXPECT_THAT(missingPictures(stat()), IsEmpty());
    EXPECT_EQ(stat()->getCharacter()->getImageName(), kStatPictures + "img_bigcharacter1.png");
    EXPECT_EQ(stat()->getCharacter()->getPosition(), eng::Vec2(681, 955));
    EXPECT_EQ(stat()->getSword()->getImageName(), "swordcollection_ui/0.png");
    EXPECT_EQ(stat()->getSword()->getPosition(), eng::Vec2(646, 765));
    EXPECT_EQ(stat()->getSword()->getAnchorPoint(), eng::Vec2(1, 0));

    struct Button {
        int type;
        eng::Vec2 at;
        const char* picture;
        const char* level;
        // True when the level text hangs under the button instead of standing above it.
        bool below;
    };
    const Button buttons[] = {
        {InventoryStat::kArmor, {988, 1032}, "btn_armor.png", "Lv.1", true},
        {InventoryStat::kDamage, {255, 967}, "btn_power.png", "Lv.1", false},
        {InventoryStat::kStraight, {262, 347}, "btn_straight.png", "Lv.0", false},
        {InventoryStat::kShield, {621, 347}, "btn_powerarmor.png", "Lv.0", false},
        {InventoryStat::kSmash, {980, 347}, "btn_attack.png", "Lv.0", false},
    };
    for (const Button& b : buttons) {
        eng::MenuItemImage* button = stat()->getButton(b.type);
        EXPECT_EQ(button->getPosition(), b.at) << b.picture;
        EXPECT_EQ(button->getImageName(), kStatPictures + b.picture);
        eng::Label* text = stat()->getLevelText(b.type);
        EXPECT_EQ(text->getString(), b.level) << b.picture;
        const float height = button->getContentSize().height;
        // Measured from the button's own bottom edge: -50 is 50 below it, and height + 50 is 50
        // above its top. The real height is used so that the check holds for pictures of different
        // sizes.
        EXPECT_EQ(text->getPositionY(), b.below ? -50.0f : height + 50.0f) << b.picture;
    }

    EXPECT_EQ(stat()->getValueLabel(InventoryStat::kDamageValue)->first->getString(), "Damage");
    // Damage level 1 gives 5 x 1 + 12 = 17.
    EXPECT_EQ(value(InventoryStat::kDamageValue), "17");
    EXPECT_EQ(value(InventoryStat::kHealthValue), "500");
    EXPECT_EQ(value(InventoryStat::kSwordValue), "5%");
    EXPECT_EQ(stat()->getValueLabel(InventoryStat::kHealthValue)->first->getColor(),
              eng::Color3B(198, 183, 121));
    EXPECT_EQ(stat()->getValueLabel(InventoryStat::kHealthValue)->second->getColor(),
              eng::Color3B(191, 191, 191));
    // Skills start at level 0, and until the first level is bought their values stay hidden.
    for (int skill :
         {InventoryStat::kStraightValue, InventoryStat::kShieldValue, InventoryStat::kSmashValue}) {
        EXPECT_FALSE(stat()->getValueLabel(skill)->isVisible()) << "an unlearned skill's value";
    }
}

struct ShownCase {
    const char* name;
    // The levels written to the store before the panel opens; the last one is the selected sword,
    // not a level. The strings further down are what the panel must then show.
    int armor, damage, straight, shield, smash, sword;
    const char* health;
    const char* damageValue;
    const char* straightValue;
    const char* shieldValue;
    const char* smashValue;
    const char* swordValue;
    int look;  // the character picture
};

class ShownValues : public StatWorld, public testing::WithParamInterface<ShownCase> {};

TEST_P(ShownValues, FollowTheStoredLevels) {
    const ShownCase& c = GetParam();
    setLevel(kArmor, c.armor);
    setLevel(kDamage, c.damage);
    setLevel(kStraight, c.straight);
    setLevel(kShield, c.shield);
    setLevel(kSmash, c.smash);
    // setLevel writes a plain number under a key, so it also serves to choose the sword.
    setLevel(kSword, c.sword);
    openStat();
    EXPECT_EQ(value(InventoryStat::kHealthValue), c.health);
    EXPECT_EQ(value(InventoryStat::kDamageValue), c.damageValue);
    EXPECT_EQ(value(InventoryStat::kStraightValue), c.straightValue);
    EXPECT_EQ(value(InventoryStat::kShieldValue), c.shieldValue);
    EXPECT_EQ(value(InventoryStat::kSmashValue), c.smashValue);
    EXPECT_EQ(value(InventoryStat::kSwordValue), c.swordValue);
    EXPECT_EQ(stat()->getCharacter()->getImageName(),
              kStatPictures + "img_bigcharacter" + std::to_string(c.look) + ".png");
    // Each case has a SHIELD level of at least 1, so its value must have come out of hiding.
    EXPECT_TRUE(stat()->getValueLabel(InventoryStat::kShieldValue)->isVisible());
}

// D = 5 x damage level + 12; STRAIGHT adds 20 % of D a level, SMASH 50 %, truncated.
INSTANTIATE_TEST_SUITE_P(Levels, ShownValues,
                         testing::Values(ShownCase{"Armor1", 1, 3, 2, 1, 3, 0, "500", "27", "37",
                                                   "14", "67", "5%", 1},
                                         ShownCase{"Armor17Shield29", 17, 1, 1, 29, 1, 22, "24500",
                                                   "17", "20", "406", "25", "15%", 3},
                                         ShownCase{"Armor61Shield30", 61, 1, 1, 30, 1, 28, "183500",
                                                   "17", "20", "420", "25", "25%", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// One jewel of each kind pays for ARMOR alone or DAMAGE alone. Both buttons glow because each stat
// is judged by itself against the same jewels, not against what would be left after buying the
// other.
TEST_F(StatWorld, AffordableStatsGlowAndOthersStayWhite) {
    setJewel(1, 1);
    setJewel(2, 1);  // ARMOR and DAMAGE at level 1; no skill
    openStat();
    stepSeconds(0.7f);
    for (int type : {InventoryStat::kArmor, InventoryStat::kDamage}) {
        // The glow is a running action on the button, so counting actions tells a glowing button
        // from a still one without catching it at a certain brightness.
        EXPECT_EQ(stat()->getButton(type)->getNumberOfRunningActions(), 1u) << "type " << type;
    }
    for (int type : {InventoryStat::kStraight, InventoryStat::kShield, InventoryStat::kSmash}) {
        EXPECT_EQ(stat()->getButton(type)->getNumberOfRunningActions(), 0u) << "type " << type;
        EXPECT_EQ(stat()->getButton(type)->getColor(), eng::Color3B(255, 255, 255));
    }
}

// --- the popup ------------------------------------------------------------------------------

struct PopupCase {
    const char* name;
    int type;
    const char* background;
    float y;
    // The small box slides 1242 - 554 = 688 to the left, the wider skill box 1242 - 270 = 972.
    float inX;  // 1242 less the slide distance
    const char* title;
};

class PopupLayouts : public StatWorld, public testing::WithParamInterface<PopupCase> {};

TEST_P(PopupLayouts, SlideInFromTheRightOverTheDimmedPanel) {
    const PopupCase& c = GetParam();
    openStat();
    // Tapped directly and not through openPopup, because the dimming and the disabled menu have to
    // be there at once, before the half second of sliding has passed.
    tapNode(stat()->getButton(c.type));
    InventoryPopup* popup = stat()->getPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getBackground()->getImageName(), kStatPictures + c.background);
    EXPECT_EQ(stat()->getCharacter()->getOpacity(), InventoryStat::kDimmed);
    EXPECT_EQ(stat()->getValueLabel(InventoryStat::kHealthValue)->getOpacity(),
              InventoryStat::kDimmed);
    // Keeps the panel's buttons from opening a second popup under the first.
    EXPECT_FALSE(stat()->getMenu()->isEnabled());
    stepSeconds(0.5f);
    EXPECT_EQ(popup->getPosition(), eng::Vec2(c.inX, c.y));
    EXPECT_THAT(missingPictures(popup), IsEmpty());
    bool titled = false;
    // The title is one of several texts in the popup, so the children are searched for it; the
    // flag stays true once a match is found.
    for (eng::Node* child : popup->getChildren()) titled |= child->getText() == c.title;
    EXPECT_TRUE(titled) << c.title;
}

// Two layouts are covered: ARMOR and DAMAGE share the small box, STRAIGHT and SMASH the skill
// background, which stands lower and further left.
INSTANTIATE_TEST_SUITE_P(Types, PopupLayouts,
                         testing::Values(PopupCase{"Armor", InventoryStat::kArmor,
                                                   "img_smallbox.png", 697, 554, "ARMOR"},
                                         PopupCase{"Damage", InventoryStat::kDamage,
                                                   "img_smallbox.png", 697, 554, "DAMAGE"},
                                         PopupCase{"Straight", InventoryStat::kStraight,
                                                   "img_skillupgrade_bg.png", 145, 270, "STRAIGHT"},
                                         PopupCase{"Smash", InventoryStat::kSmash,
                                                   "img_skillupgrade_bg.png", 145, 270, "SMASH"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatWorld, APopupShowsTheNextPriceAndIsDisabledWhenItCannotBePaid) {
    // Kind 2 is exactly enough and kind 1 is short by a single jewel, so the button must look at
    // both kinds.
    setJewel(1, 9);  // STRAIGHT 0 -> 1 costs 10 of kind 1 and 5 of kind 2
    setJewel(2, 5);
    openStat();
    InventoryPopup* popup = openPopup(InventoryStat::kStraight);
    const UpgradePriceView& view = popup->getPriceView();
    EXPECT_EQ(view.level->getString(), "Lv.0");
    EXPECT_EQ(view.jewelA->getImageName(), "jewels/img_jewel1.png");
    // The popup writes "x10" without a space, unlike the ITEMS tab with its "x 14".
    EXPECT_EQ(view.amountA->getString(), "x10");
    EXPECT_EQ(view.jewelB->getImageName(), "jewels/img_jewel2.png");
    EXPECT_EQ(view.amountB->getString(), "x5");
    EXPECT_FALSE(popup->getUpgradeButton()->isEnabled());
    EXPECT_EQ(popup->getUpgradeButton()->getImageName(), kStatPictures + "btn_upgrade_prs.png");
}

TEST_F(StatWorld, ATouchOutsideClosesThePopupOnlyAfterHalfASecond) {
    openStat();
    tapNode(stat()->getButton(InventoryStat::kArmor));
    InventoryPopup* popup = stat()->getPopup();
    // The popup is taken off its parent once it has slid out; this reference keeps it alive so
    // that it can still be examined at the end.
    eng::RefPtr<eng::Node> keep(popup);
    // Two waits of 0.3 s put the first touch before the half-second limit and the later ones after
    // it, at about 0.6 s.
    stepSeconds(0.3f);
    td().tap(kFreeX, 300);
    step();
    EXPECT_FALSE(popup->isClosing()) << "too early to close by touch";
    EXPECT_EQ(frame()->getOpenPanel(), stat()) << "the popup took the touch, not the frame";
    stepSeconds(0.3f);
    td().tap(600, 1000);  // inside the box (x 554 to 1234): nothing
    step();
    EXPECT_FALSE(popup->isClosing());
    td().tap(kFreeX, 300);
    step();
    EXPECT_TRUE(popup->isClosing());
    // The panel lets go of the popup as soon as closing starts, while the popup itself is still
    // sliding. The dimming and the menu are also restored at this moment and not at the end of the
    // slide.
    EXPECT_EQ(stat()->getPopup(), nullptr);
    EXPECT_EQ(stat()->getCharacter()->getOpacity(), 255);
    EXPECT_TRUE(stat()->getMenu()->isEnabled());
    stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    // 1242 is where the slide starts and ends, with the popup out past the right edge.
    EXPECT_EQ(popup->getPositionX(), 1242.0f);
}

// --- buying ---------------------------------------------------------------------------------

TEST_F(StatWorld, APurchaseThatLeavesTooLittleForTheNextLevelDisablesTheButtonAtOnce) {
    // After paying 1 and 1, there are 0 of kind 1 and 1 of kind 2 left, against a next price of 2
    // and 3. The open popup has to work this out again itself, without being closed and reopened.
    setJewel(1, 1);
    setJewel(2, 2);  // ARMOR 1 -> 2: 1 and 1; 2 -> 3: 2 of kind 1 and 3 of kind 2
    openStat();
    InventoryPopup* popup = openPopup(InventoryStat::kArmor);
    EXPECT_TRUE(popup->getUpgradeButton()->isEnabled());
    // Clears the calls recorded so far, leaving just the purchase's own for takeUnlocks.
    takeJavaCalls();
    tapUpgrade();
    EXPECT_EQ(level(kArmor), 2);
    EXPECT_EQ(jewel(1), 0);
    EXPECT_EQ(jewel(2), 1);
    EXPECT_EQ(frame()->getJewelLabel(1)->getString(), "0");
    EXPECT_EQ(frame()->getJewelLabel(2)->getString(), "1");
    EXPECT_EQ(popup->getPriceView().level->getString(), "Lv.2");
    EXPECT_EQ(popup->getPriceView().amountA->getString(), "x2");
    EXPECT_FALSE(popup->getUpgradeButton()->isEnabled());
    EXPECT_EQ(popup->getUpgradeButton()->getImageName(), kStatPictures + "btn_upgrade_prs.png");
    // The panel behind the popup follows the purchase too: armor 2 gives 500 + 1000.
    EXPECT_EQ(value(InventoryStat::kHealthValue), "1500");
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(8)));

    tapUpgrade();  // disabled: nothing more is bought
    EXPECT_EQ(level(kArmor), 2);
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(stat()->getLevelText(InventoryStat::kArmor)->getString(), "Lv.2")
        << "the level texts are rebuilt from the store";
}

TEST_F(StatWorld, TheFirstStraightLevelShowsItsDamageWhileThePopupIsOpen) {
    setJewels(100);
    openStat();
    openPopup(InventoryStat::kStraight);
    tapUpgrade();
    EXPECT_EQ(level(kStraight), 1);
    ASSERT_NE(stat()->getPopup(), nullptr);
    EXPECT_TRUE(stat()->getValueLabel(InventoryStat::kStraightValue)->isVisible());
    // The exact result is 20.4; the fraction is dropped.
    EXPECT_EQ(value(InventoryStat::kStraightValue), "20");  // 17 + 17 x 0.2
    // SMASH is still at level 0, so buying STRAIGHT must not reveal it.
    EXPECT_FALSE(stat()->getValueLabel(InventoryStat::kSmashValue)->isVisible());
}

TEST_F(StatWorld, Armor61BringsTheSeventhLookToPanelAndPlayerAndFinalArmor) {
    setJewels(1000);
    // 60 is the last level with the sixth look, so a single purchase crosses into the seventh.
    setLevel(kArmor, 60);
    openStat();
    EXPECT_EQ(stat()->getCharacter()->getImageName(), kStatPictures + "img_bigcharacter6.png");
    openPopup(InventoryStat::kArmor);
    takeJavaCalls();
    tapUpgrade();
    EXPECT_EQ(level(kArmor), 61);
    EXPECT_EQ(stat()->getCharacter()->getImageName(), kStatPictures + "img_bigcharacter7.png");
    // The player in the scene behind the panel changes along with the panel's picture, without
    // waiting for a new run.
    EXPECT_EQ(view()->getPlayer()->getTexture()->getImageName(), "character/img_character7.png");
    // ElementsAre compares the order as well: 9 has to be sent before 8.
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(9), unlockCall(8)));
}

TEST_F(StatWorld, APurchaseCarriesIntoTheNextRun) {
    setJewels(100);
    openStat();
    openPopup(InventoryStat::kArmor);
    tapUpgrade();
    tapUpgrade();                       // armor 3
    td().pressKey(eng::KeyCode::BACK);  // the popup
    // Needed before the second press: while a popup slides out the back key reaches nobody, so the
    // panel would stay open.
    stepSeconds(0.5f);
    td().pressKey(eng::KeyCode::BACK);  // the panel
    stepSeconds(0.4f);
    tapPlay();
    stepSeconds(0.6f);
    EXPECT_EQ(view()->getPlayer()->getBaseMaxHealthPoint(), 2500) << "armor 3: 500 + 2 x 1000";
}

// --- a save edited to its largest values -------------------------------------------------------

// Every value at the largest 32-bit count (a hand-edited save): the panel
// shows the levels a run uses, every price stays a count, nothing can be
// bought past them, and every panel and popup opens (UBSan in the sanitizer
// build checks every step of their arithmetic).
TEST_F(StatWorld, EveryPanelAndPopupOnTheLargestValuesShowsTheLevelsARunUses) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // Counts such as boxes, keys and the best distance are set as well as levels, because the
    // other tabs and the collection are opened further down with the same store.
    for (const char* key :
         {kArmor, kDamage, kStraight, kShield, kSmash, DataManager::kGainHpLevelKey,
          DataManager::kWindLevelKey, DataManager::kCarriageLevelKey, DataManager::kBoxesKey,
          DataManager::kKeysKey, DataManager::kBestDistanceKey}) {
        setLevel(key, kMost);
    }
    setJewels(kMost);
    openStat();
    // The expected numbers come from the same Player functions a run uses, taken at the highest
    // level they accept, so the panel is held to the run's rule and not to copied figures. SMASH
    // builds on this capped damage too.
    const int damage = Player::damageForLevel(Player::kMostStoredLevel);
    EXPECT_EQ(value(InventoryStat::kDamageValue), std::to_string(damage)) << "not a wrapped sum";
    EXPECT_EQ(value(InventoryStat::kHealthValue),
              std::to_string(Player::maxHealthForArmor(Player::kMostStoredLevel)));
    EXPECT_EQ(value(InventoryStat::kSmashValue),
              std::to_string(Player::smashDamageFor(damage, Player::kMostStoredLevel)));
    // Relies on the five types having consecutive values from kArmor to kSmash.
    for (int type = InventoryStat::kArmor; type <= InventoryStat::kSmash; ++type) {
        EXPECT_EQ(stat()->getLevelText(type)->getString(), "Lv.9999");
        InventoryPopup* popup = openPopup(type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getPriceView().level->getString(), "Lv.9999");
        for (eng::Label* amount : {popup->getPriceView().amountA, popup->getPriceView().amountB}) {
            EXPECT_EQ(amount->getString(), "x" + std::to_string(kMost)) << "held, not wrapped";
        }
        // The jewels held equal the price shown, so the price alone would allow a purchase; it is
        // the level limit that disables the button.
        EXPECT_FALSE(popup->getUpgradeButton()->isEnabled()) << "nothing to buy past it";
        // Pressed anyway, to show that the disabled button really buys nothing; the stored counts
        // are compared after the loop.
        tapUpgrade();
        td().pressKey(eng::KeyCode::BACK);
        stepSeconds(0.5f);
    }
    // The store keeps the number it was given. The limit of 9999 is applied when the level is read
    // for display, not written back.
    EXPECT_EQ(level(kSmash), kMost) << "nothing was bought";
    EXPECT_EQ(jewel(7), kMost);

    for (int tab : {InventoryView::kItemsTab, InventoryView::kSwordTab}) {
        openTab(tab);
        stepSeconds(0.5f);  // the panel before has left, this one is in its place
    }
    auto* sword = openPanel<InventorySword>();
    ASSERT_NE(sword, nullptr);
    tapNode(sword->getCollectionButton());
    stepSeconds(0.5f);
    EXPECT_NE(sword->getCollection(), nullptr);
}

// --- the back key ---------------------------------------------------------------------------

TEST_F(StatWorld, BackClosesThePopupThenThePanelThenAsksToQuit) {
    openStat();
    InventoryPopup* popup = openPopup(InventoryStat::kDamage);
    // Lets the test ask for the popup's parent after it has been removed.
    eng::RefPtr<eng::Node> keep(popup);
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_NE(frame()->getOpenPanel(), nullptr) << "the popup closes, not the panel";
    // This press must be lost altogether: the panel stays open and the scene's count of back
    // presses stays at 0.
    td().pressKey(eng::KeyCode::BACK);  // while it slides out nothing hears keys
    EXPECT_NE(frame()->getOpenPanel(), nullptr);
    EXPECT_EQ(scene()->getBackPresses(), 0);
    stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    td().pressKey(eng::KeyCode::BACK);
    // The frame reports no open panel at once, although the panel still needs time to leave.
    EXPECT_EQ(frame()->getOpenPanel(), nullptr);
    EXPECT_EQ(scene()->getBackPresses(), 0);
    // The scene is given the key again after the panel has left; the next press is then the first
    // one it counts, and it brings up the toast.
    stepSeconds(0.4f);
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(scene()->getBackPresses(), 1);
    EXPECT_NE(ToastManager::getInstance()->getToast(), nullptr);
}

TEST_F(StatWorld, APopupThatLeavesWithItsPanelStillGivesTheBackKeyBack) {
    openStat();
    openPopup(InventoryStat::kArmor);
    // The popup is caught halfway: it has started to close but has not yet finished its slide when
    // the panel is sent away with it.
    td().pressKey(eng::KeyCode::BACK);                          // the popup starts to slide out
    tapNode(frame()->getTabButton(InventoryView::kStatusTab));  // and the panel goes with it
    stepSeconds(0.4f);
    ASSERT_EQ(frame()->getOpenPanel(), nullptr);
    // If the back key were handed back only at the end of the popup's own slide, removing the
    // panel first would leave the scene deaf to this press.
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(scene()->getBackPresses(), 1) << "the scene hears the back key again";
}

}  // namespace
