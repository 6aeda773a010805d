// The field over a long run: each step builds one line, strikes the cells
// around the player (killing what stands there), starts the neighbours'
// attacks, collects side pickups, hides the row that scrolled off the top
// (keeping its records) and runs one 0.2 s frame of actions and timers, as a
// player descending one row per move cycle would. Bosses are killed as they
// come so that lines keep coming.
//
// Each case first builds `lines_before` lines untimed, then times 1000
// steps: the time per step must stay flat as the run grows and far below a
// 16.7 ms frame. The field's pictures come from the built asset tree and its
// levels from an initialised data store, as in a real run; the store's line
// per open and per write goes to /dev/null, the figures to standard output.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/GameDirector.h"
#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "progress/DataManager.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"

namespace {

constexpr int kRowsAhead = 12;   // rows built below the player
constexpr int kHiddenAbove = 9;  // rows above the player kept on the field
constexpr int kKill = 1 << 30;

class FieldRun {
public:
    FieldRun() {
        static const bool prepared = prepareFilesAndStore();
        (void)prepared;
        auto* director = GameDirector::getInstance();
        manager_ = director->getEnemyManager();
        auto* engine = eng::Director::getInstance();
        if (engine->getRunningScene() == nullptr) engine->runWithScene(eng::Scene::create());
        field_ = eng::Node::create();
        engine->getRunningScene()->addChild(field_.get());
        eng::Random::getInstance()->seed(2024);
        manager_->initManager();
        manager_->setTarget(field_.get());
        manager_->setCarriageEnabled(true);
    }

    ~FieldRun() {
        manager_->endManager();
        manager_->setTarget(nullptr);
        field_->removeFromParent();
        eng::Director::getInstance()->mainLoop(0.0f);
    }

    void step() {
        if (manager_->isBossActive()) killBoss();
        manager_->createEnemyLine();
        int row = manager_->getNextRow() - kRowsAhead;
        if (row >= 0) {
            manager_->contectCheckPlayerToEnemy(4, row + 1, kKill, false);
            manager_->contectCheckPlayerToEnemy(3, row, kKill, false);
            manager_->contectCheckPlayerToEnemy(5, row, kKill, false);
            manager_->enemyAttackOn(4, row);
            manager_->contectCheckSideEnemy(4, row);
        }
        while (hiddenRows_ < row - kHiddenAbove) manager_->hideUpperEnemy(hiddenRows_++);
        eng::Director::getInstance()->mainLoop(0.2f);
    }

    size_t hiddenRecords() const { return manager_->getHiddenRecords().size(); }
    size_t fieldChildren() const { return field_->getChildrenCount(); }

private:
    // Once per process: the asset tree, a fresh writable directory, the
    // store's tables with their first values and the other managers.
    static bool prepareFilesAndStore() {
        auto* files = eng::FileUtils::getInstance();
        static const eng::TemporaryDirectory dataDir("run-field-bench-");
        files->setWritablePath(dataDir.path());
        files->setSearchPaths({benchsupport::assetDirectory()});
        GameDirector::getInstance()->createManager();
        GameDirector::getInstance()->initManager();
        return true;
    }

    void killBoss() {
        int row = manager_->getBossMarkerRow() + 5;  // four fire rows, then the boss
        manager_->contectCheckPlayerToEnemy(4, row, kKill, false);
    }

    EnemyManager* manager_ = nullptr;
    eng::RefPtr<eng::Node> field_;
    int hiddenRows_ = 0;
};

void BM_FieldLinePerStep(benchmark::State& state) {
    FieldRun run;
    for (int64_t i = 0; i < state.range(0); ++i) run.step();
    for (auto _ : state) run.step();
    state.counters["lines_before"] = static_cast<double>(state.range(0));
    state.counters["hidden_records"] = static_cast<double>(run.hiddenRecords());
    state.counters["field_nodes"] = static_cast<double>(run.fieldChildren());
}

BENCHMARK(BM_FieldLinePerStep)
    ->Arg(0)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the field's sounds, without a sound card
    benchsupport::QuietStdout quiet;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    reporter.SetOutputStream(&quiet.figures);
    reporter.SetErrorStream(&quiet.figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
