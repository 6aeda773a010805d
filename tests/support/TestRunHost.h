#pragma once
// TestRunHost: the running game as a unit test of a folder below app/ stands
// it up - the managers and the field layer the fixture made, handed out to
// the code under test through RunHost, and otherwise the answers of a game
// with no scene. It is the installed host while it lives.
//
//   testsupport::TestRunHost host;
//   host.dataManager = &store;  // TitleView reads the best distance from it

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
    // Records the kind: the director would add one jewel of it to the store.
    void addJewel(int kind, eng::Vec2 /*position*/) override { addedJewels.push_back(kind); }

    // Not owned.
    EnemyManager* enemyManager = nullptr;
    DataManager* dataManager = nullptr;
    SoundManager* soundManager = nullptr;
    eng::Node* target = nullptr;
    std::vector<int> addedJewels;
};

}  // namespace testsupport
