// The price of the next level of every stat and item, straight from the
// rules' bands: the band edges, the single-precision products of ARMOR and
// DAMAGE, the items' last levels, and levels edited far outside play.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "progress/UpgradeRules.h"

namespace {

// One row of the tables below. The name becomes part of the test's name, so it must be unique
// within its suite and hold only letters, digits and underscores.
struct PriceCase {
    const char* name;
    Upgrade upgrade;
    int level;
    UpgradePrice price;  // kind A, amount A, kind B, amount B
};

// Puts the amount before the kind, the other way round from the braces in the tables: {1, 7, 2, 9}
// reads "7 of kind 1 and 9 of kind 2".
std::string describe(const UpgradePrice& p) {
    return std::to_string(p.amountA) + " of kind " + std::to_string(p.kindA) + " and " +
           std::to_string(p.amountB) + " of kind " + std::to_string(p.kindB);
}

class NextLevelPrice : public testing::TestWithParam<PriceCase> {};

// Runs once for each row of both tables; a new case needs only a new row.
TEST_P(NextLevelPrice, IsTheBandsFormula) {
    const PriceCase& c = GetParam();
    const UpgradePrice price = UpgradeRules::priceFor(c.upgrade, c.level);
    // Compares kinds and amounts together, so the right amount in the wrong kind of jewel fails
    // too.
    EXPECT_EQ(price, c.price) << "got " << describe(price) << ", want " << describe(c.price);
}

// Levels on both sides of a band edge show the kinds change: Armor pays kinds 1 and 2 at level 6,
// but 2 and 3 at level 7. In the rows for levels 0 and 18, Shield costs 1.1 times Straight's first
// amount (10 to 11, 130 to 143) and 1.6 times its second (5 to 8, 30 to 48).
INSTANTIATE_TEST_SUITE_P(
    Stats, NextLevelPrice,
    testing::Values(PriceCase{"Armor1", Upgrade::Armor, 1, {1, 1, 2, 1}},
                    PriceCase{"Armor6LastOfTheFirstBand", Upgrade::Armor, 6, {1, 7, 2, 9}},
                    PriceCase{"Armor7", Upgrade::Armor, 7, {2, 6, 3, 3}},
                    // 90 x 1.3f is just under 117 in single precision.
                    PriceCase{"Armor118SinglePrecision", Upgrade::Armor, 118, {6, 116, 7, 91}},
                    PriceCase{"Damage1", Upgrade::Damage, 1, {1, 1, 2, 1}},
                    PriceCase{"Damage17", Upgrade::Damage, 17, {3, 18, 4, 4}},
                    PriceCase{"Damage99", Upgrade::Damage, 99, {6, 124, 7, 58}},
                    PriceCase{"Straight0", Upgrade::Straight, 0, {1, 10, 2, 5}},
                    PriceCase{"Straight3", Upgrade::Straight, 3, {2, 30, 4, 10}},
                    PriceCase{"Straight18", Upgrade::Straight, 18, {6, 130, 7, 30}},
                    PriceCase{"Shield0", Upgrade::Shield, 0, {1, 11, 3, 8}},
                    PriceCase{"Shield18", Upgrade::Shield, 18, {6, 143, 7, 48}},
                    PriceCase{"Smash0", Upgrade::Smash, 0, {2, 11, 4, 8}},
                    PriceCase{"Smash3", Upgrade::Smash, 3, {1, 33, 2, 24}},
                    PriceCase{"Smash18", Upgrade::Smash, 18, {7, 132, 6, 96}}),
    [](const auto& info) { return std::string(info.param.name); });

// Within a band the amounts grow by a fixed step: Wind goes from 8 and 6 at level 0 to 48 and 36
// at level 5, which is 8 and 6 times level + 1. At a band edge an amount may fall while a kind
// changes: Horse5 asks 42 and 30, Horse6 only 35 and 10, but the 10 are of kind 4 instead of 3.
INSTANTIATE_TEST_SUITE_P(
    Items, NextLevelPrice,
    testing::Values(PriceCase{"GainHp1", Upgrade::GainHp, 1, {1, 14, 2, 10}},
                    PriceCase{"GainHp2", Upgrade::GainHp, 2, {1, 21, 2, 15}},
                    PriceCase{"GainHp3", Upgrade::GainHp, 3, {1, 21, 3, 10}},
                    PriceCase{"GainHp17", Upgrade::GainHp, 17, {2, 91, 7, 35}},
                    PriceCase{"GainHp18", Upgrade::GainHp, 18, {3, 91, 7, 30}},
                    PriceCase{"GainHp19", Upgrade::GainHp, 19, {3, 98, 7, 35}},
                    PriceCase{"Horse0", Upgrade::HorseCarriage, 0, {2, 7, 3, 5}},
                    PriceCase{"Horse5", Upgrade::HorseCarriage, 5, {2, 42, 3, 30}},
                    PriceCase{"Horse6", Upgrade::HorseCarriage, 6, {2, 35, 4, 10}},
                    PriceCase{"Horse25", Upgrade::HorseCarriage, 25, {4, 126, 5, 45}},
                    PriceCase{"Horse26", Upgrade::HorseCarriage, 26, {4, 119, 6, 30}},
                    PriceCase{"Horse29", Upgrade::HorseCarriage, 29, {4, 140, 6, 45}},
                    PriceCase{"Wind0", Upgrade::Wind, 0, {3, 8, 4, 6}},
                    PriceCase{"Wind5", Upgrade::Wind, 5, {3, 48, 4, 36}},
                    PriceCase{"Wind6", Upgrade::Wind, 6, {3, 40, 5, 18}},
                    PriceCase{"Wind26", Upgrade::Wind, 26, {5, 136, 7, 42}},
                    PriceCase{"Wind29", Upgrade::Wind, 29, {5, 160, 7, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// A level edited far past play (or below zero) prices at most the largest
// count and never below nothing: SMASH at 390,451,579 once cost
// -1,171,354,704 jewels, and buying it gave them.
TEST(PriceOfAnEditedLevel, IsACountHeldAtTheLargest) {
    // 2,147,483,647. A product of 3,123,612,592 does not fit and would wrap in 32 bits to the
    // -1,171,354,704 named above, so amounts must stop here instead.
    constexpr int kMost = std::numeric_limits<int>::max();
    const UpgradePrice smash = UpgradeRules::smashPrice(390451579);
    EXPECT_EQ(smash.amountA, kMost) << describe(smash);
    EXPECT_EQ(smash.amountB, kMost) << describe(smash);
    for (Upgrade upgrade :
         {Upgrade::Armor, Upgrade::Damage, Upgrade::Straight, Upgrade::Shield, Upgrade::Smash,
          Upgrade::GainHp, Upgrade::HorseCarriage, Upgrade::Wind}) {
        // The two largest levels also catch an overflow in level arithmetic before any
        // multiplication, and the negative ones a product below zero.
        for (int level : {kMost, kMost - 1, 1 << 30, -5, std::numeric_limits<int>::min()}) {
            const UpgradePrice price = UpgradeRules::priceFor(upgrade, level);
            EXPECT_GE(price.amountA, 0) << level << ": " << describe(price);
            EXPECT_GE(price.amountB, 0) << level << ": " << describe(price);
            // Only the two top levels must reach the limit exactly; for 1 << 30 and the negative
            // levels it is enough that neither amount is below zero.
            if (level >= kMost - 1) {
                EXPECT_EQ(price.amountA, kMost) << level << ": " << describe(price);
            }
        }
    }
}

}  // namespace
