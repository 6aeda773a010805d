#pragma once
// GameScene: the one scene of the game, a colour layer inside its engine
// scene (child name "running_scene"). It holds the backdrop and field
// (GameView), the HUD (GameUI), the home screen's inventory panel and the
// title buttons, and switches between the phases title, home, run and game
// over. It scrolls the field during a run and back to the top after it.
//
// The contact rules of a run (what happens when the player acts toward a
// cell) are methods of this class too; they live in GameSceneContact.cpp.

#include "core/RunScene.h"
#include "engine/base/Types.h"

namespace eng {
class Scene;
class Menu;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
}  // namespace eng
class GameView;
class GameUI;
class InventoryView;
class GameDirector;

class GameScene final : public RunScene {
public:
    static eng::Scene* createScene();
    static GameScene* create();

    const char* getTypeName() const override { return "GameScene"; }

    // --- phases -------------------------------------------------------------------
    void initIntro();
    void initKey() override;
    void removeKey() override;
    void onGame();     // title tap button
    void gameStart();  // play button
    void onInventory();
    void offInventory();
    void hidePlayer() override;
    void showPlayer() override;
    void goToHome() override;
    void gameOver();
    void skipScroll();
    void changeKey() override;
    bool getTitleHorseBox(eng::Vec2 position) override;

    // --- field advance ------------------------------------------------------------
    void moveView() override;
    void moveViewDouble() override;
    void pushEnemy(eng::Node* node);
    void refreshHealtPointUI();

    // --- contact resolution (GameSceneContact.cpp) -----------------------------------
    bool contectCheckDirection(int dx, int dy, bool move);
    int contectCheck(int dx, int dy, int damage, bool stay, bool side);
    void createContectEffect(int dx, int dy, eng::Vec2 position);
    void applyPlayerDamage(int damage, eng::Vec2 direction);
    void addDamageEffect(eng::Vec2 direction);

    // --- accessors for the HUD, the view and tests ------------------------------------
    GameView* getView() const { return view_; }
    GameUI* getUI() const { return ui_; }
    InventoryView* getInventory() const { return inventory_; }
    eng::Node* getDeadLayer() const { return deadLayer_; }
    eng::Menu* getTitleMenu() const { return titleMenu_; }
    bool isGameOver() const { return gameOver_; }
    bool isContactEffectBusy() const { return contactEffectBusy_; }
    // The home screen is open (the inventory panel is in).
    bool isHomeOpen() const { return inventory_ != nullptr; }
    int getBackPresses() const { return backPresses_; }
    float getGameOverViewHeight() const { return gameOverViewHeight_; }

    static constexpr float kTitleViewY = -1246.0f;

protected:
    GameScene() = default;
    ~GameScene() override;
    bool init() override;

private:
    void buildContent();
    void showStoreNotice();
    void addTitleButton();
    void addPlayButton();
    void onBackKey();
    void armBoost();
    void startRunInput();
    void installSkipTouch();
    void removeSkipTouch();
    void scrollBackStep();
    void rebuildHiddenRows(int times);
    void flyRewardJewel(int kind, eng::Vec2 position);
    void addInventoryPanel();
    void countInventoryOpening();

    GameView* view_ = nullptr;
    GameUI* ui_ = nullptr;
    InventoryView* inventory_ = nullptr;
    eng::Node* deadLayer_ = nullptr;
    GameDirector* director_ = nullptr;
    float gameOverViewHeight_ = 0.0f;
    bool gameOver_ = false;
    eng::Menu* titleMenu_ = nullptr;
    bool contactEffectBusy_ = false;
    int backPresses_ = 0;

    eng::EventListenerKeyboard* keyListener_ = nullptr;
    eng::EventListenerTouchOneByOne* skipListener_ = nullptr;
};
