#pragma once
// GameDirector: the process-wide mediator of a run. Field objects, the
// player, the HUD and the managers reach each other only through it, so none
// of them holds a pointer to another. It owns the four managers for the life
// of the process; the scene and the field layer it points to are not owned.

#include <utility>

#include "engine/base/Types.h"

namespace eng {
class Node;
}
class EnemyManager;
class EnemyDataManager;
class DataManager;
class SoundManager;
class GameScene;
class Player;

class GameDirector {
public:
    static GameDirector* getInstance();

    // --- managers -------------------------------------------------------------------
    void createManager();  // once per process; later calls do nothing
    void initManager();
    void endManager();
    EnemyManager* getEnemyManager() const { return enemyManager_; }
    EnemyDataManager* getEnemyDataManager() const { return enemyDataManager_; }
    DataManager* getDataManager() const { return dataManager_; }
    SoundManager* getSoundManager() const { return soundManager_; }

    // --- scene and field --------------------------------------------------------------
    bool isIntroDone() const { return introDone_; }
    void setIntroDone(bool done) { introDone_ = done; }
    void setTarget(eng::Node* fieldLayer);
    eng::Node* getTarget() const { return target_; }
    void setScene(GameScene* scene) { scene_ = scene; }
    GameScene* getScene() const { return scene_; }
    // The current run's player (held by the backdrop view), or null.
    Player* getPlayer() const;

    // --- run operations (forwarded to the scene, the player or the HUD) --------------------
    bool contectCheck(int dx, int dy, bool move);
    void pushEnemy(eng::Node* node);
    void applyPlayerDamage(int damage, eng::Vec2 direction);
    // The three skills: true when the player started the skill.
    bool applyStraight();
    bool applyGuard();
    bool applyPowerAttack();
    void applyAutoRun();
    void addJewel(int kind, eng::Vec2 position);
    void addHealthPoint();
    void createSkillPopup(int kind, bool stay);
    void removeSkillPopup();
    void onBoostEffect(eng::Color3B colour);
    void offBoostEffect();
    void onDangerEffect();
    void offDangerEffect();
    void dangerEffectCheck(int health, int maxHealth);
    void onSceneShake();
    void offSceneShake();
    bool isPlayerNormalState() const;
    void refreshHealthUI();
    std::pair<float, float> getPlayerGrid() const;

private:
    GameDirector() = default;

    bool introDone_ = false;
    bool managersCreated_ = false;
    EnemyManager* enemyManager_ = nullptr;
    EnemyDataManager* enemyDataManager_ = nullptr;
    DataManager* dataManager_ = nullptr;
    SoundManager* soundManager_ = nullptr;
    eng::Node* target_ = nullptr;
    GameScene* scene_ = nullptr;
};
