// The ITEMS tab played through touches on the real game scene and store:
// three columns with their prices, buying, the button disabled when the
// jewels fall short, and the "max" picture at each item's last level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "progress/inventory/HeartUpgradeData.h"
#include "progress/inventory/InventoryHeart.h"
#include "tests/progress/inventory/scenarios/inventory_world.h"
#include "tests/screens/pictures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the ITEMS tab from the outside: a test writes levels and jewels into the store, opens the
// tab, touches a column's button, then reads back the labels, the button picture and the stored
// counts. ItemsWorld adds the opening and touching steps to InventoryWorld, and ItemAtMaximum runs
// one test over a table of items at their last level. The store is filled before openItems so that
// the panel comes up with those values. The keys here name stored levels while the InventoryHeart
// constants pick columns, so a case needs a matching pair.
constexpr const char* kGainHp = DataManager::kGainHpLevelKey;
constexpr const char* kHorse = DataManager::kCarriageLevelKey;
constexpr const char* kWind = DataManager::kWindLevelKey;
const std::string kItemPictures = "inventory/inventory_heart/";

class ItemsWorld : public InventoryWorld {
protected:
    InventoryHeart* items() const { return openPanel<InventoryHeart>(); }
    HeartUpgradeData* column(int which) const { return items()->getColumn(which); }

    // Returns void because ASSERT_NE leaves the function with a plain return when it fails.
    void openItems() {
        openHome();
        openTab(InventoryView::kItemsTab);
        ASSERT_NE(items(), nullptr);
    }

    void tapUpgrade(int which) { tapNode(column(which)->getUpgradeButton()); }
};

TEST_F(ItemsWorld, ThreeColumnsWithTheirLevelsAndPricesOnAFreshInstall) {
    openItems();
    EXPECT_THAT(missingPictures(items()), IsEmpty());
    struct Column {
        int which;
        float x;
        const char* name;
        int maximum;
        const char* level;
        const char* amountA;
        const char* amountB;
    };
    // Neighbouring columns stand 364 apart (257 + 364 = 621, 621 + 364 = 985), the same width the
    // names are held to below. GAIN H.P starts at level 1, the other two at level 0.
    const Column columns[] = {
        {InventoryHeart::kGainHp, 257, "GAIN H.P", 20, "Lv.1", "x 14", "x 10"},
        {InventoryHeart::kHorseCarriage, 621, "HORSE CARRIAGE", 30, "Lv.0", "x 7", "x 5"},
        {InventoryHeart::kWind, 985, "WIND", 30, "Lv.0", "x 8", "x 6"},
    };
    for (const Column& c : columns) {
        HeartUpgradeData* data = column(c.which);
        EXPECT_EQ(data->getPosition(), eng::Vec2(c.x, 0)) << c.name;
        EXPECT_EQ(data->getName(), c.name);
        EXPECT_EQ(data->getMaximum(), c.maximum) << c.name;
        EXPECT_EQ(data->getPriceView().level->getString(), c.level) << c.name;
        EXPECT_EQ(data->getPriceView().amountA->getString(), c.amountA) << c.name;
        EXPECT_EQ(data->getPriceView().amountB->getString(), c.amountB) << c.name;
        EXPECT_FALSE(data->getUpgradeButton()->isEnabled()) << "no jewels on a fresh install";
        EXPECT_EQ(data->getUpgradeButton()->getImageName(), kItemPictures + "btn_upgrade_prs.png");
        // The name fits its 364-point column.
        for (eng::Node* child : data->getChildren()) {
            if (child->getText() == c.name) {
                EXPECT_LE(child->getBoundingBox().size.width, 364.0f) << c.name;
            }
        }
    }
}

struct MaxCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    int which;
    // Must belong to the same item as the column, or the level would be set on one item and read
    // from another.
    const char* key;
    int level;
    const char* amountA;  // the price the next level would have
    const char* amountB;
};

class ItemAtMaximum : public ItemsWorld, public testing::WithParamInterface<MaxCase> {};

TEST_P(ItemAtMaximum, OpensWithTheMaxPictureDisabledAndStillShowsAPrice) {
    const MaxCase& c = GetParam();
    // No jewels are given, so two reasons to disable the button hold at once; the picture check
    // below shows that the last level wins over the unpaid price.
    setLevel(c.key, c.level);
    openItems();
    HeartUpgradeData* data = column(c.which);
    EXPECT_FALSE(data->getUpgradeButton()->isEnabled());
    EXPECT_EQ(data->getUpgradeButton()->getImageName(), kItemPictures + "img_max.png")
        << "even with too few jewels for that price";
    EXPECT_EQ(data->getPriceView().amountA->getString(), c.amountA);
    EXPECT_EQ(data->getPriceView().amountB->getString(), c.amountB);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemAtMaximum,
    testing::Values(MaxCase{"GainHp20", InventoryHeart::kGainHp, kGainHp, 20, "x 105", "x 40"},
                    MaxCase{"Horse30", InventoryHeart::kHorseCarriage, kHorse, 30, "x 147", "x 50"},
                    MaxCase{"Wind30", InventoryHeart::kWind, kWind, 30, "x 168", "x 66"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemsWorld, BuyingTheLastLevelTurnsTheButtonIntoTheMaxPicture) {
    // One level short of 20, with exactly the price of the last step: 98 of kind 3 and 35 of kind
    // 7 both go down to 0.
    setLevel(kGainHp, 19);
    setJewel(3, 98);
    setJewel(7, 35);
    openItems();
    // Takes the calls made while the game and the panel opened, so that the unlocks read at the
    // end come from the purchase alone.
    takeJavaCalls();
    tapUpgrade(InventoryHeart::kGainHp);
    EXPECT_EQ(level(kGainHp), 20);
    EXPECT_EQ(jewel(3), 0);
    EXPECT_EQ(jewel(7), 0);
    EXPECT_EQ(frame()->getJewelLabel(3)->getString(), "0");
    HeartUpgradeData* data = column(InventoryHeart::kGainHp);
    EXPECT_EQ(data->getPriceView().level->getString(), "Lv.20");
    EXPECT_FALSE(data->getUpgradeButton()->isEnabled());
    EXPECT_EQ(data->getUpgradeButton()->getImageName(), kItemPictures + "img_max.png");
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(8)));
}

TEST_F(ItemsWorld, APurchaseDisablesEveryButtonWhoseNextLevelTheRestNoLongerCovers) {
    // GAIN H.P 1 -> 2 takes 14 of kind 1 and 10 of kind 2; what is left of kind 2 no
    // longer pays HORSE CARRIAGE (7 of kind 2) nor GAIN H.P 2 -> 3 (21 of kind 1).
    setJewel(1, 30);
    setJewel(2, 16);
    setJewel(3, 8);  // HORSE CARRIAGE takes 5 of it; WIND 0 -> 1 takes 8 and 6 of kind 4
    setJewel(4, 6);
    openItems();
    // The three buttons start enabled, so one found disabled later was turned off by the purchase.
    // HORSE CARRIAGE has 16 for its 7 and 8 for its 5; WIND has exactly its 8 and 6.
    for (int which :
         {InventoryHeart::kGainHp, InventoryHeart::kHorseCarriage, InventoryHeart::kWind}) {
        EXPECT_TRUE(column(which)->getUpgradeButton()->isEnabled()) << "column " << which;
    }
    tapUpgrade(InventoryHeart::kGainHp);
    EXPECT_EQ(level(kGainHp), 2);
    EXPECT_EQ(jewel(1), 16);
    EXPECT_EQ(jewel(2), 6);
    EXPECT_EQ(column(InventoryHeart::kGainHp)->getPriceView().amountA->getString(), "x 21");
    // 16 of kind 1 are left against a price of 21.
    EXPECT_FALSE(column(InventoryHeart::kGainHp)->getUpgradeButton()->isEnabled());
    // 6 of kind 2 are left against a price of 7, though kind 3 would still pay its part.
    EXPECT_FALSE(column(InventoryHeart::kHorseCarriage)->getUpgradeButton()->isEnabled());
    EXPECT_EQ(column(InventoryHeart::kHorseCarriage)->getUpgradeButton()->getImageName(),
              kItemPictures + "btn_upgrade_prs.png");
    // WIND is paid in kinds 3 and 4, which the purchase did not touch.
    EXPECT_TRUE(column(InventoryHeart::kWind)->getUpgradeButton()->isEnabled());

    tapUpgrade(InventoryHeart::kWind);
    EXPECT_EQ(level(kWind), 1);
    EXPECT_EQ(level(kHorse), 0);
}

}  // namespace
