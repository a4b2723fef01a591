// Sound through SDL2_mixer, for the desktop. Music streams from its file;
// effects are decoded once and kept, one mixer channel per playing effect.
// Every file is decoded by what its bytes are (WAV, OGG, MP3, ...), never
// by its name.
// SDL2_mixer cannot change pitch, so effects play at their own pitch.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // The SDL backend when an audio device opens, otherwise the silent one
    // (with one log line saying why).
    static std::unique_ptr<AudioBackend> create();
    ~SdlAudioBackend() override;

    void playMusic(const SoundFile& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool musicEnded() override;

    void playEffect(unsigned id, const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    // The mixer channel sounding effect `id`, or -1 (for tests).
    int channelOf(unsigned id) const;
    // Length of the music loaded now, in seconds; -1 without music (tests).
    double musicSeconds() const;
    // Length of `path` decoded as an effect, in seconds; -1 when it cannot
    // be decoded (tests).
    double effectSeconds(const SoundFile& file);

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const SoundFile& file);
    void applyChannelVolume(int channel);

    static constexpr int kChannels = 32;
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    float effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;  // by full path
    std::set<std::string> undecodable_;         // sounds logged once each
    std::set<std::string> undecodableMusic_;    // music files logged once each
    // What each channel last started; a finished channel keeps its entry
    // until reused, which is harmless since stopping it does nothing.
    std::vector<unsigned> channelIds_ = std::vector<unsigned>(kChannels, 0);
    std::vector<float> channelGains_ = std::vector<float>(kChannels, 1.0f);
};

}  // namespace engine
