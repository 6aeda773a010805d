#pragma once
// TutorialView: the two-page how-to-play tutorial with an OK button. Shown
// by the game scene at the start of the first run of an installation
// ("first start" in the settings store) and by the pause screen's
// how-to-play button. A release on OK turns to page 2, then closes the
// tutorial; the pressed look is withheld for 0.5 s after each page appears.
// It swallows every touch while shown. Where the player has a keyboard (the
// desktop), a caption under OK names the keys and controller buttons that
// steer, fire and pause. Owned by its parent; removes itself.

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

class TutorialView final : public eng::Node {
public:
    static constexpr const char* kFirstStartKey = "first start";
    static constexpr float kButtonLockSeconds = 0.5f;
    static constexpr const char* kControlsName = "controls caption";
    // The desktop's caption, with the keys as bound and the buttons as the
    // plugged-in pad names them: "KEYS: arrows or W A S D steer - 1 2 3 fire
    // the skills - Esc pauses" and "CONTROLLER: ... X Y B ... Start pauses".
    static std::string controlsText();

    static TutorialView* create();
    const char* getTypeName() const override { return "TutorialView"; }

    void createTutorial1();
    void createTutorial2();
    void buttonControl();
    void nextButton();

    // --- state, for tests -------------------------------------------------------------
    bool isButtonReady() const { return buttonReady_; }
    bool isSecondPage() const { return secondPage_; }
    eng::Sprite* getPage() const { return page_; }
    eng::Sprite* getOkButton() const { return okButton_; }

protected:
    TutorialView() = default;
    bool init() override;

private:
    void installTouch();
    void addControlsCaption();
    bool onTouchBegan(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    bool isOnButton(eng::Touch* touch) const;

    bool buttonReady_ = true;
    eng::Sprite* page_ = nullptr;
    eng::Sprite* okButton_ = nullptr;
    bool secondPage_ = false;
};
