// The application object the engine drives: the launch routine, and the
// routines for leaving and returning to the foreground. Main thread only.
//
// One instance per process, owned by the native entry (installApplication):
// creating a new one destroys the previous. Destroying it shuts the audio
// down.
#pragma once

#include <memory>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Lays the game out for the window the Director's view reports, writes
    // the first-run and sound preferences and runs the first scene. Returns
    // true once that scene is set to run.
    bool launch();
    // Stops the frame loop and silences music and effects.
    void enterBackground();
    // Restarts the frame loop; brings the volumes back only while music is on.
    void enterForeground();

    // What the engine's front ends call.
    bool applicationDidFinishLaunching() override { return launch(); }
    void applicationDidEnterBackground() override { enterBackground(); }
    void applicationWillEnterForeground() override { enterForeground(); }

    // The overlay panel's switches: 0 turns off, anything else on; the
    // switch is stored and its volume applied at once.
    static void setMusicStatus(float value);
    static void setSoundStatus(float value);

private:
    void applyScreenLayout();
    void writeFirstRunPreferences();
    int sceneStartListener_ = 0;
};

// The native entry: logs its start line, creates the application object
// (replacing any earlier one) and returns it. The front end then calls
// launch().
GameApplication* installApplication();
// The installed application object, or null.
GameApplication* currentApplication();
// Destroys the installed application object (tests; process exit).
void destroyApplication();
