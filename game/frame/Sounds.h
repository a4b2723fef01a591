// Sound effects as the scenes play them: not looped, pitch 1, pan 0,
// gain 1. Effects are silenced only through the effects volume (the sound
// switch), never by skipping the call.
#pragma once

#include <string>

namespace frame {

// Returns the effect's id (0 = nothing playing).
unsigned playSound(const std::string& file);
unsigned playLoopedSound(const std::string& file);
void stopSound(unsigned id);
void stopAllSounds();

}  // namespace frame
