#pragma once
// OptionsView: the desktop's options panel, over the title or the pause
// screen. Music and effects volume (0 to 100 in steps of 10; 0 is the
// matching switch off, as the pause screen shows), fullscreen and vertical
// sync, the keys of the run's seven actions (each press of a key's button
// waits for the key to bind, by its place on the keyboard), and the names
// of the plugged-in controller's buttons. Every change is kept in the
// settings at once.
//
// attachOpener() gives a screen the small gear button and the O key that
// open it; the panel is then the running scene's child, claims every touch and
// key while open (so the focus ring walks only its buttons) and closes with
// BACK or the back key. Its children belong to it.
//
// Its statics have no room for the sound manager: the panel asks HudHost for it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/KeyBindings.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
class MenuItem;
}  // namespace eng
class MenuItemImageSound;

class OptionsView : public eng::Node {
public:
    static constexpr int kDepth = 10000;    // above everything the scene draws
    static constexpr int kVolumeStep = 10;  // one press of - or +

    static OptionsView* create();
    const char* getTypeName() const override { return "OptionsView"; }

    // The gear button at `position` (its centre) and the O key, on `screen`;
    // only where the player has a keyboard (the desktop).
    static void attachOpener(eng::Node* screen, eng::Vec2 position);
    // Opens the panel over the running scene, unless one is open already.
    static OptionsView* open();

    void stepMusic(int steps);
    void stepEffects(int steps);
    void toggleFullscreen();
    void toggleVsync();
    void rebind(eng::KeyBindings::Action action);
    void close();
    // Puts every value on the panel as it now stands.
    void refresh();

    // --- state, for tests -------------------------------------------------------------
    eng::Label* getMusicValue() const { return musicValue_; }
    eng::Label* getEffectsValue() const { return effectsValue_; }
    eng::Label* getKeyLabel(eng::KeyBindings::Action action) const;
    eng::Label* getControllerLabel() const { return controllerLabel_; }
    MenuItemImageSound* getMusicUp() const { return musicUp_; }
    MenuItemImageSound* getKeyButton(eng::KeyBindings::Action action) const;

protected:
    OptionsView() = default;
    ~OptionsView() override;
    bool init() override;

private:
    void buildPanel();
    void addVolumeRow(const std::string& name, float y, eng::Label*& value, int which);
    void addValueRow(const std::string& name, float y, eng::Label*& value,
                     MenuItemImageSound*& button, std::function<void()> operation);
    void addCaption(const std::string& text, float y);
    void installInput();
    std::string controllerText() const;

    eng::Label* musicValue_ = nullptr;
    eng::Label* effectsValue_ = nullptr;
    eng::Label* fullscreenValue_ = nullptr;
    eng::Label* vsyncValue_ = nullptr;
    eng::Label* controllerLabel_ = nullptr;
    MenuItemImageSound* musicUp_ = nullptr;
    std::array<eng::Label*, eng::KeyBindings::kActionCount> keyLabels_{};
    std::array<MenuItemImageSound*, eng::KeyBindings::kActionCount> keyButtons_{};
    std::vector<eng::MenuItem*> items_;
};
