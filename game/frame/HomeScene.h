// Where the overlay panel's home button leads. The navigation screens point
// this at the loading screen; until they do, home goes to the game's first
// scene (createFirstScene), so the button always leaves the activity.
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
