// The built-in player's way into the boss room: the fire of its first four
// rows blocks every column but one, so ahead of the room the player makes
// for that column, diagonally while rows are left and sideways on the last
// ordinary row; elsewhere it keeps its usual steering.

#include <gtest/gtest.h>

#include <string>

#include "app/AutoPlayer.h"
#include "hud/Joystick.h"
#include "run/EnemyManager.h"

namespace {

constexpr int kMarker = 824;  // the last ordinary row before the first boss room
constexpr int kNone = -1;

struct StepCase {
    const char* name;
    int column;
    int row;
    int markerRow;
    int step;
};

class AutoPlayerBossRoom : public ::testing::TestWithParam<StepCase> {};

TEST_P(AutoPlayerBossRoom, StepsTowardTheOpenColumn) {
    const StepCase& c = GetParam();
    ASSERT_EQ(EnemyManager::kBossColumn, 4);
    EXPECT_EQ(AutoPlayer::stepTowardBossRoom(c.column, c.row, c.markerRow), c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoPlayerBossRoom,
    ::testing::Values(StepCase{"LeftOfItWithRowsToGo", 1, 815, kMarker, Joystick::kRightDown},
                      StepCase{"RightOfItWithRowsToGo", 8, 823, kMarker, Joystick::kLeftDown},
                      StepCase{"LeftOfItOnTheLastRow", 3, kMarker, kMarker, Joystick::kRight},
                      StepCase{"RightOfItOnTheLastRow", 5, kMarker, kMarker, Joystick::kLeft},
                      StepCase{"InTheOpenColumn", 4, 820, kMarker, kNone},
                      StepCase{"InsideTheRoom", 4, 826, kMarker, kNone},
                      StepCase{"NoBossRoomBuilt", 1, 700, -1, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
