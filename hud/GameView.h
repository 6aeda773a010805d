#pragma once
// GameView: the layer the camera scrolls over. It holds the title world
// (sky, castle, tower, tree, the keep's entrance with its fires, clouds and
// a horse that may carry a reward box) and, below it, the run's field with
// the player and every field object (it is the game director's target).
//
// The game scene builds one per scene at (0, -1246), which shows the title
// world, and slides it to (0, 0) when a run starts. Every picture, the
// player and the field objects are its children; the pointers below only
// name them.
//
// create() has no room for its world: it asks HudHost for the enemy manager and
// the game scene, and hands HudHost its field layer (setTarget).

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace eng {
class EventListenerTouchOneByOne;
class MenuItemImage;
class Sprite;
}  // namespace eng
class Player;
class TitleView;

class GameView : public eng::Layer {
public:
    static constexpr int kHorseTag = 2123;
    static constexpr int kBoxDrawMax = 520;  // draws 500..520 of 500..600 carry a box
    static constexpr float kTitleBottom = 1246.0f;

    static GameView* create();
    // With the horse's reward draw given instead of drawn (tests, tools).
    static GameView* createWithHorseDraw(int draw);
    const char* getTypeName() const override { return "GameView"; }

    Player* getPlayer() const { return player_; }
    void onInventory();
    void gameStart();
    void initTouch();
    void removeTouch();
    void selectHorseItem(eng::Ref* sender);
    void createCloud();
    void gameOver();

    // --- state, for the scene and tests ------------------------------------------------
    eng::Sprite* getTree() const { return tree_; }
    eng::MenuItemImage* getRewardBox() const { return rewardBox_; }
    TitleView* getTitleMenus() const { return titleMenus_; }
    bool isRunStarted() const { return runStarted_; }
    int getHorseDraw() const { return horseDraw_; }

protected:
    GameView() = default;
    ~GameView() override;
    bool initWithHorseDraw(int draw);

private:
    void buildTitleWorld();
    void addTitleMenus();
    void addFires();
    void armClouds();
    void addHorse();
    void addRewardBox(eng::Sprite* horse);

    eng::Size windowSize_;
    TitleView* titleMenus_ = nullptr;  // a child until the title ends
    Player* player_ = nullptr;
    eng::Sprite* titleBackground_ = nullptr;
    eng::Sprite* castle_ = nullptr;
    eng::Sprite* tree_ = nullptr;
    eng::Sprite* entrance_ = nullptr;
    eng::MenuItemImage* rewardBox_ = nullptr;
    bool runStarted_ = false;
    int horseDraw_ = 0;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
