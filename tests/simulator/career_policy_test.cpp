// A career's spending between runs on a real store file: the cheapest
// affordable upgrade first, again until nothing is affordable, through the
// store's purchase (levels rise, jewels fall by the listed prices); an
// item at its maximum is not for sale.

#include <gtest/gtest.h>

#include <array>

#include "progress/DataManager.h"
#include "simulator/CareerPolicy.h"
#include "tests/support/TempDir.h"

namespace {

class CareerPolicyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store_.initManager()); }

    void setJewels(const std::array<int, 7>& counts) {
        for (int kind = 1; kind <= 7; ++kind) {
            store_.updateJewelTable(kind, counts[static_cast<size_t>(kind - 1)]);
        }
    }
    std::array<int, 7> jewels() const {
        std::array<int, 7> counts{};
        for (int kind = 1; kind <= 7; ++kind) {
            counts[static_cast<size_t>(kind - 1)] = store_.selectJewelTable(kind);
        }
        return counts;
    }

    testsupport::TempDir dir_;
    DataManager store_{dir_.path()};
};

// The levels in the order ARMOR, DAMAGE, STRAIGHT, SHIELD, SMASH, GAIN H.P,
// HORSE CARRIAGE, WIND; a first start has 1, 1, 0, 0, 0, 1, 0, 0.
constexpr UpgradeLevels kFirstStart = {1, 1, 0, 0, 0, 1, 0, 0};

TEST_F(CareerPolicyTest, BuysTheCheapestFirstUntilNothingIsAffordable) {
    // ARMOR 1 -> 2 and DAMAGE 1 -> 2 each cost 1 of kind 1 and 1 of kind 2:
    // a tie, which ARMOR wins by the inventory's order. Then ARMOR 2 -> 3
    // (2 and 3) and DAMAGE 2 -> 3 (3 and 3) are out of reach.
    setJewels({3, 3, 0, 0, 0, 0, 0});
    ASSERT_EQ(CareerPolicy::levelsOf(store_), kFirstStart);
    EXPECT_EQ(CareerPolicy::nextPurchase(store_), Upgrade::Armor);

    const CareerSpending spent = CareerPolicy::spendJewels(store_);
    EXPECT_EQ(spent.levelsBought, 2);
    EXPECT_EQ(spent.levels, (UpgradeLevels{2, 2, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(CareerPolicy::levelsOf(store_), spent.levels) << "the levels are in the store";
    EXPECT_EQ(jewels(), (std::array<int, 7>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CareerPolicy::nextPurchase(store_), std::nullopt);
}

TEST_F(CareerPolicyTest, TheCheaperBeatsTheEarlierInTheInventory) {
    // SMASH 0 -> 1 costs 11 of kind 2 and 8 of kind 4 (19 in all), HORSE
    // CARRIAGE 0 -> 1 costs 7 of kind 2 and 5 of kind 3 (12); without kind 1
    // no other upgrade is affordable. After the carriage, 4 of kind 2 pay
    // for neither again.
    setJewels({0, 11, 5, 8, 0, 0, 0});
    EXPECT_EQ(CareerPolicy::nextPurchase(store_), Upgrade::HorseCarriage);
    const CareerSpending spent = CareerPolicy::spendJewels(store_);
    EXPECT_EQ(spent.levelsBought, 1);
    EXPECT_EQ(spent.levels, (UpgradeLevels{1, 1, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(jewels(), (std::array<int, 7>{0, 4, 0, 8, 0, 0, 0}));
}

TEST_F(CareerPolicyTest, AnItemAtItsMaximumIsNotForSale) {
    // GAIN H.P stops at 20; its next price (105 of kind 3, 40 of kind 7) is
    // covered, and nothing else can be paid with kinds 3 and 7 alone.
    store_.updateDataTable(DataManager::kGainHpLevelKey, 20);
    setJewels({0, 0, 1000, 0, 0, 0, 1000});
    EXPECT_EQ(CareerPolicy::nextPurchase(store_), std::nullopt);
    const CareerSpending spent = CareerPolicy::spendJewels(store_);
    EXPECT_EQ(spent.levelsBought, 0);
    EXPECT_EQ(jewels(), (std::array<int, 7>{0, 0, 1000, 0, 0, 0, 1000}));
}

}  // namespace
