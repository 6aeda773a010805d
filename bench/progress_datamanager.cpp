// The data store's cost per call. Every DataManager call opens the file,
// runs one statement and closes it; beside it the same statement runs on a
// connection kept open, so the share of open and close is visible. A home
// screen refresh reads about twenty values and must stay well under one
// frame (16.7 ms).
//
// The store prints a line per open and per write on standard output; those
// lines go to /dev/null here and the figures to the real standard output.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/platform/TemporaryDirectory.h"
#include "progress/DataManager.h"
#include "progress/SqliteHandle.h"

namespace {

std::string& benchDirectory() {
    static std::string directory;
    return directory;
}

DataManager& store() {
    static DataManager manager(benchDirectory());
    return manager;
}

void BM_SelectDataTable_OpenPerCall(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store().selectDataTable(DataManager::kArmorLevelKey));
}
BENCHMARK(BM_SelectDataTable_OpenPerCall);

void BM_UpdateDataTable_OpenPerCall(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) store().updateDataTable(DataManager::kBestDistanceKey, ++value);
}
BENCHMARK(BM_UpdateDataTable_OpenPerCall);

// The same bound statements as the store's, on one connection for the whole run.
class KeptOpen {
public:
    KeptOpen() {
        sqlite3* raw = nullptr;
        sqlite3_open(store().getDatabasePath().c_str(), &raw);
        db_.reset(raw);
    }

    int select(int id) {
        static const std::string sql =
            std::string("select DATA from ") + DataManager::kDataTable + " where ID = ?";
        const SqliteStatement statement = prepare(sql.c_str());
        sqlite3_bind_int(statement.get(), 1, id);
        int value = 0;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            value = sqlite3_column_int(statement.get(), 0);
        }
        return value;
    }
    bool update(int id, int value) {
        static const std::string sql =
            std::string("update ") + DataManager::kDataTable + " set DATA = ? where ID=?;";
        const SqliteStatement statement = prepare(sql.c_str());
        sqlite3_bind_int(statement.get(), 1, value);
        sqlite3_bind_int(statement.get(), 2, id);
        return sqlite3_step(statement.get()) == SQLITE_DONE;
    }

private:
    SqliteStatement prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        return SqliteStatement(raw);
    }

    SqliteConnection db_;
};

void BM_SelectDataTable_KeptOpen(benchmark::State& state) {
    KeptOpen db;
    for (auto _ : state) benchmark::DoNotOptimize(db.select(7));
}
BENCHMARK(BM_SelectDataTable_KeptOpen);

void BM_UpdateDataTable_KeptOpen(benchmark::State& state) {
    KeptOpen db;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(db.update(4, ++value));
}
BENCHMARK(BM_UpdateDataTable_KeptOpen);

// What a home-screen refresh costs: twenty reads, each opening the file.
void BM_HomeScreenRefresh_TwentyReads(benchmark::State& state) {
    const char* keys[] = {DataManager::kBestDistanceKey,  DataManager::kSelectedSwordKey,
                          DataManager::kDamageLevelKey,   DataManager::kArmorLevelKey,
                          DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                          DataManager::kSmashLevelKey,    DataManager::kGainHpLevelKey,
                          DataManager::kWindLevelKey,     DataManager::kCarriageLevelKey,
                          DataManager::kBoxesKey,         DataManager::kKeysKey};
    for (auto _ : state) {
        int sum = 0;
        for (const char* key : keys) sum += store().selectDataTable(key);
        for (int kind = 1; kind <= 7; ++kind) sum += store().selectJewelTable(kind);
        sum += static_cast<int>(store().selectSwordTable().size());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HomeScreenRefresh_TwentyReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const eng::TemporaryDirectory scratch("progress-bench-");
    if (scratch.path().empty()) return EXIT_FAILURE;
    benchDirectory() = scratch.path();

    // Keep the figures on the real standard output; the store's lines go nowhere.
    benchsupport::QuietStdout quiet;
    store().initManager();
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    reporter.SetOutputStream(&quiet.figures);
    reporter.SetErrorStream(&quiet.figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
