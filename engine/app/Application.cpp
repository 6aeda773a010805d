#include "engine/app/Application.h"

#include <cassert>

namespace eng {

namespace {
Application* gInstance = nullptr;
GLContextAttrs gContextAttrs;
}  // namespace

Application::Application() {
    assert(gInstance == nullptr && "only one Application may exist");
    gInstance = this;
}

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    gContextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return gContextAttrs;
}

}  // namespace eng
