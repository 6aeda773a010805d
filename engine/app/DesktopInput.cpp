#include "engine/app/DesktopInput.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace eng {

namespace {

// Touch id of the mouse finger.
constexpr int kMouseTouchId = 0;

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

DesktopInput::DesktopInput(Size designSize, Handlers handlers)
    : designSize_(designSize), handlers_(std::move(handlers)) {}

void DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (handlers_.quit) handlers_.quit();
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            comeToForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            handleMotion(event.motion);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        default:
            break;  // finger events included: the mouse stream already carries them
    }
}

void DesktopInput::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            goToBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            goToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            comeToForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!minimised_) comeToForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (handlers_.resized) handlers_.resized(event.data1, event.data2);
            break;
        default:
            break;
    }
}

void DesktopInput::goToBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // A finger that was down when the window went away will not come up.
    if (fingerDown_) {
        fingerDown_ = false;
        dispatcher().dispatchTouchCancelled(kMouseTouchId, Vec2());
    }
    if (handlers_.enterBackground) handlers_.enterBackground();
}

void DesktopInput::comeToForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (handlers_.enterForeground) handlers_.enterForeground();
}

void DesktopInput::handleButton(const SDL_MouseButtonEvent& event, bool down) {
    if (event.button != SDL_BUTTON_LEFT) return;
    Vec2 point;
    const bool inside = toDesign(event.x, event.y, &point);
    if (down) {
        if (fingerDown_ || !inside) return;  // a letterbox bar
        fingerDown_ = true;
        dispatcher().dispatchTouchBegan(kMouseTouchId, point);
    } else if (fingerDown_) {
        fingerDown_ = false;
        dispatcher().dispatchTouchEnded(kMouseTouchId, point);
    }
}

void DesktopInput::handleMotion(const SDL_MouseMotionEvent& event) {
    if (!fingerDown_) return;
    Vec2 point;
    toDesign(event.x, event.y, &point);
    dispatcher().dispatchTouchMoved(kMouseTouchId, point);
}

void DesktopInput::handleKey(const SDL_KeyboardEvent& event, bool down) {
    if (event.repeat) return;  // a held key is one press
    KeyCode key{};
    if (!keyCodeFor(event.keysym.sym, key)) return;
    if (down) {
        dispatcher().dispatchKeyPressed(key);
    } else {
        dispatcher().dispatchKeyReleased(key);
    }
}

bool DesktopInput::toDesign(int x, int y, Vec2* designPoint) const {
    // +0.5: the centre of the logical pixel the mouse is on.
    *designPoint = Vec2(float(x) + 0.5f, designSize_.height - (float(y) + 0.5f));
    return x >= 0 && y >= 0 && float(x) < designSize_.width && float(y) < designSize_.height;
}

bool DesktopInput::keyCodeFor(SDL_Keycode sdlKey, KeyCode& key) {
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (sdlKey - SDLK_0));
        return true;
    }
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
        return true;
    }
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            key = KeyCode::BACK;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = KeyCode::ENTER;
            return true;
        case SDLK_SPACE:
            key = KeyCode::SPACE;
            return true;
        case SDLK_TAB:
            key = KeyCode::TAB;
            return true;
        case SDLK_LEFT:
            key = KeyCode::LEFT_ARROW;
            return true;
        case SDLK_RIGHT:
            key = KeyCode::RIGHT_ARROW;
            return true;
        case SDLK_UP:
            key = KeyCode::UP_ARROW;
            return true;
        case SDLK_DOWN:
            key = KeyCode::DOWN_ARROW;
            return true;
        case SDLK_MENU:
            key = KeyCode::MENU;
            return true;
        case SDLK_PAUSE:
            key = KeyCode::PAUSE;
            return true;
        default:
            return false;
    }
}

}  // namespace eng
