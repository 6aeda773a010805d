#pragma once
// GameApplication: the game's application object. main() creates it on its
// stack and hands it to the AppRunner, which calls it when the drawing
// target is ready and when the game goes to the background or comes back
// (on the desktop: minimising the window). On the desktop it is also told
// when the window loses the focus: a run then opens its pause screen, as the
// back key would, and elsewhere the sound waits until the focus returns. That
// wait is its only state.

#include "engine/app/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidLoseFocus() override;
    void applicationDidGainFocus() override;
    // Shown as the device's toast (on the desktop, over the game).
    void applicationNotice(const std::string& text) override;
    std::string getViewName() const override { return "Cryptal"; }
    std::string getWindowIconFile() const override { return "icons/cryptal_128.png"; }

private:
    // The sound side of going away and coming back, through the engine's two
    // players directly; nothing happens before the sound manager exists.
    static void pauseAllSound();
    static void resumeAllSound();

    bool soundHeldForFocus_ = false;
};
