// Small pieces the four navigation screens share: the content layer, the
// bottom strip, the touch and key listener wiring, particle bursts and
// scene replacement.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace engine {
class ParticleSystem;
}

namespace screens {

// A content layer at (GameLayerPositionX, GameLayerPositionY) scaled by
// the layer scale, added to `screen` at `z`.
engine::Layer* addContentLayer(engine::Node* screen, int z);
// The black strip hanging below the bottom edge, covering the gap a banner
// squeeze opens: anchor (0.5, 1) at visible-proportional (x, 0), z 10.
engine::Sprite* addBottomStrip(engine::Node* screen, float x);

// A sprite from `file` at `position`, added to `parent` at `z`.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z = 0);

// Registers a single-touch listener with scene-graph priority on `layer`
// (began always claims the touch) and enables the event dispatcher.
struct TouchHandlers {
    std::function<void(engine::Touch*)> began;
    std::function<void(engine::Touch*)> moved;
    std::function<void(engine::Touch*)> ended;
};
void listenToTouches(engine::Node* layer, TouchHandlers handlers);
void listenToKeys(engine::Node* layer, std::function<void(engine::KeyCode)> released);
// The device's back key (Escape and Backspace on the desktop).
bool isBackKey(engine::KeyCode key);

// A particle burst from a description file, stopped until restarted.
engine::ParticleSystem* addParticles(engine::Node* parent, const std::string& file, engine::Vec2 position, int z,
                                     float scale);
// Starts the burst again where it stands (nothing for null).
void restartParticles(engine::ParticleSystem* particles);

// Opens a web or store address in the system's browser or store.
void openAddress(const std::string& address);

// Replaces the running scene, without transition, with the one `create`
// builds; a scene that cannot be built is logged and the current one stays.
void replaceSceneWith(engine::Scene* (*create)(), const char* what);

}  // namespace screens
