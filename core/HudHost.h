#pragma once
// HudHost: what the HUD, the backdrop, the screens, the inventory and the UI
// kit receive from the running game (its managers, the game scene, the
// current player) and the little they send it: a grid step, a skill, the
// field layer's arrival, a new game scene. None of them includes the game
// director or the game scene; the field has FieldHost (core/FieldHost.h).
//
// The installed host is the game director (a TestRunHost or a test's own
// HudHost in a unit test); asking before one is installed names the caller
// on standard error and aborts (core/HostSlot.h).

#include "core/HostSlot.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class DataManager;
class EnemyManager;
class Player;
class RunScene;
class SoundManager;

class HudHost : public HostSlot<HudHost> {
public:
    static constexpr const char* kInterfaceName = "HudHost";

    // --- what they receive (owned by the host) -----------------------------------------
    virtual EnemyManager* getEnemyManager() const = 0;
    virtual DataManager* getDataManager() const = 0;
    virtual SoundManager* getSoundManager() const = 0;
    // The game scene of the run, or null.
    virtual RunScene* getRunScene() const = 0;
    // The current run's player, or null.
    virtual Player* getPlayer() const = 0;
    // The field layer, or null.
    virtual eng::Node* getTarget() const = 0;

    // --- what they send ----------------------------------------------------------------
    // The backdrop view hands its field layer over when it is built (null
    // when it goes).
    virtual void setTarget(eng::Node* fieldLayer) = 0;
    // A new game scene, opening at the title, for a scene replacement; null
    // when there is no game to make one.
    virtual eng::Scene* createGameScene() = 0;
    // A grid step of the player; true when the request is done with.
    virtual bool contectCheck(int dx, int dy, bool move) = 0;
    // The three skills: true when the player started the skill.
    virtual bool applyStraight() = 0;
    virtual bool applyGuard() = 0;
    virtual bool applyPowerAttack() = 0;

protected:
    HudHost() = default;
    ~HudHost() = default;
};
