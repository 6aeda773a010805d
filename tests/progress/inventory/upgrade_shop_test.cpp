// Buying upgrades without any screen, as a headless run between games does:
// the real store file, and a recording Java side for the achievements.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/GSCommunicator.h"
#include "bridge/JavaSide.h"
#include "progress/DataManager.h"
#include "progress/inventory/UpgradeShop.h"
#include "tests/support/TempDir.h"
#include "tests/support/bridge/RecordingJavaSide.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test seeds jewel counts and levels straight into a temporary store, buys through the
// fixture, and compares the returned PurchaseResult with what the store and the recorded Java
// calls then show. Java calls pile up in one vector shared with the recorder, so tests that judge
// unlocks empty it after seeding and before the purchase. A refused or failed purchase has to
// leave levels, jewels and achievements all untouched, which is why those tests look at more than
// the result.
constexpr const char* kArmor = DataManager::kArmorLevelKey;
constexpr const char* kDamage = DataManager::kDamageLevelKey;
constexpr const char* kGainHp = DataManager::kGainHpLevelKey;

class UpgradeShopTest : public ::testing::Test {
protected:
    // The recorder goes in first, so Java calls made while the table and the store are set up
    // reach it and not the previous side. unlockCall reads the achievement table filled here.
    void SetUp() override {
        previousSide_ = JavaSide::install(std::make_unique<testsupport::RecordingJavaSide>(calls_));
        GSCommunicator::getInstance()->fillAchievementTable();
        store_.initManager();
    }
    // The installed Java side outlives the fixture, so the one SetUp replaced goes back for the
    // next test.
    void TearDown() override { JavaSide::install(std::move(previousSide_)); }

    DataManager* store() { return &store_; }
    PurchaseResult buy(Upgrade upgrade) { return UpgradeShop::buy(store_, upgrade); }

    void setJewels(int count) {
        for (int kind = 1; kind <= 7; ++kind) store_.updateJewelTable(kind, count);
    }
    void setJewel(int kind, int count) { store_.updateJewelTable(kind, count); }
    int jewel(int kind) { return store_.selectJewelTable(kind); }
    void setLevel(const char* key, int level) { store_.updateDataTable(key, level); }
    int level(const char* key) { return store_.selectDataTable(key); }
    std::vector<int> jewels() {
        std::vector<int> counts;
        for (int kind = 1; kind <= 7; ++kind) counts.push_back(jewel(kind));
        return counts;
    }

    void takeJavaCalls() { calls_->clear(); }
    static std::string unlockCall(int achievement) {
        return "unLockAchievements(" +
               GSCommunicator::getInstance()->getAchievementIds()[achievement] + ")";
    }
    // The achievements unlocked since the last call, in order.
    std::vector<std::string> takeUnlocks() {
        std::vector<std::string> unlocks;
        for (const std::string& call : *calls_) {
            // rfind from position 0 can match only at the very start, so this is a prefix test.
            if (call.rfind("unLockAchievements(", 0) == 0) unlocks.push_back(call);
        }
        // Drops the other calls too, so the next takeUnlocks reports only what later purchases
        // caused.
        calls_->clear();
        return unlocks;
    }

private:
    testsupport::TempDir storeDir_;
    // Declared after storeDir_ because members are built in order and destroyed in reverse: the
    // folder exists before the store opens in it and outlasts it.
    DataManager store_{storeDir_.path()};
    std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<JavaSide> previousSide_;
};

TEST_F(UpgradeShopTest, APurchasePaysBothKindsRaisesTheLevelAndUnlocksFirstUpgrade) {
    // ARMOR 1 -> 2 costs 1 of kind 1 and 1 of kind 2; the second has exactly that.
    setJewel(1, 5);
    setJewel(2, 1);
    takeJavaCalls();
    EXPECT_EQ(buy(Upgrade::Armor), PurchaseResult::Bought);
    EXPECT_EQ(level(kArmor), 2);
    // 5 - 1 leaves 4 and 1 - 1 leaves 0: holding exactly the price is enough, and the other five
    // kinds stay at 0.
    EXPECT_THAT(jewels(), ElementsAre(4, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(8)));
}

// Each case is one jewel short of one kind and rich in the other (9 of 10 with 50, or 4 of 5 with
// 50), so a check of a single kind would let one of them through.
struct ShortCase {
    const char* name;
    int kind1;
    int kind2;
};

class UpgradeShopShort : public UpgradeShopTest, public testing::WithParamInterface<ShortCase> {};

// STRAIGHT 0 -> 1 costs 10 of kind 1 and 5 of kind 2.
TEST_P(UpgradeShopShort, StoresNothingAndUnlocksNothing) {
    setJewel(1, GetParam().kind1);
    setJewel(2, GetParam().kind2);
    takeJavaCalls();
    EXPECT_EQ(buy(Upgrade::Straight), PurchaseResult::TooFewJewels);
    EXPECT_EQ(level(DataManager::kStraightLevelKey), 0);
    EXPECT_EQ(jewel(1), GetParam().kind1);
    EXPECT_EQ(jewel(2), GetParam().kind2);
    EXPECT_THAT(takeUnlocks(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Jewels, UpgradeShopShort,
                         testing::Values(ShortCase{"KindAShort", 9, 50},
                                         ShortCase{"KindBShort", 50, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeShopTest, AnItemAtItsMaximumIsNotBought) {
    setJewels(1000);
    setLevel(kGainHp, 20);
    EXPECT_EQ(buy(Upgrade::GainHp), PurchaseResult::AtMaximum);
    EXPECT_EQ(level(kGainHp), 20);
    EXPECT_EQ(jewel(3), 1000);
    // One below the maximum, to pin the edge: 19 is raised to 20, while 20 was refused above
    // although jewels were plentiful.
    setLevel(kGainHp, 19);
    EXPECT_EQ(buy(Upgrade::GainHp), PurchaseResult::Bought) << "level 20 is still for sale";
    EXPECT_EQ(level(kGainHp), 20);
}

TEST_F(UpgradeShopTest, StatPurchasesInTheSeventhArmorEarnFinalArmorAndItemPurchasesDoNot) {
    setJewels(1000);
    setLevel(kArmor, 59);
    takeJavaCalls();
    EXPECT_EQ(buy(Upgrade::Armor), PurchaseResult::Bought);  // 60: still the sixth look
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(8)));
    EXPECT_EQ(buy(Upgrade::Armor), PurchaseResult::Bought);  // 61: the seventh
    // ElementsAre also checks order: 9 is reported before 8.
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(9), unlockCall(8)));
    // Armor stays at 61 here, so 9 comes from the armor worn and not from the item bought. Wind,
    // at the same armor, brings only 8.
    EXPECT_EQ(buy(Upgrade::Damage), PurchaseResult::Bought);
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(9), unlockCall(8)));
    EXPECT_EQ(buy(Upgrade::Wind), PurchaseResult::Bought);
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(8)));
}

TEST_F(UpgradeShopTest, AStoreThatCannotWriteLeavesJewelsAndLevelAsTheyWere) {
    setJewels(100);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(store()->getDatabasePath().c_str(), &raw), SQLITE_OK);
    // A trigger is stored in the database file, so it also fires for the store's own connection.
    // It stops only the update of row 6, and abort undoes just that statement: jewel updates
    // already made in the same transaction would stay unless the purchase rolls them back.
    ASSERT_EQ(sqlite3_exec(raw,
                           "create trigger fail_level before update on CVSAFDFE when NEW.ID = 6 "
                           "begin select raise(abort, 'disk full'); end;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    takeJavaCalls();
    ::testing::internal::CaptureStderr();
    const PurchaseResult result = buy(Upgrade::Damage);
    ::testing::internal::GetCapturedStderr();
    sqlite3_exec(raw, "drop trigger fail_level;", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    EXPECT_EQ(result, PurchaseResult::NotStored);
    EXPECT_EQ(level(kDamage), 1);
    EXPECT_THAT(jewels(), ElementsAre(100, 100, 100, 100, 100, 100, 100))
        << "no jewel is spent without the level";
    EXPECT_THAT(takeUnlocks(), IsEmpty());
}

}  // namespace
