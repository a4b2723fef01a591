/*
 * Passes each call straight to the audio engine with fixed settings; the two play functions differ
 * only in the loop flag.
 */
#include "game/frame/Sounds.h"

#include "engine/audio/AudioEngine.h"

namespace frame {

unsigned playSound(const std::string& file) { return engine::AudioEngine::playEffect(file, false, 1.0f, 0.0f, 1.0f); }

unsigned playLoopedSound(const std::string& file) {
    return engine::AudioEngine::playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

void stopSound(unsigned id) { engine::AudioEngine::stopEffect(id); }

void stopAllSounds() { engine::AudioEngine::stopAllEffects(); }

}  // namespace frame
