#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";

int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(kTag, "no audio device (%s); playing silently", SDL_GetError());
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn(kTag, "audio device did not open (%s); playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // formats that fail here are reported per file
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->open_ = true;
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() { shutdown(); }

void SdlAudioBackend::playMusic(const SoundFile& file, bool loop) {
    stopMusic();
    if (!file.found()) return;  // FileUtils has reported it
    // By content, not by name: the game names every sound ".mp3" whatever
    // its bytes are, and the mixer picks a decoder from the extension when
    // given a file name. The music streams from this handle; the mixer
    // closes it with the music, or at once when nothing can decode it.
    music_ = Mix_LoadMUS_RW(SDL_RWFromFile(file.path.c_str(), "rb"), 1);
    if (!music_) {
        if (undecodableMusic_.insert(file.path).second)
            warn(kTag, "cannot decode music %s: %s", file.name.c_str(), Mix_GetError());
        return;
    }
    musicLoops_ = loop;
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPaused_ = false;
}

void SdlAudioBackend::pauseMusic() {
    if (!music_) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlAudioBackend::resumeMusic() {
    if (!music_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudioBackend::musicEnded() { return music_ && !musicLoops_ && !musicPaused_ && !Mix_PlayingMusic(); }

Mix_Chunk* SdlAudioBackend::chunkFor(const SoundFile& file) {
    if (auto it = chunks_.find(file.path); it != chunks_.end()) return it->second;
    if (undecodable_.count(file.path)) return nullptr;
    // The chunk loader recognises WAV, OGG, MP3 and the rest by their bytes.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.path.c_str(), "rb"), 1);
    if (!chunk) {
        undecodable_.insert(file.path);
        warn(kTag, "cannot decode sound %s: %s", file.name.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(file.path, chunk);
    return chunk;
}

double SdlAudioBackend::musicSeconds() const { return music_ ? Mix_MusicDuration(music_) : -1; }

double SdlAudioBackend::effectSeconds(const SoundFile& file) {
    Mix_Chunk* chunk = open_ ? chunkFor(file) : nullptr;
    if (!chunk) return -1;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return bytesPerFrame > 0 && rate > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / rate : -1;
}

void SdlAudioBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixVolume(channelGains_[channel] * effectsVolume_));
}

void SdlAudioBackend::playEffect(unsigned id, const SoundFile& file, bool loop, float /*pitch*/, float pan,
                                 float gain) {
    if (!open_ || !file.found()) return;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one is dropped
    channelIds_[channel] = id;
    channelGains_[channel] = gain;
    applyChannelVolume(channel);
    // Full volume on the near side, the far side fading out as pan grows.
    const auto side = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Mix_SetPanning(channel, side(1.0f - pan), side(1.0f + pan));
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (!open_ || id == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelIds_[ch] == id && Mix_Playing(ch)) return ch;
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) applyChannelVolume(ch);
}

void SdlAudioBackend::shutdown() {
    if (!open_) return;
    stopMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace engine
