#pragma once
// GameUI: the HUD of a run. A plain node over the field (z-order 2 in the
// game scene) with the health bar, the distance, the pause button, the
// joystick and the three skill buttons. It owns the run's touch and back-key
// input, turns the joystick into one grid move per 0.2 s cycle, and shows the
// run's overlays (boost, low health, edge shadows, skill notices) and, at the
// end, the game-over sequence and the ending titles.
//
// Built hidden with each game scene; revealed by gameStart(). Its children
// (bars, labels, buttons, overlays) belong to it; the pointers below only
// name them. On a desktop, the keys and game controllers steer through the
// same move step as the joystick and fire the skills (RunControls).
//
// create() has no room for its world: the store, a new game scene and the steps
// and skills it sends go through HudHost.

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "hud/RunControls.h"

namespace eng {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Menu;
class Sprite;
class Touch;
}  // namespace eng
class Joystick;
class MenuItemImageSound;
class SkillButton;
class LabelNumberUpdate;

class GameUI : public eng::Node {
public:
    static constexpr float kMoveCycle = 0.2f;  // seconds between two grid moves
    static constexpr float kMoveIdle = 10.0f;  // the move timer after a release
    static constexpr int kPauseDepth = 20;

    static GameUI* create();
    ~GameUI() override;
    const char* getTypeName() const override { return "GameUI"; }

    // --- phases -----------------------------------------------------------------
    void gameStart();
    void initTouch();
    void initBackkey();
    void removeTouch();
    void removeKey();

    // --- what the run shows -----------------------------------------------------------
    void setScore(int distance);
    int getScore() const { return distance_; }
    void updateHealthPoint(int health, int guard, int maxHealth);
    void onDangerEffect();
    void offDangerEffect();
    void onBoostEffect(eng::Color3B colour);
    void offBoostEffect();
    void createSkillPopup(int kind, bool stay);
    void removeSkillPopup();
    void onShadow();
    void onPause();
    // Opens the pause screen where the back key would (a run whose input is
    // live, with no screen over the HUD); true when it did. The desktop
    // pauses a run this way when its window loses the focus.
    bool pauseWhereBackKeyWould();
    void changeButton();
    void activeUIPosition();

    // --- moves and skills -----------------------------------------------------------------
    void uiUpdate(float dt);
    void attackUpdate(float dt);
    void moveUpdate(float dt);
    void moveLeft();
    void moveLeftDown();
    void moveRight();
    void moveRightDown();
    void moveDown();
    void moveLeftUp();
    void moveRightUp();
    void moveUp();
    void initSkillbutton();
    // A skill's button at the skill's stored level (0: not learned, locked).
    void enabledSkillButton(int level, SkillButton* button, const std::string& lockedImage);
    void applyStraight();
    void applyGuard();
    void applyPowerAttack();

    // --- end of a run --------------------------------------------------------------------
    void gameOver(float scrollTime);
    void createEnding();

    // --- state, for the scene, the autoplayer and tests ----------------------------------------
    Joystick* getJoystick() const { return joystick_; }
    MenuItemImageSound* getPauseButton() const { return pauseButton_; }
    eng::Label* getDistanceLabel() const { return distanceLabel_; }
    SkillButton* getStraightButton() const { return straightButton_; }
    SkillButton* getShieldButton() const { return shieldButton_; }
    SkillButton* getPowerAttackButton() const { return powerAttackButton_; }
    eng::Sprite* getRedBar() const { return redBar_; }
    eng::Sprite* getBlueBar() const { return blueBar_; }
    eng::Sprite* getBarFrame() const { return barFrame_; }
    eng::Sprite* getSkillNotice() const { return skillNotice_; }
    eng::Sprite* getBoostOverlay() const { return boostOverlay_; }
    eng::Sprite* getDangerOverlay() const { return dangerOverlay_; }
    eng::Sprite* getTopShadow() const { return topShadow_; }
    eng::Sprite* getBottomShadow() const { return bottomShadow_; }
    eng::Sprite* getSkipImage() const { return skipImage_; }
    float getMoveTimer() const { return moveTimer_; }
    int getDirectionCode() const { return directionCode_; }
    int getTrackedTouch() const { return trackedTouch_; }
    // Grid moves made so far (one per cycle while a direction is held).
    int getMoveCount() const { return moveCount_; }
    bool hasTouchListener() const { return touchListener_ != nullptr; }
    bool hasKeyListener() const { return keyListener_ != nullptr; }

protected:
    GameUI() = default;
    bool init() override;

private:
    void buildJoystick();
    void buildHealthBar();
    void buildLabelsAndPause();
    void setRunElementsVisible(bool visible);
    void showBottomShadow();
    void flashBar(eng::Sprite* bar, eng::Color3B colour);
    void performMove(int code);
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    void resetJoystickImages();
    void letGoOfSteering();
    void applySkill(RunControls::Skill skill);
    void fadeOutEverything();
    void openPauseScreen();
    void resumeFromPause();

    eng::Size windowSize_;
    Joystick* joystick_ = nullptr;
    MenuItemImageSound* pauseButton_ = nullptr;
    eng::Menu* pauseMenu_ = nullptr;
    eng::Label* distanceLabel_ = nullptr;
    SkillButton* straightButton_ = nullptr;
    SkillButton* shieldButton_ = nullptr;
    SkillButton* powerAttackButton_ = nullptr;
    eng::Sprite* redBar_ = nullptr;
    eng::Sprite* blueBar_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    eng::Label* healthCaption_ = nullptr;
    eng::Sprite* skillNotice_ = nullptr;
    eng::Sprite* boostOverlay_ = nullptr;
    eng::Sprite* dangerOverlay_ = nullptr;
    int lastHealth_ = -1;
    int lastGuard_ = -1;
    eng::Sprite* topShadow_ = nullptr;
    eng::Sprite* bottomShadow_ = nullptr;
    float moveTimer_ = kMoveIdle;
    int distance_ = 0;
    int directionCode_ = 8;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    eng::EventListenerKeyboard* keyListener_ = nullptr;
    eng::Sprite* skipImage_ = nullptr;
    int trackedTouch_ = -1;
    int moveCount_ = 0;
    std::unique_ptr<RunControls> runControls_;  // keys and controllers, installed with touches
};
