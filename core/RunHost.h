#pragma once
// RunHost: the running game as the folders below app/ see it. Field objects,
// the player, the HUD, the screens and the store's cloud mirror reach the
// managers, the player and the scene only through these operations, so none
// of them includes the game director or the game scene, and every include
// points down.
//
// GameDirector implements it, and GameDirector::getInstance() installs the
// one director as the host; a test may install a host of its own. With none
// installed, getInstance() answers with this base class, which acts like a
// game that has no managers and no scene yet: queries answer as for a player
// waiting above the first row, and operations do nothing.

#include <utility>

#include "engine/base/Types.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class DataManager;
class EnemyManager;
class SoundManager;
class Player;
class RunScene;

class RunHost {
public:
    // The installed host, else the idle stand-in; never null.
    static RunHost* getInstance();
    // Makes `host` the one getInstance() returns; null restores the stand-in.
    static void install(RunHost* host);

    virtual ~RunHost();

    // --- managers (owned by the host) ------------------------------------------------
    virtual EnemyManager* getEnemyManager() const { return nullptr; }
    virtual DataManager* getDataManager() const { return nullptr; }
    virtual SoundManager* getSoundManager() const { return nullptr; }

    // --- field, player and scene -------------------------------------------------------
    virtual void setTarget(eng::Node* /*fieldLayer*/) {}
    virtual eng::Node* getTarget() const { return nullptr; }
    // The current run's player, or null.
    virtual Player* getPlayer() const { return nullptr; }
    // The game scene of the run, or null.
    virtual RunScene* getRunScene() const { return nullptr; }
    // A new game scene, opening at the title, for a scene replacement; null
    // when there is no game to make one.
    virtual eng::Scene* createGameScene() { return nullptr; }

    // --- run operations -----------------------------------------------------------------
    // True when the request is done with (nothing stands in the way of a
    // player that is not there).
    virtual bool contectCheck(int /*dx*/, int /*dy*/, bool /*move*/) { return true; }
    virtual void pushEnemy(eng::Node* /*node*/) {}
    virtual void applyPlayerDamage(int /*damage*/, eng::Vec2 /*direction*/) {}
    // The three skills: true when the player started the skill.
    virtual bool applyStraight() { return false; }
    virtual bool applyGuard() { return false; }
    virtual bool applyPowerAttack() { return false; }
    virtual void applyAutoRun() {}
    virtual void addJewel(int /*kind*/, eng::Vec2 /*position*/) {}
    virtual void addHealthPoint() {}
    virtual void createSkillPopup(int /*kind*/, bool /*stay*/) {}
    virtual void removeSkillPopup() {}
    virtual void onBoostEffect(eng::Color3B /*colour*/) {}
    virtual void offBoostEffect() {}
    virtual void dangerEffectCheck(int /*health*/, int /*maxHealth*/) {}
    virtual void onSceneShake() {}
    virtual void offSceneShake() {}
    virtual bool isPlayerNormalState() const { return true; }
    virtual void refreshHealthUI() {}
    // (column, row) of the player; (4, -1), above the first row, with none.
    virtual std::pair<float, float> getPlayerGrid() const { return {4.0f, -1.0f}; }

protected:
    RunHost() = default;
    RunHost(const RunHost&) = delete;
    RunHost& operator=(const RunHost&) = delete;
};
