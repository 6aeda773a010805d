#pragma once
// The smallest real world the field needs: an enemy manager, a data store
// and a sound manager handed out by a test host (so field objects that call
// back through the host reach the manager under test), a field layer inside
// a running scene on a manual clock, a temporary writable directory, and the
// shared random engine seeded per test. No player and no game scene are set:
// the host answers the player's cell (4, -1) and the normal state.

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "progress/DataManager.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "screens/kit/SoundManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"
#include "tests/support/TestRunHost.h"

class FieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // One set of managers for the process, kept to its end as the game
        // director keeps its own; the store keeps its first directory.
        static testsupport::TempDir dataDir;
        eng::FileUtils::getInstance()->setWritablePath(dataDir.path());
        static EnemyManager* const enemies = new EnemyManager();
        static DataManager* const store = new DataManager();
        static SoundManager* const sound = new SoundManager();
        host_.enemyManager = manager_ = enemies;
        host_.dataManager = store;
        host_.soundManager = sound;
        field_ = eng::Node::create();
        engine_.scene()->addChild(field_);
        eng::Random::getInstance()->seed(seed());
        manager_->initManager();
        manager_->setTarget(field_);
    }

    void TearDown() override {
        if (manager_ == nullptr) return;
        manager_->endManager();
        manager_->setTarget(nullptr);
    }

    virtual uint32_t seed() const { return 1; }

    void buildLines(int count) {
        for (int i = 0; i < count; ++i) manager_->createEnemyLine();
    }

    // Builds lines until `rows` rows exist (or the boss room blocks).
    void buildRows(int rows) {
        while (manager_->getNextRow() < rows && !manager_->isBossActive()) {
            manager_->createEnemyLine();
        }
    }

    void stepSeconds(float seconds) { engine_.stepSeconds(seconds); }

    Enemy* cell(int column, int row) const { return manager_->getObject(column, row); }

    testsupport::TestDirector engine_;
    testsupport::TestRunHost host_;
    EnemyManager* manager_ = nullptr;
    eng::Node* field_ = nullptr;  // owned by the running scene
};
