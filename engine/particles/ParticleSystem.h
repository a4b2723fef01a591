// A particle effect node, described by a property-list file (see
// ParticleDescription.h). It emits while active, moves its particles every
// frame and is drawn by the renderer like any node; it can be a child of a
// sprite and run actions.
//
// Position types: Free particles stay where they were emitted in the world
// when the emitter moves; Relative ones stay put in the emitter's parent;
// Grouped ones move with the emitter.
//
// A stopped system with no live particles is not updated at all.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A missing or invalid file (logged by the loader) gives a system that
    // never emits, so callers need no special case.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithDescription(const ParticleDescription& description);
    bool init() override { return true; }
    bool initWithFile(const std::string& file);
    bool initWithDescription(const ParticleDescription& description);

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Removes every particle and starts emitting again where the system stands.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    bool isLoaded() const { return loaded_; }

    void setPositionType(ParticlePositionType t) { description_.positionType = t; }
    ParticlePositionType getPositionType() const { return description_.positionType; }
    void setDuration(float seconds) { description_.duration = seconds; }
    float getDuration() const { return description_.duration; }
    void setEmissionRate(float perSecond) { description_.emissionRate = perSecond; }
    const ParticleDescription& getDescription() const { return description_; }
    void setBlendAdditive(bool additive) { description_.additive = additive; }
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }

    void update(float dt) override;
    void draw(DrawSink& sink, const AffineTransform& toTarget) override;
    void onEnter() override;

    // Seeds the generator behind the variances (the game's shared random
    // stream is left alone, so effects never change game outcomes).
    static void seedRandom(uint32_t seed);

private:
    struct Particle {
        Vec2 pos;     // emitter space, relative to the emitter's origin
        Vec2 origin;  // emitter reference point when it was emitted
        Vec2 velocity;
        ColorF color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    void emitOne();
    Vec2 referencePoint() const;
    void keepUpdating(bool on);

    ParticleDescription description_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool loaded_ = false;
    bool updating_ = false;
};

}  // namespace engine
