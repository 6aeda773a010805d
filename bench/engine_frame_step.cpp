// Cost of one frame of logic (Director::mainLoop: actions and timers) for a
// scene of a few hundred nodes, each running a looping move and most with
// a keyed timer, as a run's field of enemies does. Nothing is drawn.

#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// Builds `count` nodes in rows of nine under one layer-like parent.
void buildField(eng::Scene* scene, int count, int* fired) {
    auto* field = eng::Node::create();
    scene->addChild(field);
    for (int i = 0; i < count; ++i) {
        auto* enemy = eng::Node::create();
        enemy->setPosition(123.0f * (i % 9) + 126.0f, 1170.0f - 123.0f * (i / 9));
        field->addChild(enemy, i % 3);
        auto* idle = eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(0.4f, {0, 6}), eng::MoveBy::create(0.4f, {0, -6})}));
        idle->setTag(99);
        enemy->runAction(idle);
        if (i % 4 != 0) {
            enemy->schedule([fired](float) { ++*fired; }, 1.0f + 0.01f * (i % 7), "attack");
        }
    }
}

void BM_FrameStep(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    int fired = 0;
    buildField(scene, static_cast<int>(state.range(0)), &fired);
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director->reset();
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(300)->Arg(600);

// A frame in which a tenth of the timers are re-armed by key (replacement)
// and one node is removed and another added, as a scrolling field does.
void BM_FrameStepWithChurn(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    int fired = 0;
    buildField(scene, 300, &fired);
    eng::Node* field = scene->getChildren().front();
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        const auto& enemies = field->getChildren();
        for (size_t i = 0; i < enemies.size(); i += 10) {
            enemies[i]->scheduleOnce([&fired](float) { ++fired; }, 0.5f, "hit");
        }
        field->getChildren().front()->removeFromParent();
        auto* fresh = eng::Node::create();
        fresh->runAction(eng::MoveBy::create(0.08f, {0, -123}));
        field->addChild(fresh, 1);
        director->mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(fired);
    director->reset();
}
BENCHMARK(BM_FrameStepWithChurn);

}  // namespace

BENCHMARK_MAIN();
