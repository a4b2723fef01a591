/*
 * Forwards the game's music and effects volume calls to the engine's static AudioEngine, which
 * holds the values; nothing is cached or clamped here.
 */
#include "game/core/GameAudio.h"

#include "engine/audio/AudioEngine.h"

void setMusicVolume(float volume) { engine::AudioEngine::setBackgroundMusicVolume(volume); }
void setEffectsVolume(float volume) { engine::AudioEngine::setEffectsVolume(volume); }
float musicVolume() { return engine::AudioEngine::getBackgroundMusicVolume(); }
float effectsVolume() { return engine::AudioEngine::getEffectsVolume(); }
void shutDownGameAudio() { engine::AudioEngine::end(); }
