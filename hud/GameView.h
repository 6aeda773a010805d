#pragma once
// GameView: the layer the camera scrolls over. It holds the title world
// (sky, castle, tower, tree, the keep's entrance with its fires, clouds and
// a horse that may carry a reward box) and, below it, the run's field with
// the player and every field object (it is the game director's target).

#include "engine/scene/Layer.h"

class Player;

class GameView : public eng::Layer {
public:
    static GameView* create();
    const char* getTypeName() const override { return "GameView"; }

    Player* getPlayer() const;
    void onInventory();
    void gameStart();
    void initTouch();
    void removeTouch();
    void createCloud();
    void gameOver();
};
