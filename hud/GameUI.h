#pragma once
// GameUI: the HUD of a run. A plain node over the field (z-order 2 in the
// game scene) with the health bar, the distance, the pause button, the
// joystick and the three skill buttons. It owns the run's touch and back-key
// input, turns the joystick into one grid move per 0.2 s cycle, and shows the
// run's overlays (boost, low health, edge shadows, skill notices) and, at the
// end, the game-over sequence and the ending titles.

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

class GameUI : public eng::Node {
public:
    static GameUI* create();
    const char* getTypeName() const override { return "GameUI"; }

    void gameStart();
    void initTouch();
    void initBackkey();
    void removeTouch();
    void removeKey();
    void setScore(int distance);
    int getScore() const;
    void updateHealthPoint(int health, int guard, int maxHealth);
    void onDangerEffect();
    void offDangerEffect();
    void onBoostEffect(eng::Color3B colour);
    void offBoostEffect();
    void createSkillPopup(int kind, bool stay);
    void removeSkillPopup();
    void onShadow();
    void onPause();
    void changeButton();
    void activeUIPosition();
    void applyStraight();
    void applyGuard();
    void applyPowerAttack();
    void gameOver(float scrollTime);
    void createEnding();
};
