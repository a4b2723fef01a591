// The scenes a lower layer opens without naming their classes. The layers
// of game/ link one way (core, frame, activities, screens; see
// game/CMakeLists.txt), so the launch's first scene and the home button's
// scene, both screens, reach core and the frame as factories: a front end
// puts gameSceneRoutes() (game/screens/GameScenes.h) into its Services
// value, and ServicesInstall sets them here for as long as it lives.
//
// The test seams of these routes live here too, so that the installer can
// put them back without reaching up: the home scene factory and the
// level-scene overrides the level map reads.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

using SceneFactory = std::function<engine::Scene*()>;

struct SceneRoutes {
    SceneFactory first;  // the scene the game starts with (the splash screen)
    SceneFactory home;   // where the overlay panel's home button leads (the loading screen)
};

// Empty routes (the default) open no scene.
void setSceneRoutes(SceneRoutes routes);

// The scene the game starts with; null when no route is set or it failed.
engine::Scene* createFirstScene();

// Where the overlay panel's home button leads, unless a test stands another
// scene in; an empty factory restores the route.
void setHomeSceneFactory(SceneFactory factory);
// A new scene to replace the activity with; null only if creating it failed.
engine::Scene* createHomeScene();

// Stands another scene in for a level's activity (tests); null, or
// clearLevelSceneOverrides(), goes back to the activity.
void overrideLevelScene(int level, engine::Scene* (*createScene)());
// Takes a level's activity out (tests of a build that lacks it): its station
// only logs the class name, until clearLevelSceneOverrides().
void withdrawLevelScene(int level);
void clearLevelSceneOverrides();

struct LevelSceneOverride {
    bool set = false;                           // false: the registry's activity
    engine::Scene* (*createScene)() = nullptr;  // null while set: the level is withdrawn
};
// The override of `level` (1 to 12); an unset one for any other number.
LevelSceneOverride levelSceneOverride(int level);
