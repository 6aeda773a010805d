// Progress edited to the largest 32-bit values (a hand-edited or foreign
// save): a run built on it and the pickups of that run stay within 32-bit
// arithmetic (UBSan in the sanitizer build checks every step), levels are
// held where the stat formulas are defined and counts stop at their maximum.

#include <gtest/gtest.h>

#include <limits>

#include "app/GameDirector.h"
#include "progress/DataManager.h"
#include "run/ItemBox.h"
#include "run/Player.h"
#include "tests/support/game/GameWorld.h"

namespace {

constexpr int kMost = std::numeric_limits<int>::max();

class ExtremeProgressTest : public GameWorld {};

TEST_F(ExtremeProgressTest, ARunOnTheLargestValuesStaysInRange) {
    for (const char* key :
         {DataManager::kDamageLevelKey, DataManager::kArmorLevelKey, DataManager::kStraightLevelKey,
          DataManager::kShieldLevelKey, DataManager::kSmashLevelKey, DataManager::kGainHpLevelKey,
          DataManager::kWindLevelKey, DataManager::kCarriageLevelKey, DataManager::kBoxesKey,
          DataManager::kKeysKey, DataManager::kBestDistanceKey}) {
        store()->updateDataTable(key, kMost);
    }
    for (int kind = 1; kind <= DataManager::kJewelKinds; ++kind)
        store()->updateJewelTable(kind, kMost);
    openScene();
    startRun();
    Player* player = GameDirector::getInstance()->getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getMaxHealthPoint(), 30494400)
        << "armor held at level 9999: 3050 x 9998 + 500";
    EXPECT_EQ(player->getDamage(), 52507) << "level 9999 (5 x 9999 + 12) with sword 0's 5 %";

    GameDirector::getInstance()->addJewel(4, {0.0f, 0.0f});
    EXPECT_EQ(store()->selectJewelTable(4), kMost) << "a count at its maximum stays there";
    GameDirector::getInstance()->addHealthPoint();
    EXPECT_LE(player->getHealthPoint(), player->getMaxHealthPoint());
    eng::RefPtr<ItemBox> box = ItemBox::create();
    ASSERT_TRUE(box);
    box->objectDie(false);
    EXPECT_EQ(store()->selectDataTable(DataManager::kBoxesKey), kMost);
    EXPECT_TRUE(store()->openBoxForJewels(2, 30));
    EXPECT_EQ(store()->selectJewelTable(2), kMost);
    EXPECT_EQ(store()->selectDataTable(DataManager::kKeysKey), kMost - 1);
    stepSeconds(3.0f);
}

}  // namespace
