#pragma once
// The game as the autoplay benchmarks build it: a private data folder, the
// built assets, no sound device, a seeded random engine, the title opened at
// once (not the loading scene), and a swordsman with high armor and damage
// levels and all three skills, so runs go deep and every skill fires.

#include <string>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "bench/BenchSupport.h"
#include "core/GameNames.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "progress/DataManager.h"

namespace benchsupport {

constexpr float kFrame = 1.0f / 60.0f;

inline void strengthenSwordsman() {
    GameDirector::getInstance()->createManager();
    DataManager* store = GameDirector::getInstance()->getDataManager();
    store->initManager();
    for (const char* key : {DataManager::kArmorLevelKey, DataManager::kDamageLevelKey})
        store->updateDataTable(key, 45);
    for (const char* key : {DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                            DataManager::kSmashLevelKey})
        store->updateDataTable(key, 10);
}

// Builds the game in dataDirectory (ending in '/') and runs its first scene.
inline void startGame(const std::string& dataDirectory) {
    eng::FileUtils::getInstance()->setWritablePath(dataDirectory);
    eng::FileUtils::getInstance()->setSearchPaths({assetDirectory()});
    eng::AudioDevice::getInstance()->setEnabled(false);
    auto* director = eng::Director::getInstance();
    director->setAnimationInterval(kFrame);
    director->setDesignResolutionSize(eng::kDesignSize.width, eng::kDesignSize.height);
    eng::Random::getInstance()->seed(2024);
    eng::Settings::getInstance()->setInt("first start", 1);
    strengthenSwordsman();
    GameDirector::getInstance()->setIntroDone(true);
    director->runWithScene(GameScene::createScene());
}

// The running game scene; null while a transition or no scene runs.
inline GameScene* runningGameScene() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    return dynamic_cast<GameScene*>(running->getChildByName(kRunningSceneLayerName));
}

}  // namespace benchsupport
