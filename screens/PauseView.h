#pragma once
// PauseView: the pause screen over a run. It freezes the game (the director
// is paused while it is open), shows the distance run so far and offers
// continue, home (abandon the run), the music, sound and control-side
// switches, the how-to-play tutorial and the credits. It claims every touch
// and answers the back key with continue.
//
// The HUD (GameUI) creates it at z-order 20 and hands it the resume
// callback, which runs when play continues. Its children (dimmer, panel,
// label, menu, and the credits or tutorial while open) belong to it.
//
// create(distance, resume) is handed no manager: the sound manager, the scene to send
// home and a new game scene come from HudHost.

#include <functional>

#include "engine/scene/Node.h"

namespace eng {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class MenuItemToggle;
}  // namespace eng
class MenuItemImageSound;

class PauseView : public eng::Node {
public:
    using ResumeCallback = std::function<void()>;
    static constexpr int kTutorialDepth = 100;
    static constexpr float kHomeFadeSeconds = 0.5f;

    static PauseView* create(int distance, ResumeCallback resumeCallback);
    const char* getTypeName() const override { return "PauseView"; }

    void onGoBack();
    void onGoHome();
    void onSoundBgm();
    void onSoundEffect();
    void onKeyChange();
    void onHowToPlay();
    void onCredit();

    // --- state, for tests -------------------------------------------------------------
    eng::Label* getDistanceLabel() const { return distanceLabel_; }
    eng::MenuItemToggle* getMusicSwitch() const { return musicSwitch_; }
    eng::MenuItemToggle* getSoundSwitch() const { return soundSwitch_; }
    eng::MenuItemToggle* getControlSwitch() const { return controlSwitch_; }
    MenuItemImageSound* getHowToPlayItem() const { return howToPlayItem_; }
    MenuItemImageSound* getHomeItem() const { return homeItem_; }
    MenuItemImageSound* getContinueItem() const { return continueItem_; }
    MenuItemImageSound* getCreditItem() const { return creditItem_; }

protected:
    PauseView() = default;
    bool initWithCallback(int distance, ResumeCallback resumeCallback);

private:
    void buildLayout(int distance);
    void buildMenu();
    void setSwitchStates();
    void installInput();
    void leave();

    ResumeCallback resumeCallback_;
    eng::Label* distanceLabel_ = nullptr;
    eng::MenuItemToggle* musicSwitch_ = nullptr;
    eng::MenuItemToggle* soundSwitch_ = nullptr;
    eng::MenuItemToggle* controlSwitch_ = nullptr;
    MenuItemImageSound* howToPlayItem_ = nullptr;
    MenuItemImageSound* homeItem_ = nullptr;
    MenuItemImageSound* continueItem_ = nullptr;
    MenuItemImageSound* creditItem_ = nullptr;
    bool left_ = false;  // continue or home already ran
};
