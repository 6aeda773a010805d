#pragma once
// RunHost: the running game as the folders below app/ see it. Field objects,
// the player, the HUD, the screens and the inventory reach the managers, the
// player and the scene only through these operations, so none of them
// includes the game director or the game scene, and every include points
// down.
//
// GameDirector implements it, and GameDirector::getInstance() installs the
// one director as the host; a test installs a host of its own
// (tests/support/TestRunHost.h). Asking for the host before one is
// installed is a start-order fault: getInstance() names its caller on
// standard error and aborts, instead of answering as a game that is not
// there.

#include <source_location>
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
    // The installed host; never null. With none installed it reports
    // `caller` and aborts.
    static RunHost* getInstance(std::source_location caller = std::source_location::current());
    // True while a host is installed: for what may outlive the game (a node
    // destroyed after the director, at exit).
    static bool isInstalled();
    // Makes `host` the one getInstance() returns; null uninstalls it.
    static void install(RunHost* host);

    virtual ~RunHost();

    // Where a run's player starts, above the first row: the grid answer
    // while there is no player.
    static constexpr std::pair<float, float> kNoPlayerGrid{4.0f, -1.0f};

    // --- managers (owned by the host) ------------------------------------------------
    virtual EnemyManager* getEnemyManager() const = 0;
    virtual DataManager* getDataManager() const = 0;
    virtual SoundManager* getSoundManager() const = 0;

    // --- field, player and scene -------------------------------------------------------
    virtual void setTarget(eng::Node* fieldLayer) = 0;
    virtual eng::Node* getTarget() const = 0;
    // The current run's player, or null.
    virtual Player* getPlayer() const = 0;
    // The game scene of the run, or null.
    virtual RunScene* getRunScene() const = 0;
    // A new game scene, opening at the title, for a scene replacement; null
    // when there is no game to make one.
    virtual eng::Scene* createGameScene() = 0;

    // --- run operations -----------------------------------------------------------------
    // True when the request is done with.
    virtual bool contectCheck(int dx, int dy, bool move) = 0;
    virtual void pushEnemy(eng::Node* node) = 0;
    virtual void applyPlayerDamage(int damage, eng::Vec2 direction) = 0;
    // The three skills: true when the player started the skill.
    virtual bool applyStraight() = 0;
    virtual bool applyGuard() = 0;
    virtual bool applyPowerAttack() = 0;
    virtual void applyAutoRun() = 0;
    virtual void addJewel(int kind, eng::Vec2 position) = 0;
    virtual void addHealthPoint() = 0;
    virtual void createSkillPopup(int kind, bool stay) = 0;
    virtual void removeSkillPopup() = 0;
    virtual void onBoostEffect(eng::Color3B colour) = 0;
    virtual void offBoostEffect() = 0;
    virtual void dangerEffectCheck(int health, int maxHealth) = 0;
    virtual void onSceneShake() = 0;
    virtual void offSceneShake() = 0;
    virtual bool isPlayerNormalState() const = 0;
    virtual void refreshHealthUI() = 0;
    // (column, row) of the player; kNoPlayerGrid with none.
    virtual std::pair<float, float> getPlayerGrid() const = 0;

protected:
    RunHost() = default;
    RunHost(const RunHost&) = delete;
    RunHost& operator=(const RunHost&) = delete;
};
