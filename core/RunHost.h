#pragma once
// RunHost: the running game as the folders below app/ see it. The field
// reaches it as a FieldHost (core/FieldHost.h); the HUD, the screens and the
// inventory have besides what they send: the steps and the skills, the
// field layer's arrival, the current player, a new game scene. Through it
// none of them includes the game director or the game scene, and every
// include points down.
//
// GameDirector implements it, and GameDirector::getInstance() installs the
// one director as the host; a test installs a host of its own
// (tests/support/TestRunHost.h). Asking for the host before one is
// installed is a start-order fault: getInstance() names its caller on
// standard error and aborts, instead of answering as a game that is not
// there.

#include <source_location>

#include "core/FieldHost.h"

namespace eng {
class Scene;
}  // namespace eng
class Player;

class RunHost : public FieldHost {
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

    // --- field, player and scene -------------------------------------------------------
    // The backdrop view hands its field layer over when it is built.
    virtual void setTarget(eng::Node* fieldLayer) = 0;
    // The current run's player, or null.
    virtual Player* getPlayer() const = 0;
    // A new game scene, opening at the title, for a scene replacement; null
    // when there is no game to make one.
    virtual eng::Scene* createGameScene() = 0;

    // --- what the HUD sends ------------------------------------------------------------
    // A grid step of the player; true when the request is done with.
    virtual bool contectCheck(int dx, int dy, bool move) = 0;
    // The three skills: true when the player started the skill.
    virtual bool applyStraight() = 0;
    virtual bool applyGuard() = 0;
    virtual bool applyPowerAttack() = 0;

protected:
    RunHost() = default;
};
