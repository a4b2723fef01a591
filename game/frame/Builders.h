// Small builders every activity repeats: a named sprite in the content
// layer, a particle riding on a tool, a cross-fade to a new picture, a copy
// that flies from a panel to its spot, and the hint sprites (tap hand,
// pulsing indicator).
//
// Positions are in the parent's space (the content layer unless another
// parent is given). Every node made here belongs to the scene graph; the
// temporary copies remove themselves when their animation ends.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/Engine.h"

namespace engine {
class ParticleSystem;
}

class ActivityLayer;

namespace frame {

// The naming convention of numbered nodes: stem + k ("toolThumb3").
std::string nodeName(const std::string& stem, int k);

// A sprite of `picture` at `position`, local z `z`, named `name`, added to
// `parent`, or to the activity's content layer when `parent` is null.
engine::Sprite* addSprite(const ActivityLayer& activity, const std::string& picture, engine::Vec2 position, int z,
                          const std::string& name, engine::Node* parent = nullptr);

// A running particle system from `file` carried by `tool` at `position` in
// the tool's own space, local z `z`, at the common particle scale; it moves
// (and parks) with the tool.
engine::ParticleSystem* carryParticle(engine::Node* tool, const std::string& file, engine::Vec2 position, int z = 0);

// A garment or item changes picture by a cross-fade: a copy with the new
// picture is added beside the old sprite (same parent, position, anchor and
// z unless given) at opacity 0; the old sprite waits `oldDelay` and fades
// to 0 in `oldFade`; the copy fades to 255 in `newFade`; then the old sprite
// stops its actions and, with `oldTakesPicture`, takes the new picture at
// opacity 255; `done` runs and the copy removes itself. Seconds throughout.
struct CrossFade {
    float oldDelay = 0.2f;
    float oldFade = 0.2f;
    float newFade = 0.3f;
    bool oldTakesPicture = true;
    int z = std::numeric_limits<int>::min();                            // min: the old sprite's z
    engine::Vec2 position{std::numeric_limits<float>::quiet_NaN(), 0};  // NaN x: the old sprite's position
};
// Returns the copy (alive until the fade ends).
engine::Sprite* crossFade(engine::Sprite* old, const std::string& picture, const CrossFade& how = {},
                          std::function<void()> done = {});

// A node glides to `to` in `seconds` (scaling to `endScale` meanwhile, NaN =
// keep its scale); then `arrived` runs, and with `removeAfter` the node
// removes itself. Used for the magic-star particle and the flying copies.
void flyTo(engine::Node* node, engine::Vec2 to, float seconds, std::function<void()> arrived,
           float endScale = std::numeric_limits<float>::quiet_NaN(), bool removeAfter = false);

// A copy of an item flies from a panel thumb to its spot: a new sprite of
// `picture` in `parent` at `from` with `startScale` and local z `z`, gliding
// to `to` in `seconds` while scaling to `endScale`; on arrival `arrived`
// runs and the copy removes itself.
struct FlyCopy {
    float seconds = 0.5f;
    float startScale = 1;
    float endScale = 1;
    int z = 15;
};
engine::Sprite* flyCopy(engine::Node* parent, const std::string& picture, engine::Vec2 from, engine::Vec2 to,
                        const FlyCopy& how, std::function<void()> arrived);

// The tapping hand that says "tap here": hidden, forever alternating
// "head_click1.png" and "head_click2.png", 0.5 s each.
engine::Sprite* addTapHint(const ActivityLayer& activity, engine::Vec2 position, int z,
                           const std::string& name = "tapHint");

// A pulsing ring over a target: hidden, forever scaling to `low` and `high`,
// `seconds` each way.
engine::Sprite* addIndicator(const ActivityLayer& activity, const std::string& picture, engine::Vec2 position, int z,
                             const std::string& name, float low = 0.6f, float high = 0.7f, float seconds = 0.5f);

}  // namespace frame
