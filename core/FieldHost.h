#pragma once
// FieldHost: what the field needs of the running game, and all it may ask.
// The field's objects, the player and the enemy lines (run/) ask only this:
// they reach the managers, the field layer, the scene and the player's cell
// through it, and send the requests a field object makes: a push, a blow at
// the player, a pickup, a skill popup, an effect. The HUD and the screens
// have HudHost (core/HudHost.h), the store StoreHost (core/StoreHost.h).
//
// The installed host is the game director (a TestRunHost or a test's own
// FieldHost in a unit test); asking before one is installed names the caller
// on standard error and aborts (core/HostSlot.h).

#include <utility>

#include "core/HostSlot.h"
#include "engine/base/Types.h"

namespace eng {
class Node;
}  // namespace eng
class DataManager;
class EnemyManager;
class SoundManager;
class RunScene;

class FieldHost : public HostSlot<FieldHost> {
public:
    static constexpr const char* kInterfaceName = "FieldHost";

    // Where a run's player starts, above the first row: the grid answer
    // while there is no player.
    static constexpr std::pair<float, float> kNoPlayerGrid{4.0f, -1.0f};

    // --- managers (owned by the host) ------------------------------------------------
    virtual EnemyManager* getEnemyManager() const = 0;
    virtual DataManager* getDataManager() const = 0;
    virtual SoundManager* getSoundManager() const = 0;

    // --- field, player and scene -------------------------------------------------------
    // The field layer the objects live in, or null.
    virtual eng::Node* getTarget() const = 0;
    // The game scene of the run, or null.
    virtual RunScene* getRunScene() const = 0;
    // (column, row) of the player; kNoPlayerGrid with none.
    virtual std::pair<float, float> getPlayerGrid() const = 0;
    virtual bool isPlayerNormalState() const = 0;

    // --- what the field's objects request --------------------------------------------
    virtual void pushEnemy(eng::Node* node) = 0;
    virtual void applyPlayerDamage(int damage, eng::Vec2 direction) = 0;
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
    virtual void refreshHealthUI() = 0;

protected:
    FieldHost() = default;
    ~FieldHost() = default;
};
