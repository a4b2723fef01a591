// The game's sound: one piece of background music and any number of sound
// effects, each effect known by an id. The facade keeps the rules that hold
// on every device; the noise itself comes from an AudioBackend (silent by
// default, SDL2_mixer on the desktop, a recording one in tests).
//
// Rules:
// - Files are looked up through FileUtils; a missing file plays nothing and
//   is recorded there as a missing asset. A file that is there is read once,
//   when its name is first looked up: empty, unreadable or not an MP3, OGG
//   or WAV file (by its first bytes), it is recorded as an unreadable or
//   damaged asset and plays nothing either. playEffect then returns 0.
// - Effect ids start at 1 and are never reused within a process; 0 is none.
// - Volumes are clamped to 0..1 and apply to what is playing and to what
//   starts later. They survive a change of backend.
// - Safe to call from any thread (the host's natives change volumes).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioCall {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    MusicVolume,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    EffectsVolume,
    End,
};
const char* audioCallName(AudioCall call);

// One call as the facade saw it, with the volumes in force after it.
struct AudioRecord {
    AudioCall kind = AudioCall::PlayEffect;
    std::string file;    // packaged name; empty for calls without a file
    bool found = false;  // the file exists and holds a sound
    bool loop = false;
    unsigned id = 0;
    float pitch = 1, pan = 0, gain = 1;
    float musicVolume = 1, effectsVolume = 1;
};

class AudioEngine {
public:
    static void playBackgroundMusic(const std::string& file, bool loop = false);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    // Started, not paused, not stopped, and (when not looping) not ended.
    static bool isBackgroundMusicPlaying();

    // Lets the backend decode a found effect ahead of its first play; a
    // missing file is recorded as playEffect records it.
    static void preloadEffect(const std::string& file);
    static unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                               float gain = 1.0f);
    static void stopEffect(unsigned id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void setEffectsVolume(float volume);
    static float getEffectsVolume();

    // Stops everything, releases the device and goes back to the silent
    // backend with full volumes. Ids keep counting.
    static void end();

    // Takes over `backend` (silent when null); the previous one is shut
    // down. The volumes in force are applied to the new one.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // Sees every call (the headless trace); called outside the lock.
    static void setObserver(std::function<void(const AudioRecord&)> observer);
};

}  // namespace engine
