#pragma once
// GameDirector: the process-wide mediator of a run. Field objects, the
// player, the HUD and the managers reach each other only through it, so none
// of them holds a pointer to another. It owns the four managers for the life
// of the process; the scene and the field layer it points to are not owned.
//
// It is the RunHost (core/RunHost.h): the folders below app/ see it as the
// one interface each needs, the field as its FieldHost, the HUD and the
// screens as their HudHost, the store as its StoreHost. The one director,
// made by getInstance(), installs itself as all three.

#include <utility>

#include "core/RunHost.h"
#include "engine/base/Types.h"
#include "run/RunTally.h"

namespace eng {
class Node;
}
class EnemyManager;
class EnemyDataManager;
class DataManager;
class SoundManager;
class GameScene;
class Player;

class GameDirector : public RunHost {
public:
    static GameDirector* getInstance();

    // --- managers -------------------------------------------------------------------
    void createManager();  // once per process; later calls do nothing
    void initManager();
    void endManager();
    EnemyManager* getEnemyManager() const override { return enemyManager_; }
    EnemyDataManager* getEnemyDataManager() const { return enemyDataManager_; }
    DataManager* getDataManager() const override { return dataManager_; }
    SoundManager* getSoundManager() const override { return soundManager_; }

    // --- scene and field --------------------------------------------------------------
    bool isIntroDone() const { return introDone_; }
    void setIntroDone(bool done) { introDone_ = done; }
    void setTarget(eng::Node* fieldLayer) override;
    eng::Node* getTarget() const override { return target_; }
    void setScene(GameScene* scene) { scene_ = scene; }
    GameScene* getScene() const { return scene_; }
    RunScene* getRunScene() const override;
    eng::Scene* createGameScene() override;
    // The current run's player (held by the backdrop view), or null.
    Player* getPlayer() const override;

    // --- run operations (forwarded to the scene, the player or the HUD) --------------------
    bool contectCheck(int dx, int dy, bool move) override;
    void pushEnemy(eng::Node* node) override;
    void applyPlayerDamage(int damage, eng::Vec2 direction) override;
    // The three skills: true when the player started the skill.
    bool applyStraight() override;
    bool applyGuard() override;
    bool applyPowerAttack() override;
    void applyAutoRun() override;
    void addJewel(int kind, eng::Vec2 position) override;
    void addHealthPoint() override;
    void createSkillPopup(int kind, bool stay) override;
    void removeSkillPopup() override;
    void onBoostEffect(eng::Color3B colour) override;
    void offBoostEffect() override;
    void onDangerEffect();
    void offDangerEffect();
    void dangerEffectCheck(int health, int maxHealth) override;
    void onSceneShake() override;
    void offSceneShake() override;
    bool isPlayerNormalState() const override;
    void refreshHealthUI() override;
    std::pair<float, float> getPlayerGrid() const override;

private:
    GameDirector();
    // The run's tally counts a skill the player started.
    bool countSkillUse(RunTally::Skill skill, bool started);

    bool introDone_ = false;
    bool managersCreated_ = false;
    EnemyManager* enemyManager_ = nullptr;
    EnemyDataManager* enemyDataManager_ = nullptr;
    DataManager* dataManager_ = nullptr;
    SoundManager* soundManager_ = nullptr;
    eng::Node* target_ = nullptr;
    GameScene* scene_ = nullptr;
};
