// Contact resolution through the game director, as the HUD's move step sends
// it: strikes, moves, the field advance, diagonals, the boost's own-cell
// request, the slash effect and the damage numbers.

#include <string>

#include "engine/scene/Sprite.h"
#include "run/ItemJewel.h"
#include "tests/app/contact_world.h"

namespace {

// Requests go through contectCheck(dx, dy, move), where dy = 1 is down. A result of true means
// that nothing blocked the request, not that the player moved: a step against a wall or a kill
// above also gives true with the player still in place. A survivor among the struck cells gives
// false.
GameDirector* requestDirector() {
    return GameDirector::getInstance();
}

}  // namespace

using ContactRequestTest = ContactWorld;

TEST_F(ContactRequestTest, ASurvivorBlocksADownRequest) {
    Enemy* enemy = placeEnemy(4, 4, 100);
    EXPECT_FALSE(requestDirector()->contectCheck(0, 1, true));
    // The blow is drawn at random, so the expected health is worked out from the blow just dealt.
    // The enemy's 100 points must outlast it for the cell to stay blocked.
    EXPECT_EQ(enemy->getHealthPoint(), 100 - lastBlow());
    EXPECT_EQ(playerCell(), std::make_pair(4, 3)) << "a survivor keeps the player out";
    EXPECT_NE(player_->getActionByTag(Player::kLungeTag), nullptr) << "the lunge plays";
    EXPECT_FLOAT_EQ(player_->getSwordPicture()->getRotation(), -200.0f) << "the sword swings";
    EXPECT_TRUE(scene_->isContactEffectBusy()) << "the slash is on screen";
    EXPECT_EQ(numbersInField(), 1);
    // 0.2 s is long enough for the slash, the swing and the lunge to finish, so the checks below
    // see the state at rest.
    stepSeconds(0.2f);
    EXPECT_FALSE(scene_->isContactEffectBusy()) << "the slash is gone after 0.04 s";
    EXPECT_FLOAT_EQ(player_->getSwordPicture()->getRotation(), 0.0f);
    EXPECT_EQ(player_->getPosition(), EnemyManager::gridToPosition(4, 3))
        << "the lunge comes back to the cell";
}

TEST_F(ContactRequestTest, AKillMovesThePlayerAndAdvancesTheField) {
    // One health point makes the blow a kill, which frees the cell for the move.
    placeEnemy(4, 4, 1);
    const int rowsBefore = manager_->getNextRow();
    const float viewY = view_->getPositionY();
    EXPECT_TRUE(requestDirector()->contectCheck(0, 1, true));
    EXPECT_EQ(manager_->getObject(4, 4), nullptr);
    // The cell changes within the call, while the picture and the view need the 0.1 s stepped
    // below to catch up. Code that reads the cell must not wait for the movement.
    EXPECT_EQ(playerCell(), std::make_pair(4, 4)) << "the player takes the cell at once";
    EXPECT_EQ(manager_->getNextRow(), rowsBefore + 1) << "one new line at the bottom";
    EXPECT_EQ(scene_->getUI()->getScore(), 4) << "the distance is the player's row";
    stepSeconds(0.1f);
    EXPECT_EQ(player_->getPosition(), EnemyManager::gridToPosition(4, 4));
    EXPECT_FLOAT_EQ(view_->getPositionY(), viewY + 123.0f) << "the view rose one row";
}

TEST_F(ContactRequestTest, ADownRequestIntoAnEmptyCellMovesWithoutANumber) {
    EXPECT_TRUE(requestDirector()->contectCheck(0, 1, true));
    EXPECT_EQ(playerCell(), std::make_pair(4, 4));
    EXPECT_EQ(numbersInField(), 0) << "nothing was struck";
}

// A move down below row 8, straight or diagonal, hides the row nine above
// the new one (row 0); the row after it stays.
class ContactHidingTest : public ContactWorld, public ::testing::WithParamInterface<int> {};

// Going from row 8 to row 9 puts row 9 - 9 = 0 out of view, and row 1 must survive as the boundary
// case.
TEST_P(ContactHidingTest, MovingBelowRowEightHidesTheRowNineAbove) {
    const int dx = GetParam();
    buildRowsTo(16);
    // Only the type is kept, because the enemy leaves the field with its row and is compared
    // through its record.
    const int hiddenType = placeEnemy(2, 0, 100)->getType();
    Enemy* inRowOne = placeEnemy(2, 1, 100);
    placePlayer(4, 8);
    // Rows hidden earlier may already have left records, so the checks count from this size.
    const size_t hidden = manager_->getHiddenRecords().size();
    EXPECT_TRUE(requestDirector()->contectCheck(dx, 1, true));
    EXPECT_EQ(playerCell(), std::make_pair(4 + dx, 9));
    ASSERT_EQ(manager_->getHiddenRecords().size(), hidden + 9) << "one row was hidden";
    // A hidden row adds nine records, one for each column from 0 to 8, so offset 2 is the enemy
    // placed in column 2.
    EXPECT_EQ(manager_->getHiddenRecords()[hidden + 2].getType(), hiddenType)
        << "the row hidden is row 0";
    EXPECT_EQ(manager_->getObject(2, 0), nullptr);
    EXPECT_EQ(manager_->getObject(2, 1), inRowOne) << "row 1 is still in view";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ContactHidingTest, ::testing::Values(0, -1, 1), [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the sign of dx is turned
        // into a word.
        return std::string(info.param == 0 ? "Down" : info.param < 0 ? "LeftDown" : "RightDown");
    });

// Requests that strike nothing and move nobody.
struct StillCase {
    const char* name;
    int column;
    int dx;
    int dy;
    // Passed on as the request's own leave to move; the upward cases send false.
    bool move;
};

// ContactWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ContactStillTest : public ContactWorld, public ::testing::WithParamInterface<StillCase> {};

TEST_P(ContactStillTest, NothingIsStruckAndNobodyMoves) {
    const StillCase& c = GetParam();
    placePlayer(c.column, 3);
    EXPECT_TRUE(requestDirector()->contectCheck(c.dx, c.dy, c.move));
    // Time passes before the position is read, so a movement started by mistake would show.
    stepSeconds(0.1f);
    EXPECT_EQ(playerCell(), std::make_pair(c.column, 3));
    EXPECT_EQ(player_->getPosition(), EnemyManager::gridToPosition(c.column, 3));
    EXPECT_EQ(numbersInField(), 0);
    EXPECT_FALSE(scene_->isContactEffectBusy());
}

// Columns 0 and 8 are the field's edges, so the first two cases would step to column -1 or 9 if
// nothing held them back.
INSTANTIATE_TEST_SUITE_P(Requests, ContactStillTest,
                         ::testing::Values(StillCase{"LeftInColumnZero", 0, -1, 0, true},
                                           StillCase{"RightInColumnEight", 8, 1, 0, true},
                                           StillCase{"UpIntoAnEmptyCell", 4, 0, -1, false},
                                           StillCase{"LeftUpIntoEmptyCells", 4, -1, -1, false},
                                           StillCase{"RightUpIntoEmptyCells", 4, 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRequestTest, AnUpRequestStrikesButNeverMoves) {
    Enemy* above = placeEnemy(4, 2, 1);
    EXPECT_TRUE(requestDirector()->contectCheck(0, -1, false));
    EXPECT_EQ(manager_->getObject(4, 2), nullptr) << "the enemy above died";
    EXPECT_FALSE(above->isLife());
    stepSeconds(0.1f);
    EXPECT_EQ(playerCell(), std::make_pair(4, 3)) << "the player never moves up";
}

// Diagonals strike three cells with a third of the blow each.
struct DiagonalCase {
    const char* name;
    int dy;
    // With 1 point the enemy dies from a third of a blow; with 100 it survives.
    int health;  // of the one enemy, in the cell to the left
    bool result;
    std::pair<int, int> cell;
};

class ContactDiagonalTest : public ContactWorld,
                            public ::testing::WithParamInterface<DiagonalCase> {};

// The enemy stands beside the player, not in the diagonal cell, yet its survival alone stops the
// move: in the first case (3, 4) is empty and the player still stays at (4, 3).
TEST_P(ContactDiagonalTest, TheCellBesideTakesAThird) {
    const DiagonalCase& c = GetParam();
    Enemy* left = placeEnemy(3, 3, c.health);
    const int rowsBefore = manager_->getNextRow();
    EXPECT_EQ(requestDirector()->contectCheck(-1, c.dy, c.dy == 1), c.result);
    // The third is a whole-number division, and health is not held at zero: a blow of 100 takes
    // 33, leaving an enemy of 1 point at -32.
    EXPECT_EQ(left->getHealthPoint(), c.health - lastBlow() / 3);
    EXPECT_EQ(playerCell(), c.cell);
    // Rows gone down from the starting row 3: the cell (3, 4) gives 1 new line, and (4, 3) gives
    // none.
    const int advanced = c.cell.second - 3;
    EXPECT_EQ(manager_->getNextRow(), rowsBefore + advanced);
    EXPECT_EQ(numbersInField(), 1) << "one number for the three cells";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ContactDiagonalTest,
    ::testing::Values(DiagonalCase{"LeftDownSurvivorStays", 1, 100, false, {4, 3}},
                      DiagonalCase{"LeftDownKillMovesDiagonally", 1, 1, true, {3, 4}},
                      DiagonalCase{"LeftUpKillNeverMoves", -1, 1, true, {4, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRequestTest, LeftUpClearsThreeCellsWithAThirdEach) {
    Enemy* diagonal = placeEnemy(3, 2, 100);
    Enemy* left = placeEnemy(3, 3, 100);
    Enemy* up = placeEnemy(4, 2, 100);
    EXPECT_FALSE(requestDirector()->contectCheck(-1, -1, false));
    const int third = lastBlow() / 3;
    // Each enemy loses the full third, whether it stands on the diagonal or beside it, and nothing
    // is shared out again.
    for (Enemy* enemy : {diagonal, left, up}) EXPECT_EQ(enemy->getHealthPoint(), 100 - third);
    EXPECT_EQ(playerCell(), std::make_pair(4, 3));
}

// A diagonal down move at a wall column goes straight down; beside a wall
// it reaches the wall column.
struct WallCase {
    const char* name;
    int column;
    int dx;
    // The column plus dx, held within 0 to 8: 0 - 1 stays 0, while 7 + 1 reaches 8.
    int landing;  // the column of the cell below reached
};

class ContactWallTest : public ContactWorld, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ContactWallTest, TheColumnStaysInsideTheField) {
    const WallCase& c = GetParam();
    placePlayer(c.column, 3);
    EXPECT_TRUE(requestDirector()->contectCheck(c.dx, 1, true));
    EXPECT_EQ(playerCell(), std::make_pair(c.landing, 4));
}

INSTANTIATE_TEST_SUITE_P(Requests, ContactWallTest,
                         ::testing::Values(WallCase{"LeftDownAtTheLeftWall", 0, -1, 0},
                                           WallCase{"LeftDownBesideTheLeftWall", 1, -1, 0},
                                           WallCase{"RightDownAtTheRightWall", 8, 1, 8},
                                           WallCase{"RightDownBesideTheRightWall", 7, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRequestTest, ADiagonalMoveHandsTheAttacksToTheNewNeighbours) {
    Enemy* oldNeighbour = placeEnemy(5, 3, 1000);
    Enemy* newNeighbour = placeEnemy(2, 4, 1000);
    // Makes the enemy at (5, 3) an attacker first, as the next line confirms. Without that, the
    // last check would pass even if the move stopped nobody's attack.
    manager_->enemyAttackOn(4, 3);
    ASSERT_EQ(manager_->getContactRight(), oldNeighbour);
    // From (3, 4) the left neighbour is (2, 4), while the enemy at (5, 3) is now two columns away
    // and must lose its attack action.
    EXPECT_TRUE(requestDirector()->contectCheck(-1, 1, true));  // into (3, 4), in the first rows
    EXPECT_EQ(playerCell(), std::make_pair(3, 4));
    EXPECT_EQ(manager_->getContactLeft(), newNeighbour) << "the new cell's neighbour attacks";
    EXPECT_EQ(oldNeighbour->getActionByTag(Enemy::kAttackTag), nullptr)
        << "an enemy two cells away no longer strikes";
}

TEST_F(ContactRequestTest, DuringTheBoostDownBecomesARequestOnTheOwnCell) {
    // The wind level is raised before startBoost(), and the assertion below makes sure the boost
    // has really taken away the move down.
    data_->updateDataTable(DataManager::kWindLevelKey, 1);
    auto* jewel = ItemJewel::create(2);
    manager_->setObject(5, 3, jewel);
    Enemy* below = placeEnemy(4, 4, 100);
    player_->startBoost();
    ASSERT_FALSE(player_->isMoveDown());

    // The boost drops the downward part, so (0, 1) becomes (0, 0): the player stays, the enemy
    // below keeps its health, and the pickup beside the player is still gathered.
    EXPECT_TRUE(requestDirector()->contectCheck(0, 1, true));
    EXPECT_EQ(playerCell(), std::make_pair(4, 3)) << "no move down while flying";
    EXPECT_EQ(below->getHealthPoint(), 100) << "the cell below is not struck";
    EXPECT_EQ(manager_->getObject(5, 3), nullptr) << "the side pickup is collected";
    EXPECT_EQ(numbersInField(), 0);

    // Stands where an unchanged (-1, 1) would strike. The request becomes (-1, 0), so the player
    // ends at (3, 3) and this enemy keeps all 100 points.
    Enemy* diagonal = placeEnemy(3, 4, 100);
    EXPECT_TRUE(requestDirector()->contectCheck(-1, 1, true)) << "left-down becomes left";
    EXPECT_EQ(playerCell(), std::make_pair(3, 3));
    EXPECT_EQ(diagonal->getHealthPoint(), 100);
}

TEST_F(ContactRequestTest, NumbersAreStyledByTheCriticalFlag) {
    // Draw blows until both kinds have shown their number.
    bool seen[2] = {false, false};
    // At a 10 % chance, 200 blows without a critical one have a probability of 0.9 to the power
    // 200, about 7 in ten billion, so the loop's limit hardly ever fails the test.
    for (int i = 0; i < 200 && !(seen[0] && seen[1]); ++i) {
        // A fresh enemy with a huge health survives each blow, so the player stays at (4, 3) and
        // every round strikes the same cell.
        placeEnemy(4, 4, 1000000);
        requestDirector()->contectCheck(0, 1, true);
        eng::Label* number = lastNumberInField();
        ASSERT_NE(number, nullptr);
        const bool critical = player_->isCritical();
        // The flag serves as the index: 0 for an ordinary blow, 1 for a critical one.
        seen[critical] = true;
        EXPECT_EQ(number->getText(), std::to_string(lastBlow()));
        EXPECT_FLOAT_EQ(number->getScale(), critical ? 1.3f : 1.0f);
        EXPECT_EQ(number->getLocalZOrder(), 10);
        stepSeconds(0.05f);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "a 10 % critical chance shows both within 200 blows";
}

// The slash: picture names and rotation by direction.
struct SlashCase {
    const char* name;
    int dx;
    int dy;
    // Degrees, with down as the unturned picture. Diagonals lie halfway between their neighbours:
    // left-up is 135, between 90 and 180. Right-up is written as 225, the same turn as -135, but
    // the check compares the plain number.
    float rotation;
};

class ContactSlashTest : public ContactWorld, public ::testing::WithParamInterface<SlashCase> {};

TEST_P(ContactSlashTest, RotatesTowardTheStruckCell) {
    const SlashCase& c = GetParam();
    const size_t before = scene_->getChildrenCount();
    // Called directly, without a strike, so only the placing of the picture is tested.
    scene_->createContectEffect(c.dx, c.dy, player_->getPosition());
    ASSERT_EQ(scene_->getChildrenCount(), before + 1);
    eng::Node* slash = nullptr;
    for (eng::Node* child : scene_->getChildren()) {
        if (child->getImageName().rfind("effect/sword_effect/", 0) == 0) slash = child;
    }
    ASSERT_NE(slash, nullptr);
    EXPECT_FLOAT_EQ(slash->getRotation(), c.rotation);
    EXPECT_EQ(slash->getLocalZOrder(), 10);
    // The slash is a child of the scene while the player's position is relative to the view, so
    // the view's position is added. Rows count downward but y points up, hence the minus:
    // left-down is offset by (-56, -56).
    const eng::Vec2 expected =
        eng::Vec2{56.0f * c.dx, -56.0f * c.dy} + view_->getPosition() + player_->getPosition();
    EXPECT_EQ(slash->getPosition(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ContactSlashTest,
    ::testing::Values(SlashCase{"Left", -1, 0, 90.0f}, SlashCase{"Right", 1, 0, -90.0f},
                      SlashCase{"Down", 0, 1, 0.0f}, SlashCase{"Up", 0, -1, 180.0f},
                      SlashCase{"LeftDown", -1, 1, 45.0f}, SlashCase{"RightDown", 1, 1, -45.0f},
                      SlashCase{"LeftUp", -1, -1, 135.0f}, SlashCase{"RightUp", 1, -1, 225.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRequestTest, OnlyOneSlashAtATimeButEveryHitCounts) {
    Enemy* enemy = placeEnemy(4, 4, 1000);
    const size_t before = scene_->getChildrenCount();
    requestDirector()->contectCheck(0, 1, true);
    // Saved at once, because the next request replaces the blow that lastBlow() reports.
    const int first = lastBlow();
    requestDirector()->contectCheck(0, 1, true);
    // No time is stepped between the requests, so the first slash is still on screen and keeps the
    // second from being made.
    EXPECT_EQ(scene_->getChildrenCount(), before + 1) << "the second slash is skipped";
    EXPECT_EQ(enemy->getHealthPoint(), 1000 - first - lastBlow()) << "but its hit counts";
}

// Swords above 21 have their own slash; a critical hit has its own too.
class ContactSwordSlashTest : public ContactWorld {
protected:
    contactworld::Levels levels() const override { return {{DataManager::kSelectedSwordKey, 22}}; }
};

TEST_F(ContactSwordSlashTest, PictureNamesCarryTheSwordAndTheCriticalMark) {
    bool seen[2] = {false, false};
    for (int i = 0; i < 200 && !(seen[0] && seen[1]); ++i) {
        // Draws a blow without striking anybody; this settles the critical flag, which then
        // decides the picture's name.
        player_->getDamage();
        const bool critical = player_->isCritical();
        scene_->createContectEffect(0, 1, player_->getPosition());
        eng::Node* slash = nullptr;
        for (eng::Node* child : scene_->getChildren()) {
            // Critical pictures share this folder, so the prefix finds both kinds.
            if (child->getImageName().rfind("effect/sword_effect/", 0) == 0) slash = child;
        }
        ASSERT_NE(slash, nullptr);
        const std::string mark = critical ? "cri_" : "";
        // With sword 22 a critical blow gives effect/sword_effect/cri_img_1_22.png, an ordinary
        // one the same name without cri_.
        EXPECT_EQ(slash->getImageName(), "effect/sword_effect/" + mark + "img_1_22.png");
        step(1);
        EXPECT_EQ(slash->getImageName(), "effect/sword_effect/" + mark + "img_2_22.png")
            << "the second picture follows after 0.01 s";
        seen[critical] = true;
        // Lets the slash end before the next round; while one is busy no new slash is made, and
        // the search would find the old picture.
        stepSeconds(0.1f);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}
