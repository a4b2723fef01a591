#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() {
    // A new application object replaces the earlier one as the current
    // instance; its owner decides when the earlier one is destroyed.
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

Size Application::getWindowSize() const { return Director::getInstance()->getView()->getFrameSize(); }

bool launchApplication() {
    if (!current) {
        log("app", "no application object to launch");
        return false;
    }
    return current->applicationDidFinishLaunching();
}

void sendApplicationToBackground() {
    if (current) current->applicationDidEnterBackground();
}

void bringApplicationToForeground() {
    if (current) current->applicationWillEnterForeground();
}

}  // namespace engine
