#pragma once
// RunScene: the game scene as the folders below app/ see it - the colour
// layer of the running game with the operations the field, the HUD and the
// screens call on it. GameScene is the one implementation; RunHost hands it
// out (getRunScene) while a game scene is up.

#include "engine/base/Types.h"
#include "engine/scene/LayerColor.h"

class RunScene : public eng::LayerColor {
public:
    // One row down (the player moved down), or two at once (the boost).
    virtual void moveView() = 0;
    virtual void moveViewDouble() = 0;
    // The pause screen's home button: the run ends without a game over.
    virtual void goToHome() = 0;
    // The control layout setting changed: the joystick and the skill buttons swap sides.
    virtual void changeKey() = 0;
    // The horse's reward box on the title was tapped at `position`: true when claimed.
    virtual bool getTitleHorseBox(eng::Vec2 position) = 0;
    // An inventory panel covers the home screen: the play button waits and
    // the player character dims; and back again when it closes.
    virtual void hidePlayer() = 0;
    virtual void showPlayer() = 0;
    // The scene's back-key handling, which an upgrade popup takes over while open.
    virtual void initKey() = 0;
    virtual void removeKey() = 0;

protected:
    RunScene() = default;
};
