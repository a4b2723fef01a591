// Where the overlay panel's home button leads: the loading screen, unless a
// test stands another scene in.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

using SceneFactory = std::function<engine::Scene*()>;

// An empty factory restores the default.
void setHomeSceneFactory(SceneFactory factory);
// A new scene to replace the activity with; null only if creating it failed.
engine::Scene* createHomeScene();
