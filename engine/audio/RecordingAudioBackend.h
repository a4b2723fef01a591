// A backend for tests: plays nothing and keeps every call with its
// arguments and the volumes in force, plus the effects that would still be
// sounding (started with a file that exists and not stopped since; the
// recording cannot know when a single play would have ended).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    // Creates one, hands it to AudioEngine and returns it; it lives until
    // the next setBackend() or AudioEngine::end().
    static RecordingAudioBackend& install();

    void playMusic(const SoundFile& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void attach(float musicVolume, float effectsVolume) override;

    std::vector<AudioRecord> records() const;
    void clear();  // forgets the records, keeps what is playing
    // Names of the effects played, in order (missing files included).
    std::vector<std::string> effectsPlayed() const;
    // Effects started with a found file and not stopped since.
    std::vector<AudioRecord> activeEffects() const;
    bool effectsPaused() const;
    // The music playing or paused, "" when none.
    std::string currentMusic() const;
    bool musicPaused() const;
    float musicVolume() const;
    float effectsVolume() const;

private:
    void add(AudioRecord r);

    mutable std::mutex mutex_;
    std::vector<AudioRecord> records_;
    std::vector<AudioRecord> active_;
    std::string music_;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace engine
