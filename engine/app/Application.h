#pragma once
// Application: the lifecycle the platform loop drives. The game derives one
// object from it (created by main() and living until main() returns); the
// AppRunner asks it for its context attributes before opening the window,
// calls applicationDidFinishLaunching() once the window (or the headless
// surface) exists, and reports going to the background and coming back
// (and, on the desktop, the window losing and regaining the focus).

#include <string>

#include "engine/app/AppOptions.h"

namespace eng {

// Bits per channel of the drawing context, and of its depth and stencil buffers.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application object, or null before it exists.
    static Application* getInstance();

    // Called before the window is created; call setGLContextAttrs() here.
    virtual void initGLContextAttrs() {}
    // Called once the drawing target exists; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The desktop window stays up but another one is in front (and back).
    virtual void applicationDidLoseFocus() {}
    virtual void applicationDidGainFocus() {}
    // A word for the player about the window itself (a fullscreen nothing
    // carried out), to show where the player looks; the runner has written
    // it to standard error too.
    virtual void applicationNotice(const std::string& text) { (void)text; }

    // The window title.
    virtual std::string getViewName() const { return "Cryptal"; }
    // The window's icon, a picture of the asset tree; empty for none.
    virtual std::string getWindowIconFile() const { return {}; }

    // True where the player has a keyboard and may plug in game controllers
    // (the desktop's AppRunner says so); screens may then name their keys.
    static bool hasKeyboard();
    static void setHasKeyboard(bool hasKeyboard);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The command line of this run (set by the AppRunner before launching).
    const AppOptions& getOptions() const { return options_; }
    void setOptions(const AppOptions& options) { options_ = options; }

private:
    AppOptions options_;
};

}  // namespace eng
