#pragma once
// DesktopPresenter: where the desktop's Java-side stand-ins show things to
// the player: popups, toasts, information panels, a settings panel with one
// switch, and the advertisement stand-in screen. The game uses the in-game one
// (EngineDesktopPresenter); tests put a recorder in its place.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/desktop/DesktopAdvert.h"

class DesktopPresenter {
public:
    virtual ~DesktopPresenter() = default;

    virtual void showPopup(const std::string& text) = 0;
    virtual void showToast(const std::string& text) = 0;
    virtual void showPanel(const std::string& title, const std::vector<std::string>& lines) = 0;
    // A settings page with one on/off switch that starts at `on`; every flip
    // reports the new state at once. The player closes the page.
    virtual void showSwitchPanel(const std::string& title, const std::string& switchText, bool on,
                                 std::function<void(bool)> onSwitch) = 0;
    // Shows the advert's screen and drives it (ticks, close button) until it
    // has answered; answers failure at once when it cannot be shown.
    virtual void showAdvert(std::shared_ptr<DesktopAdvert> advert) = 0;
};
