// The two master volumes of the game, background music and sound effects,
// as the engine's audio keeps them. The sound switches, the host's sound
// natives, adverts and the background/foreground routines all act through
// these. Main thread only.
#pragma once

void setMusicVolume(float volume);
void setEffectsVolume(float volume);
inline void setGameVolumes(float music, float effects) {
    setMusicVolume(music);
    setEffectsVolume(effects);
}
// The volumes in force (0..1).
float musicVolume();
float effectsVolume();
// Stops all sound and releases the audio device (the application's end).
void shutDownGameAudio();
