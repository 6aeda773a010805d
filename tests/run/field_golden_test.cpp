// Seeded golden fields: for a seed, the rows of the field drawn as a 9-wide
// text grid of cell codes, compared cell by cell with tests/run/fixtures.
//
// To rewrite the fixtures after an intended change of the field, run the
// tests with CRYPTAL_REGENERATE_FIXTURES=1 and review the diff.

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "run/BossEnemy.h"

namespace {

struct GoldenCase {
    const char* name;
    uint32_t seed;
    bool carriage;
    bool killBosses;  // kill each boss so lines go on past the boss room
    int fromRow;
    int toRow;  // exclusive
};

// Each line starts with # so that parseGrid passes over it; the wording can change without
// affecting a comparison.
const char* const kLegend =
    "# cells: 1-100 enemy of that type | J1-J7 jewel | HP heart | BOX treasure box\n"
    "#        HRS horse | CRT cart | 1001-6004 big-enemy quarter | FIRE boss-room fire\n"
    "#        BOSS the boss | . empty\n";

// The boss is told by its class before any type is looked at. Codes must hold no blanks and stay
// within four characters, because render pads them to five and parseGrid splits at blanks: a
// five-letter code would run into its neighbour.
std::string cellCode(const Enemy* object) {
    if (object == nullptr) return ".";
    if (dynamic_cast<const BossEnemy*>(object) != nullptr) return "BOSS";
    int type = object->getType();
    if (type == Enemy::kFireType) return "FIRE";
    if (type >= 101 && type <= 107) return "J" + std::to_string(type - 100);
    switch (type) {
        case 200:
            return "HP";
        case 300:
            return "BOX";
        case 999:
            return "HRS";
        case 1000:
            return "CRT";
        default:
            return std::to_string(type);
    }
}

using Grid = std::map<int, std::vector<std::string>>;

std::string fixturePath(const GoldenCase& c) {
    return std::string("fixtures/") + c.name + ".txt";
}

// Collects the codes by row number. Lines not starting with "row" are passed over and padding is
// lost in the word splitting, so headers and spacing play no part in the comparison.
Grid parseGrid(std::istream& in) {
    Grid grid;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("row", 0) != 0) continue;
        std::istringstream words(line.substr(3));
        int row = 0;
        std::string bar;
        words >> row >> bar;
        std::string code;
        while (words >> code) grid[row].push_back(code);
    }
    return grid;
}

class FieldGoldenTest : public FieldFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    // SetUp calls this before it initialises the manager, so the case's seed is in place when
    // building starts.
    uint32_t seed() const override { return GetParam().seed; }

    void buildField(const GoldenCase& c) {
        manager_->setCarriageEnabled(c.carriage);
        while (manager_->getNextRow() < c.toRow) {
            // A boss room blocks further lines, so the loop must kill the boss or stop; without
            // the break it could spin without end.
            if (manager_->isBossActive()) {
                if (!c.killBosses) break;
                killBoss();
            }
            manager_->createEnemyLine();
        }
    }

    void killBoss() {
        const auto& cells = manager_->getCells();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (dynamic_cast<BossEnemy*>(cells[i]) == nullptr) continue;
            // Cells lie row by row, nine to a row: index 7465 gives column 7465 % 9 = 4 and row
            // 7465 / 9 = 829. The damage, 1 << 30, is far above the 1500000 health of the fourth
            // boss.
            manager_->contectCheckPlayerToEnemy(static_cast<int>(i % 9), static_cast<int>(i / 9),
                                                1 << 30, false);
            // Leaves at once, as the blow may change the cells the loop is reading.
            return;
        }
    }

    std::string render(const GoldenCase& c) const {
        std::ostringstream out;
        out << "# field of seed " << c.seed << ", rows " << c.fromRow << " to " << c.toRow - 1
            << (c.carriage ? ", horse carriage owned" : "")
            << (c.killBosses ? ", each boss killed at once" : "") << "\n"
            << kLegend;
        // Stops at the last built row too, so a field held up at a boss room draws fewer rows than
        // the case asks for.
        for (int row = c.fromRow; row < c.toRow && row < manager_->getNextRow(); ++row) {
            out << "row " << std::setw(4) << row << " |";
            for (int column = 0; column < 9; ++column) {
                out << std::setw(5) << cellCode(manager_->getObject(column, row));
            }
            out << "\n";
        }
        return out.str();
    }
};

TEST_P(FieldGoldenTest, MatchesFixtureCellByCell) {
    const GoldenCase& c = GetParam();
    buildField(c);
    std::string drawn = render(c);
    const char* regenerate = std::getenv("CRYPTAL_REGENERATE_FIXTURES");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        // The temporary stream closes at the end of this statement, so the file is written before
        // the test reports itself as skipped.
        std::ofstream(fixturePath(c)) << drawn;
        GTEST_SKIP() << "rewrote " << fixturePath(c);
    }
    std::ifstream file(fixturePath(c));
    ASSERT_TRUE(file.good()) << fixturePath(c) << " is missing (CRYPTAL_REGENERATE_FIXTURES=1)";
    Grid expected = parseGrid(file);
    std::istringstream drawnStream(drawn);
    Grid actual = parseGrid(drawnStream);
    ASSERT_EQ(expected.size(), actual.size()) << "number of rows drawn";
    int mismatches = 0;
    for (const auto& [row, codes] : expected) {
        // Indexing adds an empty row when the number is absent, and the size check below then
        // fails on it.
        const auto& got = actual[row];
        ASSERT_EQ(codes.size(), got.size()) << "row " << row;
        for (size_t column = 0; column < codes.size(); ++column) {
            if (codes[column] == got[column]) continue;
            ADD_FAILURE() << "row " << row << " column " << column << ": expected " << codes[column]
                          << ", built " << got[column];
            // Ends the test at the tenth mismatch, since one early shift in the field can change a
            // great many later cells.
            if (++mismatches >= 10) return;
        }
    }
}

// The name is also the fixture's file name, so renaming a case means renaming its file.
INSTANTIATE_TEST_SUITE_P(
    Seeds, FieldGoldenTest,
    ::testing::Values(GoldenCase{"start_seed7_carriage", 7, true, false, 0, 300},
                      GoldenCase{"start_seed2024", 2024, false, false, 0, 300},
                      GoldenCase{"boss_room_seed99", 99, false, false, 800, 840},
                      GoldenCase{"after_boss_seed99", 99, true, true, 835, 1100}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
