// The swordsman's values from the store, the damage of a blow with its
// critical roll, guard points, and the move, lunge and death animations.

#include <string>

#include "engine/scene/Sprite.h"
#include "tests/app/contact_world.h"

// Health and look by armor level, damage by damage level.
struct StatsCase {
    // Ends up in the generated test's name through the lambda at the instantiation, so it must be
    // unique among the rows and hold only letters, digits and underscores.
    const char* name;
    int armor;
    int damageLevel;
    int maxHealth;
    // Number in the picture's file name: 2 stands for character/img_character2.png.
    int look;
    // Damage before the sword's bonus and before a critical; the test adds the 5 % itself.
    int damage;
};

// Turns each row into stored levels: levels() reads the row, so the player under test starts from
// that armor and damage instead of the fixture's defaults.
class PlayerStatsTest : public ContactWorld, public ::testing::WithParamInterface<StatsCase> {
protected:
    contactworld::Levels levels() const override {
        return {{DataManager::kArmorLevelKey, GetParam().armor},
                {DataManager::kDamageLevelKey, GetParam().damageLevel}};
    }
};

// Health and look must follow the armor level alone, damage the damage level alone; the rows mix
// the two to show it.
TEST_P(PlayerStatsTest, BuiltFromTheStoredLevels) {
    const StatsCase& c = GetParam();
    EXPECT_EQ(player_->getMaxHealthPoint(), c.maxHealth);
    EXPECT_EQ(player_->getHealthPoint(), c.maxHealth) << "a new player has full health";
    EXPECT_EQ(player_->getTexture()->getImageName(),
              "character/img_character" + std::to_string(c.look) + ".png");
    bool seenNormal = false;
    // Rolls until a blow is not critical, since only such a blow can be compared with the table.
    // At one critical in ten, fifty in a row are practically impossible.
    for (int i = 0; i < 50 && !seenNormal; ++i) {
        // isCritical() tells about the latest getDamage(), so the blow has to be drawn before the
        // flag is read.
        const int blow = player_->getDamage();
        if (player_->isCritical()) continue;
        // The comparison truncates as the game does: 17 gives 17.85 and so 17, 22 gives 23.1 and
        // so 23, 62 gives 65.1 and so 65.
        seenNormal = true;
        // The starting sword adds 5 %: trunc(d + d x 0.05).
        EXPECT_EQ(blow, static_cast<int>(static_cast<float>(c.damage) * 1.05f));
    }
    // Without this the test would pass with no blow compared, had every roll been critical.
    EXPECT_TRUE(seenNormal);
}

// Neighbouring armor levels sit on both sides of a change of look: 6 and 7 (look 1 to 2), 16 and
// 17 (2 to 3), 27 and 28 (3 to 4). Only Armor7 and Armor50 raise the damage level, to 22 and 62.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerStatsTest,
                         ::testing::Values(StatsCase{"Armor1", 1, 1, 500, 1, 17},
                                           StatsCase{"Armor6", 6, 1, 5500, 1, 17},
                                           StatsCase{"Armor7", 7, 2, 6500, 2, 22},
                                           StatsCase{"Armor16", 16, 1, 15500, 2, 17},
                                           StatsCase{"Armor17", 17, 1, 24500, 3, 17},
                                           StatsCase{"Armor27", 27, 1, 39500, 3, 17},
                                           StatsCase{"Armor28", 28, 1, 59900, 4, 17},
                                           StatsCase{"Armor39", 39, 1, 106900, 5, 17},
                                           StatsCase{"Armor50", 50, 10, 149950, 6, 62},
                                           StatsCase{"Armor61", 61, 1, 183500, 7, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

using PlayerTest = ContactWorld;

// Counts criticals over many blows and checks the value of each one on the way.
TEST_F(PlayerTest, OneBlowInTenIsCritical) {
    int criticals = 0;
    constexpr int kBlows = 4000;
    for (int i = 0; i < kBlows; ++i) {
        const int blow = player_->getDamage();
        // The sword's 5 % is taken from the plain 17, not from the critical sum: 17 + 8 + 0.85
        // truncates to 25, while 25 x 1.05 would give 26.
        EXPECT_EQ(blow, player_->isCritical() ? 25 : 17) << "17 + 0.85, or 17 + 8 + 0.85";
        criticals += player_->isCritical() ? 1 : 0;
    }
    // About 400 criticals are expected with a standard deviation near 19. The bounds of 280 and
    // 520 lie some six deviations away, so chance alone hardly ever fails the test.
    EXPECT_GT(criticals, kBlows * 7 / 100);
    EXPECT_LT(criticals, kBlows * 13 / 100);
}

// The damage bonus follows the sword now selected, while the critical factor stays as it was when
// the player was built.
TEST_F(PlayerTest, ASwordChangedLaterChangesTheBonusButNotTheCriticalFactor) {
    const int unique = DataManager::getSwordUniqueIndex().front();
    data_->updateDataTable(DataManager::kSelectedSwordKey, unique);
    // The table is written first, because the refresh takes the sword's picture from the selection
    // stored there.
    player_->refreshTexture();
    EXPECT_EQ(player_->getSwordPicture()->getImageName(),
              "swordcollection_ui/" + std::to_string(unique) + ".png");
    EXPECT_EQ(player_->getSwordPicture()->getAnchorPoint(), (eng::Vec2{1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(player_->getCriticalFactor(), 5.0f) << "kept from the sword at build";
    // Indexed by isCritical(): element 0 for plain blows, element 1 for critical ones. Both must
    // turn up, or one of the two expected values was never tested.
    bool seen[2] = {false, false};
    for (int i = 0; i < 400; ++i) {
        const int blow = player_->getDamage();
        seen[player_->isCritical()] = true;
        // 17 + 1.7 (the unique sword's 10 %); a critical adds trunc(17 x 5 x 0.1) = 8.
        EXPECT_EQ(blow, player_->isCritical() ? 26 : 18);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(PlayerTest, StartPlayerRestoresFullHealthAndRereadsTheLevels) {
    // The wound tells a full refill from a mere raise: 200 health left plus the 1000 gained by the
    // level would be 1200, not the 1500 expected.
    player_->applyDamage(300);
    data_->updateDataTable(DataManager::kArmorLevelKey, 2);
    player_->startPlayer();
    EXPECT_EQ(player_->getHealthPoint(), 1500);
    EXPECT_EQ(player_->getMaxHealthPoint(), 1500);
}

// Guard points absorb hits before health.
struct GuardCase {
    const char* name;
    // Size of a single blow, struck while 1500 guard points are up.
    int hit;
    // Guard points stop at 0 however large the blow is.
    int guardAfter;
    int healthAfter;
    // Whether the shield's nodes are still shown; a guard of exactly 0 still counts as up.
    bool shieldUp;
};

// Shield level 1 is what makes the guard worth 1500 points in these rows.
class PlayerGuardTest : public ContactWorld, public ::testing::WithParamInterface<GuardCase> {
protected:
    contactworld::Levels levels() const override { return {{DataManager::kShieldLevelKey, 1}}; }
};

TEST_P(PlayerGuardTest, GuardPointsGoFirst) {
    const GuardCase& c = GetParam();
    ASSERT_TRUE(player_->skillGuard());
    ASSERT_EQ(player_->getGuardPoint(), 1500);
    // The guard raises the maximum from 500 to 2000 but leaves current health at 500, as the first
    // two rows show after the hit.
    EXPECT_EQ(player_->getMaxHealthPoint(), kStartHealth + 1500) << "the shield's bonus";
    player_->applyDamage(c.hit);
    EXPECT_EQ(player_->getGuardPoint(), c.guardAfter);
    EXPECT_EQ(player_->getHealthPoint(), c.healthAfter);
    // The shield, its pulse and the scene's "guard bg" must appear and go together, so one flag
    // answers for all three.
    EXPECT_EQ(player_->getChildByTag(Player::kShieldTag) != nullptr, c.shieldUp);
    EXPECT_EQ(player_->getChildByTag(Player::kShieldPulseTag) != nullptr, c.shieldUp);
    EXPECT_EQ(scene_->getChildByName("guard bg") != nullptr, c.shieldUp);
    // The bonus to maximum health is taken back only when the shield falls, so the last two checks
    // are for the broken shield alone.
    if (c.shieldUp) return;
    EXPECT_EQ(player_->getBonusMaxHealthPoint(), 0);
    EXPECT_EQ(player_->getMaxHealthPoint(), kStartHealth);
}

// The three sides of the limit: 300 leaves 1200 guard points, 1500 leaves 0 with the shield still
// up, and 1600 breaks it and passes the remaining 100 to health, 500 to 400.
INSTANTIATE_TEST_SUITE_P(Hits, PlayerGuardTest,
                         ::testing::Values(GuardCase{"Smaller", 300, 1200, 500, true},
                                           GuardCase{"Equal", 1500, 0, 500, true},
                                           GuardCase{"Larger", 1600, 0, 400, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerShieldTest : public ContactWorld {
protected:
    contactworld::Levels levels() const override { return {{DataManager::kShieldLevelKey, 1}}; }
};

// Continues the "Equal" row by one blow: with the guard at 0 but not yet broken, all 10 points
// reach health and the guard does not go below zero.
TEST_F(PlayerShieldTest, AfterAnEqualHitTheNextGoesToHealth) {
    ASSERT_TRUE(player_->skillGuard());
    player_->applyDamage(1500);
    player_->applyDamage(10);
    EXPECT_EQ(player_->getHealthPoint(), kStartHealth - 10);
    EXPECT_EQ(player_->getGuardPoint(), 0);
}

TEST_F(PlayerTest, TheDangerOverlayShowsAtFifteenPerCent) {
    GameUI* hud = scene_->getUI();
    // Leaves 76 health, which is 15.2 % of 500; one more point makes it 75, so the limit itself
    // already counts as danger.
    GameDirector::getInstance()->applyPlayerDamage(kStartHealth - 76, {0.0f, 1.0f});
    EXPECT_EQ(hud->getDangerOverlay(), nullptr) << "76 of 500 is above 15 %";
    GameDirector::getInstance()->applyPlayerDamage(1, {0.0f, 1.0f});
    EXPECT_NE(hud->getDangerOverlay(), nullptr) << "75 of 500 is exactly 15 %";
}

TEST_F(PlayerTest, EveryGridMoveTakesAnEighthOfASecondWhateverIsAsked) {
    // The 0.01 s asked for would be over within the first frame; the checks below show the move
    // still running after four frames and done after five.
    player_->moveToGrid(5, 3, 0.01f);
    // The logical cell changes in the call itself, while the picture needs frames to catch up.
    // Code that asks for the cell during a move gets the destination.
    EXPECT_EQ(playerCell(), std::make_pair(5, 3)) << "the cell is recorded at once";
    step(4);  // 0.067 s
    EXPECT_LT(player_->getPositionX(), EnemyManager::gridToPosition(5, 3).x);
    EXPECT_NE(player_->getActionByTag(Player::kMoveTag), nullptr);
    step(1);  // 0.083 s
    EXPECT_EQ(player_->getPosition(), EnemyManager::gridToPosition(5, 3));
}

TEST_F(PlayerTest, TheLungeGoesAgainstTheFieldsYAxisAndComesBack) {
    const eng::Vec2 home = player_->getPosition();
    player_->attackAni(0, 1);
    // Its direction is sideways, so had it been accepted, the check of x below would see the
    // swordsman leave his column.
    player_->attackAni(1, 0);  // ignored while the first lunge runs
    step(2);
    EXPECT_GT(player_->getPositionY(), home.y) << "an attack down pulls the swordsman up";
    EXPECT_FLOAT_EQ(player_->getPositionX(), home.x);
    // Eight frames in all, about 0.13 s, by which time the lunge has brought him back to the exact
    // starting point.
    stepSeconds(0.1f);
    EXPECT_EQ(player_->getPosition(), home);
    EXPECT_EQ(player_->getActionByTag(Player::kLungeTag), nullptr);
}

TEST_F(PlayerTest, AMoveCancelsTheLunge) {
    player_->attackAni(0, 1);
    step(1);
    player_->moveToGrid(4, 4);
    // Checked before any further frame, so moveToGrid() itself must drop the lunge. A lunge still
    // running would work on the same position as the move.
    EXPECT_EQ(player_->getActionByTag(Player::kLungeTag), nullptr);
    stepSeconds(0.2f);
    EXPECT_EQ(player_->getPosition(), EnemyManager::gridToPosition(4, 4));
}

TEST_F(PlayerTest, HidingAndShowingDimsBothPictures) {
    player_->onViewHide();
    EXPECT_EQ(player_->getTexture()->getOpacity(), 76);
    EXPECT_EQ(player_->getSwordPicture()->getOpacity(), 76);
    // The armor changes while the player is hidden; level 7 has look 2, so the new picture proves
    // that onViewShow() reads the store again.
    data_->updateDataTable(DataManager::kArmorLevelKey, 7);
    player_->onViewShow();
    EXPECT_EQ(player_->getTexture()->getOpacity(), 255);
    EXPECT_EQ(player_->getSwordPicture()->getOpacity(), 255);
    EXPECT_EQ(player_->getTexture()->getImageName(), "character/img_character2.png")
        << "showing again refreshes the look";
}

TEST_F(PlayerTest, DeathFadesTheSwordsmanAndPlaysItsEffect) {
    player_->dieAnimation();
    eng::Node* effect = nullptr;
    for (eng::Node* child : player_->getChildren()) {
        // The picture's number changes as the effect plays, so the node is found by the start of
        // its name; rfind with position 0 matches only there.
        if (child->getImageName().rfind("effect/img_dieeffect", 0) == 0) effect = child;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getScale(), 1.5f);
    // At 0.15 s a frame, 0.55 s falls in the fourth picture, which runs from 0.45 to 0.60 s.
    stepSeconds(0.55f);
    EXPECT_EQ(player_->getTexture()->getOpacity(), 0);
    EXPECT_EQ(player_->getSwordPicture()->getOpacity(), 0);
    EXPECT_EQ(effect->getImageName(), "effect/img_dieeffect4.png");
    // 0.85 s in all, past the end at 0.75 s. The node is still read here, so the effect has to
    // hide itself without being deleted by then.
    stepSeconds(0.3f);
    EXPECT_EQ(effect->getOpacity(), 0) << "five frames of 0.15 s, then gone at once";
}
