// The treasure-box draw over many seeded draws: the roll's range and its
// sword share, the shares of each sword and rank that the redraw rules
// give, and the jewel amounts and kinds. The expected shares follow from
// the rules by hand:
//   a sword 1..27 is drawn; above 21 it is drawn again on a coin toss; above
//   24 always again; 15 becomes one of 1..14. Each of 1..14 then comes with
//   4.68 %, each of 16..21 with 4.37 %, 22..24 with 2.51 %, 25..27 with
//   0.251 %; by rank NORMAL 51.15 %, UNIQUE 40.55 %, LEGENDARY 7.54 %,
//   SUPER LEGENDARY 0.754 %.
//   jewels: 7..13 each 1/7; kinds 1..4 each 3/5 x 1/4 + 2/5 x 1/7 = 20.71 %,
//   kinds 5..7 each 2/5 x 1/7 = 5.71 %.
// Tolerances are about five standard errors of the sample sizes used.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "engine/platform/Random.h"
#include "progress/BoxPrize.h"
#include "progress/DataManager.h"

namespace {

constexpr int kDraws = 200000;

double share(int count, int total) {
    return static_cast<double>(count) / total;
}

class BoxPrizeDraws : public testing::Test {
protected:
    void SetUp() override { eng::Random::getInstance()->seed(2024); }
};

TEST_F(BoxPrizeDraws, RollsRunFrom30To129AndOneInFiveCallsForASword) {
    std::array<int, 140> rolls{};
    for (int i = 0; i < kDraws; ++i) {
        const int roll = BoxPrize::drawRoll();
        ASSERT_GE(roll, 30);
        ASSERT_LE(roll, 129);
        ++rolls[roll];
    }
    int swords = 0;
    for (int roll = 30; roll <= 129; ++roll) {
        EXPECT_NEAR(share(rolls[roll], kDraws), 0.01, 0.0012) << "roll " << roll;
        swords += BoxPrize::isSwordRoll(roll) ? rolls[roll] : 0;
    }
    EXPECT_NEAR(share(swords, kDraws), 0.20, 0.005);
    for (int roll : {30, 51, 129}) EXPECT_FALSE(BoxPrize::isSwordRoll(roll)) << roll;
    for (int roll : {31, 40, 50}) EXPECT_TRUE(BoxPrize::isSwordRoll(roll)) << roll;
}

TEST_F(BoxPrizeDraws, APrizeIsASwordAFifthOfTheTime) {
    int swords = 0;
    for (int i = 0; i < kDraws; ++i) swords += BoxPrize::draw().kind == BoxPrize::Kind::Sword;
    EXPECT_NEAR(share(swords, kDraws), 0.20, 0.005);
}

TEST_F(BoxPrizeDraws, SwordsFavourTheLowerRanksAsTheRedrawsGive) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[BoxPrize::drawSword()];
    EXPECT_EQ(counts.count(0), 0u) << "the starting sword is never drawn";
    EXPECT_EQ(counts.count(15), 0u) << "15 belongs to no rank";
    EXPECT_EQ(counts.count(28), 0u) << "the ultimate sword comes only from the collection";
    EXPECT_EQ(counts.size(), 26u);
    for (const auto& [number, count] : counts) {
        double expected = 0.0468;
        if (number >= 16 && number <= 21) expected = 0.04367;
        if (number >= 22 && number <= 24) expected = 0.02515;
        if (number >= 25 && number <= 27) expected = 0.002515;
        EXPECT_NEAR(share(count, kDraws), expected, number >= 25 ? 0.0006 : 0.0025)
            << "sword " << number;
    }

    const std::pair<std::vector<int>, double> ranks[] = {
        {DataManager::getSwordNormalIndex(), 0.5115},
        {DataManager::getSwordUniqueIndex(), 0.4055},
        {DataManager::getSwordLegendaryIndex(), 0.0754},
        {DataManager::getSwordSuperLegendaryIndex(), 0.00754},
    };
    for (const auto& [list, expected] : ranks) {
        int inRank = 0;
        for (int number : list) inRank += counts[number];
        EXPECT_NEAR(share(inRank, kDraws), expected, expected > 0.01 ? 0.006 : 0.001)
            << BoxPrize::rankName(list.front());
    }
}

TEST_F(BoxPrizeDraws, JewelsAre7To13OfOneKindMostlyOfTheFourCommonOnes) {
    std::array<int, 14> amounts{};
    std::array<int, 8> kinds{};
    for (int i = 0; i < kDraws; ++i) {
        const BoxPrize prize = BoxPrize::drawJewels();
        ASSERT_EQ(prize.kind, BoxPrize::Kind::Jewels);
        ASSERT_GE(prize.jewelAmount, 7);
        ASSERT_LE(prize.jewelAmount, 13);
        ASSERT_GE(prize.jewelKind, 1);
        ASSERT_LE(prize.jewelKind, 7);
        ++amounts[prize.jewelAmount];
        ++kinds[prize.jewelKind];
    }
    for (int amount = 7; amount <= 13; ++amount) {
        EXPECT_NEAR(share(amounts[amount], kDraws), 1.0 / 7, 0.004) << amount << " jewels";
    }
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_NEAR(share(kinds[kind], kDraws), kind <= 4 ? 0.2071 : 0.0571, 0.004)
            << "kind " << kind;
    }
}

TEST(BoxPrizeRanks, NameTheFirstListThatHoldsTheSword) {
    EXPECT_EQ(BoxPrize::rankName(0), "NORMAL");
    EXPECT_EQ(BoxPrize::rankName(5), "NORMAL");
    EXPECT_EQ(BoxPrize::rankName(21), "UNIQUE");
    EXPECT_EQ(BoxPrize::rankName(22), "LEGENDARY");
    EXPECT_EQ(BoxPrize::rankName(27), "SUPER LEGENDARY");
    EXPECT_EQ(BoxPrize::rankName(15), "");
}

}  // namespace
