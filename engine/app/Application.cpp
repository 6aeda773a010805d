/*
 * Holds the current Application and two process-wide settings, reachable without passing the
 * object around.
 */
#include "engine/app/Application.h"

#include <cassert>

namespace eng {

namespace {
Application* gInstance = nullptr;
GLContextAttrs gContextAttrs;
bool gHasKeyboard = false;
}  // namespace

Application::Application() {
    assert(gInstance == nullptr && "only one Application may exist");
    gInstance = this;
}

Application::~Application() {
    // With asserts compiled out, a second instance replaces the first, whose destructor must not
    // clear it.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

bool Application::hasKeyboard() {
    return gHasKeyboard;
}

void Application::setHasKeyboard(bool hasKeyboard) {
    gHasKeyboard = hasKeyboard;
}

// Call by initGLContextAttrs() at the latest; AppRunner reads the values right after it.
void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    gContextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return gContextAttrs;
}

}  // namespace eng
