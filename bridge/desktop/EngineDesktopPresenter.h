#pragma once
// EngineDesktopPresenter: the desktop's popups, toasts, panels and advert
// stand-in, drawn in the running scene with plain colour layers and labels
// above everything else. A popup or panel closes with a tap; the switch
// panel flips with a tap on its switch and closes with its Done button; a
// toast goes by itself; the advert screen counts down (also while the director is
// paused, through a frame listener), follows the game into a new scene, and
// offers a close button. Owned by DesktopJavaSide.

#include <memory>

#include "bridge/desktop/DesktopPresenter.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
}  // namespace eng

class EngineDesktopPresenter : public DesktopPresenter {
public:
    static constexpr int kOverlayZ = 2000000000;  // over the promotion view's 100000000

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
