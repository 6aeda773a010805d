#pragma once
// EngineDesktopPresenter: the desktop's popups, toasts, panels and advert
// stand-in, drawn in the game's look on the director's overlay: popups and
// panels in the consent popups' frame, font and colours with the game's OK
// button; toasts as the game's own (white words on a black box that fits
// them); the advert the game's title art, its heading in the game's gold, a
// turning ring over the seconds left; the switch panel the consent frame over
// the title sky. Their buttons are the game's pictures, sunk while a finger is
// down on them (DesktopButton). All of it lies above whatever the game shows
// (a scene fade included), and untouched by scene changes, so a popup shown just before a scene
// change or before the first scene is still there to be read. Popups, panels and the advert screen
// are modal: they take every touch, the keys behind them stay quiet, and the keyboard focus stays
// on their buttons. A popup or panel closes with a tap, its OK button or the back key; the switch
// panel flips with a tap on its switch and closes with its Done button or the back key; a toast
// goes by itself; the advert screen counts down (also while the director is paused, through a frame
// listener) and offers a close button. Owned by DesktopJavaSide.

#include <memory>

#include "bridge/desktop/DesktopPresenter.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
}  // namespace eng

class EngineDesktopPresenter : public DesktopPresenter {
public:
    // Node names, for finding the screens on the overlay.
    static constexpr const char* kPopupName = "desktop popup";
    static constexpr const char* kToastName = "desktop toast";
    static constexpr const char* kAdvertName = "desktop advert";
    static constexpr float kToastSeconds = 2.5f;

    EngineDesktopPresenter() = default;
    ~EngineDesktopPresenter() override;

    void showPopup(const std::string& text) override;
    void showToast(const std::string& text) override;
    void showPanel(const std::string& title, const std::vector<std::string>& lines) override;
    void showSwitchPanel(const std::string& title, const std::string& switchText, bool on,
                         std::function<void(bool)> onSwitch) override;
    void showAdvert(std::shared_ptr<DesktopAdvert> advert) override;

private:
    void tickAdvert(float dt);
    void closeAdvertScreen();
    eng::Node* makeAdvertScreen(const DesktopAdvert& advert);

    std::shared_ptr<DesktopAdvert> advert_;
    eng::RefPtr<eng::Node> advertScreen_;
    eng::Label* countdown_ = nullptr;  // inside advertScreen_
};
