#pragma once
// UPPopup: what the three consent popups share. A popup is a node at the
// centre of the visible area holding one content node (title, body, the
// popup's own parts and its two buttons) over a rounded panel that grows
// to fit the buttons. It appears by scaling up from nothing and disappears
// by shrinking to nothing and removing itself. Pressing either button runs
// that button's callable and then disappears, so a popup answers once.
// The popups know nothing of the consent flow; the flow (UserPrivacy)
// creates them, adds them to its host node and owns nothing of them.
//
// Content-node coordinates: x = 0 is the popup's centre, the title's top
// is at y = 0 and everything below it has negative y.

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
}  // namespace eng

class UPPopup : public eng::Node {
public:
    using Action = std::function<void()>;

    static constexpr const char* kBoldFont = "UserPrivacy/NotoSans-Bold.ttf";
    static constexpr const char* kRegularFont = "UserPrivacy/NotoSans-Regular.ttf";
    // The agreement and notice popups' body: two sentences, one a line,
    // joined by the Unicode line separator U+2028.
    static constexpr const char* kNoticeText =
        "In accordance with GDPR, this notice will tell you about our privacy policy."
        "\u2028"
        "In order to receive better rewards and personalized contents, please read below.";
    static constexpr eng::Color4B kTitleColour{76, 191, 86, 255};
    static constexpr eng::Color4B kBodyColour{98, 98, 98, 255};
    static constexpr eng::Color4B kTextColour{112, 112, 112, 255};
    static constexpr float kTitleSize = 72.0f;
    static constexpr float kLineWidth = 820.0f;
    static constexpr float kButtonX = 180.0f;  // the buttons sit at -180 and +180
    static constexpr float kScaleSeconds = 0.5f;

    // Appears after `delay` seconds: from scale 0 to 1 with a slight overshoot.
    void onPopup(float delay);
    // Disables both buttons, shrinks to nothing, then leaves its parent.
    void offPopup();

    eng::Node* getContent() const { return content_; }
    eng::Label* getTitle() const { return title_; }
    eng::Label* getBody() const { return body_; }
    eng::MenuItemImage* getLeftButton() const { return left_; }
    eng::MenuItemImage* getRightButton() const { return right_; }
    // A button was pressed: the popup is on its way out.
    bool isAnswered() const { return answered_; }

protected:
    UPPopup() = default;

    // Places the popup and builds its title and body (bold, left-aligned).
    bool initPopup(const std::string& title, const std::string& body, float bodySize);
    // The y of a part placed `gap` below the bottom of `above` (anchored at its top).
    static float below(const eng::Node* above, float gap);
    // The two buttons, each one picture for both looks, in one menu at
    // (0, 0); then the panel behind everything, sized to reach them.
    void addButtons(const std::string& leftPicture, const std::string& rightPicture, float y,
                    Action onLeft, Action onRight);
    // A button's handler: the first press runs `action` and disappears;
    // later presses do nothing.
    void answer(const Action& action);

private:
    void buildPanel();

    eng::Node* content_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* body_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::MenuItemImage* left_ = nullptr;
    eng::MenuItemImage* right_ = nullptr;
    bool answered_ = false;
};
