// The game's master volumes. The engine's audio module is not part of the
// build yet, so the volumes are kept here, where the switches, natives and
// tests read them; once the audio engine exists these functions hand the
// volumes to it.
#include "game/core/GameAudio.h"

namespace {
float g_music = 1;
float g_effects = 1;
}  // namespace

void setMusicVolume(float volume) { g_music = volume; }
void setEffectsVolume(float volume) { g_effects = volume; }
float musicVolume() { return g_music; }
float effectsVolume() { return g_effects; }
void shutDownGameAudio() {}
