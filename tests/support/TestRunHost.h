#pragma once
// TestRunHost: the running game as a unit test of a folder below app/ stands
// it up - the managers and the field layer the fixture made, handed out to
// the code under test as its FieldHost, HudHost and StoreHost, and otherwise the answers of a game
// with no scene (no player, requests done with and dropped). It is the
// installed host while it lives.
//
//   testsupport::TestRunHost host;
//   host.dataManager = &store;  // TitleView reads the best distance from it

#include <utility>
#include <vector>

#include "core/RunHost.h"

namespace testsupport {

class TestRunHost : public RunHost {
public:
    TestRunHost() { RunHost::install(this); }

    EnemyManager* getEnemyManager() const override { return enemyManager; }
    DataManager* getDataManager() const override { return dataManager; }
    SoundManager* getSoundManager() const override { return soundManager; }
    void setTarget(eng::Node* fieldLayer) override { target = fieldLayer; }
    eng::Node* getTarget() const override { return target; }
    Player* getPlayer() const override { return nullptr; }
    RunScene* getRunScene() const override { return nullptr; }
    eng::Scene* createGameScene() override { return nullptr; }

    bool contectCheck(int, int, bool) override { return true; }
    void pushEnemy(eng::Node*) override {}
    void applyPlayerDamage(int, eng::Vec2) override {}
    bool applyStraight() override { return false; }
    bool applyGuard() override { return false; }
    bool applyPowerAttack() override { return false; }
    void applyAutoRun() override {}
    // Records the kind: the director would add one jewel of it to the store.
    void addJewel(int kind, eng::Vec2 /*position*/) override { addedJewels.push_back(kind); }
    void addHealthPoint() override {}
    void createSkillPopup(int, bool) override {}
    void removeSkillPopup() override {}
    void onBoostEffect(eng::Color3B) override {}
    void offBoostEffect() override {}
    void dangerEffectCheck(int, int) override {}
    void onSceneShake() override {}
    void offSceneShake() override {}
    bool isPlayerNormalState() const override { return true; }
    void refreshHealthUI() override {}
    std::pair<float, float> getPlayerGrid() const override { return kNoPlayerGrid; }

    // Not owned.
    EnemyManager* enemyManager = nullptr;
    DataManager* dataManager = nullptr;
    SoundManager* soundManager = nullptr;
    eng::Node* target = nullptr;
    std::vector<int> addedJewels;
};

}  // namespace testsupport
