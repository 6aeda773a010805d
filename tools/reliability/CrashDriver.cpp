// crash_driver: the purchases, treasure-box openings and settings changes
// of the crash harness (crash_harness.py), on a data directory, one after
// another until it is killed.
//
//   crash_driver DATA_DIR SEED LOG
//
// Each operation goes through the code the inventory uses: UpgradeShop::buy,
// the sword panel's prize view (RandomBoxItemView, which draws the prize and
// opens the box in the game's store), the settings store. Once the store has started,
// a line "ready" with every value it holds is appended to LOG; then, before
// each operation starts, one line saying what it is and what it must do, each
// with a single write, so a SIGKILL leaves the log whole up to the operation
// under way. The harness replays the log from the ready line: after a kill
// the files must show every logged operation but the last done in full, and
// the last one either done in full or not at all.
//
// Log lines (values as the store holds them):
//   ready {"data": {ID: VALUE ...}, "jewels": {KIND: COUNT ...}, "swords": [N ...],
//          "settings": {KEY: VALUE ...}}
//   buy LEVEL_ID MAXIMUM KIND_A AMOUNT_A KIND_B AMOUNT_B   (MAXIMUM 0: none)
//   box-sword NUMBER
//   box-jewels KIND AMOUNT
//   set-data ID VALUE
//   set-jewel KIND VALUE
//   setting KEY VALUE

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "app/GameDirector.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "progress/BoxPrize.h"
#include "progress/DataManager.h"
#include "progress/SqliteHandle.h"
#include "progress/UpgradeRules.h"
#include "progress/inventory/RandomBoxItemView.h"
#include "progress/inventory/UpgradeShop.h"

namespace {

constexpr Upgrade kUpgrades[] = {Upgrade::Armor,         Upgrade::Damage, Upgrade::Straight,
                                 Upgrade::Shield,        Upgrade::Smash,  Upgrade::GainHp,
                                 Upgrade::HorseCarriage, Upgrade::Wind};
// Settings keys the driver changes: two of the game's own and one of its own.
constexpr const char* kSettingKeys[] = {"update count", "rating pop", "crash driver step"};
// When a count runs short it is filled up to this.
constexpr int kJewelRefill = 5000;
constexpr int kKeyRefill = 40;

class OperationLog {
public:
    explicit OperationLog(const std::string& path)
        : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
    ~OperationLog() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // One write, so the line is in the file whole or not at all.
    void append(const std::string& line) const {
        const std::string text = line + "\n";
        if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            std::perror("crash_driver: operations log");
            std::exit(EXIT_FAILURE);
        }
    }

private:
    int fd_;
};

// "{"1": 0, "2": 7}" of a table's ID and DATA columns.
std::string tableJson(sqlite3* db, const char* table) {
    std::string json = "{";
    sqlite3_stmt* raw = nullptr;
    const std::string sql = std::string("select ID, DATA from ") + table + " order by ID";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    SqliteStatement statement(raw);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        if (json.size() > 1) json += ", ";
        json += "\"" + std::to_string(sqlite3_column_int(statement.get(), 0)) +
                "\": " + std::to_string(sqlite3_column_int(statement.get(), 1));
    }
    return json + "}";
}

// Every value the store holds and the settings the driver changes, as the
// harness's replay starts from them.
std::string readyLine(const DataManager& store) {
    std::string swords;
    for (int number : store.selectSwordTable()) {
        swords += (swords.empty() ? "" : ", ") + std::to_string(number);
    }
    // Opened after the store's own call: a connection holds the file alone.
    SqliteConnection db = store.sqlistOpen();
    std::string settings;
    auto* values = eng::Settings::getInstance();
    for (const char* key : kSettingKeys) {
        if (!values->hasKey(key)) continue;
        settings += (settings.empty() ? "\"" : ", \"") + std::string(key) +
                    "\": " + std::to_string(values->getInt(key));
    }
    return "ready {\"data\": " + tableJson(db.get(), DataManager::kDataTable) +
           ", \"jewels\": " + tableJson(db.get(), DataManager::kJewelTable) + ", \"swords\": [" +
           swords + "], \"settings\": {" + settings + "}}";
}

std::string words(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
    return line;
}

std::string number(int value) {
    return std::to_string(value);
}

class Driver {
public:
    Driver(const DataManager& store, const OperationLog& log) : store_(store), log_(log) {}

    void step() {
        auto* random = eng::Random::getInstance();
        const int choice = random->randomInt(0, 9);
        if (choice < 6) {
            buy(kUpgrades[random->randomInt(0, 7)]);
        } else if (choice < 9) {
            openBox();
        } else {
            changeSetting();
        }
    }

private:
    void buy(Upgrade upgrade) {
        const char* key = UpgradeRules::levelKey(upgrade);
        const UpgradePrice price = UpgradeRules::priceFor(upgrade, store_.selectDataTable(key));
        if (!UpgradeShop::canAfford(store_, price)) {
            refillJewels(price.kindA);
            refillJewels(price.kindB);
            return;
        }
        log_.append(words({"buy", number(DataManager::getDataTableId(key)),
                           number(UpgradeRules::maximumLevel(upgrade)), number(price.kindA),
                           number(price.amountA), number(price.kindB), number(price.amountB)}));
        UpgradeShop::buy(store_, upgrade);
    }

    void refillJewels(int kind) {
        if (store_.selectJewelTable(kind) >= kJewelRefill) return;
        log_.append(words({"set-jewel", number(kind), number(kJewelRefill)}));
        store_.updateJewelTable(kind, kJewelRefill);
    }

    void refill(const char* key) {
        if (store_.selectDataTable(key) > 0) return;
        log_.append(
            words({"set-data", number(DataManager::getDataTableId(key)), number(kKeyRefill)}));
        store_.updateDataTable(key, kKeyRefill);
    }

    // The sword panel's opening: the prize view draws the prize and stores
    // the key, the box and the prize. The prize is known beforehand by
    // drawing it from a copy of the shared random engine, so it can be logged
    // before the opening starts.
    void openBox() {
        if (store_.selectDataTable(DataManager::kKeysKey) <= 0 ||
            store_.selectDataTable(DataManager::kBoxesKey) <= 0) {
            refill(DataManager::kKeysKey);
            refill(DataManager::kBoxesKey);
            return;
        }
        std::mt19937& engine = eng::Random::getInstance()->engine();
        const std::mt19937 before = engine;
        const BoxPrize prize = BoxPrize::draw();
        engine = before;
        if (prize.kind == BoxPrize::Kind::Sword) {
            log_.append(words({"box-sword", number(prize.sword)}));
        } else {
            log_.append(words({"box-jewels", number(prize.jewelKind), number(prize.jewelAmount)}));
        }
        RandomBoxItemView* view = RandomBoxItemView::create(nullptr);
        const bool asLogged =
            view == nullptr ||
            (view->getPrize().kind == prize.kind && view->getPrize().sword == prize.sword &&
             view->getPrize().jewelKind == prize.jewelKind &&
             view->getPrize().jewelAmount == prize.jewelAmount);
        if (!asLogged) {
            std::fprintf(stderr, "crash_driver: the box gave another prize than the one logged\n");
            std::exit(EXIT_FAILURE);
        }
        eng::AutoreleasePool::getInstance().clear();
    }

    void changeSetting() {
        auto* random = eng::Random::getInstance();
        const std::string key = kSettingKeys[random->randomInt(0, 2)];
        const int value = random->randomInt(0, 1000000);
        log_.append(words({"setting", key, number(value)}));
        eng::Settings::getInstance()->setInt(key, value);
    }

    const DataManager& store_;
    const OperationLog& log_;
};

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 0;
    const std::string_view seedText = argc == 4 ? argv[2] : "";
    if (argc != 4 || seedText.empty() ||
        std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed).ptr !=
            seedText.data() + seedText.size()) {
        std::fprintf(stderr, "usage: crash_driver DATA_DIR SEED LOG\n");
        return 2;
    }
    auto* files = eng::FileUtils::getInstance();
    if (!files->setWritablePath(argv[1])) {
        std::fprintf(stderr, "crash_driver: cannot use %s\n", argv[1]);
        return 1;
    }
    const OperationLog log(argv[3]);
    if (!log.ok()) {
        std::perror("crash_driver: operations log");
        return 1;
    }
    eng::Random::getInstance()->seed(seed);
    // The game's own store, which the prize view finds through the running game.
    GameDirector::getInstance()->createManager();
    DataManager& store = *GameDirector::getInstance()->getDataManager();
    store.initManager();
    log.append(readyLine(store));
    Driver driver(store, log);
    for (;;) driver.step();
}
