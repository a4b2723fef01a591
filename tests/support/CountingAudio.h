// An audio back end that only counts: the effects that reach it and, where
// a counter is given, when it is let go.
#pragma once

#include "engine/audio/AudioBackend.h"

struct CountingAudio final : engine::AudioBackend {
    int* effects;
    int* shutdowns;
    explicit CountingAudio(int* e, int* s = nullptr) : effects(e), shutdowns(s) {}
    void playMusic(const engine::SoundFile&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned, const engine::SoundFile&, bool, float, float, float) override { ++*effects; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    void shutdown() override {
        if (shutdowns) ++*shutdowns;
    }
};
