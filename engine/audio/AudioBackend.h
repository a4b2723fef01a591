// What a sound device has to do for the AudioEngine facade. The facade owns
// the rules (ids, volume ranges, lookup of files); a backend only makes the
// noise, or records it. Backends are called with the facade's lock held, from
// whatever thread called the facade, one call at a time.
#pragma once

#include <string>

namespace engine {

// A sound asked for by its packaged name; `path` is where FileUtils found it,
// empty when it is missing or does not hold a sound (then nothing may be
// heard).
struct SoundFile {
    std::string name;
    std::string path;
    bool found() const { return !path.empty(); }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const SoundFile& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1
    // True once music that does not loop has played to its end.
    virtual bool musicEnded() { return false; }

    // The effect will be played soon: a device that decodes ahead may start.
    virtual void preloadEffect(const SoundFile& file) {}
    // `id` is 0 when the file is missing. pitch 0.5..2, pan -1..1, gain 0..1.
    virtual void playEffect(unsigned id, const SoundFile& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Applies to the effects playing now and to those started later.
    virtual void setEffectsVolume(float volume) = 0;  // 0..1

    // Called once when the facade takes the backend over, with the volumes
    // in force.
    virtual void attach(float musicVolume, float effectsVolume) {
        setMusicVolume(musicVolume);
        setEffectsVolume(effectsVolume);
    }
    // The device is released; no call follows.
    virtual void shutdown() {}
};

// Plays nothing: the default, and the fallback when no device opens.
class SilentAudioBackend final : public AudioBackend {
public:
    void playMusic(const SoundFile&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned, const SoundFile&, bool, float, float, float) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
};

}  // namespace engine
