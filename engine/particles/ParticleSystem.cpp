/*
 * Runs a particle effect: each update emits what is due, then ages and moves the particles and
 * drops the dead ones, and draw turns the rest into textured quads. Loading ends in resetSystem,
 * which starts emission only for a loaded description that allows at least one particle. The
 * per-frame update is scheduled only while the system is active or has particles, and every change
 * of that goes through keepUpdating. A particle keeps its own position apart from the emitter's
 * reference point at birth, so draw can decide whether it follows the emitter.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/DrawSink.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// One generator serves every system. Its fixed first seed makes runs repeat until seedRandom is
// called.
std::minstd_rand& particleRandom() {
    static std::minstd_rand rng(12345);
    return rng;
}

// Uniform in [-1, 1].
float spread() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(particleRandom()); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

ColorF varied(const ColorF& base, const ColorF& var) {
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()), clamp01(base.b + var.b * spread()),
            clamp01(base.a + var.a * spread())};
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void ParticleSystem::seedRandom(uint32_t seed) { particleRandom().seed(seed); }

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = createAutoreleased<ParticleSystem>();
    // The result is ignored on purpose: after a failed load the node is still returned, with
    // loaded_ false, and resetSystem will not activate it.
    if (p) p->initWithFile(file);
    return p;
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
    auto* p = createAutoreleased<ParticleSystem>();
    if (p) p->initWithDescription(description);
    return p;
}

bool ParticleSystem::initWithFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) return false;  // logged and recorded as a missing asset
    const auto bytes = files->readFile(path);
    if (!bytes) {
        files->reportAssetProblem(file, AssetProblem::Unreadable);
        return false;
    }
    const auto description =
        parseParticleDescription(reinterpret_cast<const char*>(bytes->data()), bytes->size(), file);
    if (!description) {
        files->reportAssetProblem(file, AssetProblem::Damaged);
        return false;
    }
    return initWithDescription(*description);
}

bool ParticleSystem::initWithDescription(const ParticleDescription& description) {
    description_ = description;
    particles_.clear();
    // Room for the full count up front, so emitting up to the limit does not reallocate.
    particles_.reserve(size_t(std::max(0, description_.maxParticles)));
    if (TextureProvider* provider = getTextureProvider()) texture_ = provider->textureForName(description_.texture);
    // Must be set before resetSystem, which reads it to decide whether to emit.
    loaded_ = true;
    resetSystem();
    return true;
}

void ParticleSystem::keepUpdating(bool on) {
    // Keeps schedule and unschedule calls paired, so callers can simply state what they want as
    // often as they like.
    if (on == updating_) return;
    updating_ = on;
    if (on) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A cleanup while off the stage dropped the update; ask again.
    updating_ = false;
    keepUpdating(active_ || !particles_.empty());
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = description_.duration >= 0 ? description_.duration : elapsed_;
    // Drops time saved towards the next particle, so a later start does not begin with it.
    emitCounter_ = 0;
    // Live particles still need updates to fade out; update() unschedules itself once the last one
    // is gone.
    keepUpdating(!particles_.empty());
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = loaded_ && description_.maxParticles > 0;
    keepUpdating(active_);
}

// Gives the emitter's place in the space where its particles should stay still: the world for
// Free, the parent for Relative. Grouped needs none, as draw ignores the origin for it.
Vec2 ParticleSystem::referencePoint() const {
    switch (description_.positionType) {
        case ParticlePositionType::Free: return convertToWorldSpace({0, 0});
        case ParticlePositionType::Relative: return getPosition();
        case ParticlePositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::emitOne() {
    const ParticleDescription& d = description_;
    Particle p;
    p.origin = referencePoint();
    p.pos = {d.positionVarianceX * spread(), d.positionVarianceY * spread()};
    p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * spread());
    const float angle = (d.angle + d.angleVariance * spread()) * kDegToRad;
    // A variance larger than the speed can make this negative, which sends the particle the
    // opposite way.
    const float speed = d.speed + d.speedVariance * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.color = varied(d.startColor, d.startColorVariance);
    const ColorF end = varied(d.endColor, d.endColorVariance);
    // The floor keeps the rates below from dividing by zero. A particle with no lifetime is
    // dropped later in the same update.
    const float life = std::max(p.timeToLive, 1e-6f);
    // Rates are per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
    // A negative endSize takes this particle's own varied start size, so its size stays constant.
    const float endSize = d.endSize < 0 ? p.size : std::max(0.0f, d.endSize + d.endSizeVariance * spread());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = d.startSpin + d.startSpinVariance * spread();
    p.deltaRotation = (d.endSpin + d.endSpinVariance * spread() - p.rotation) / life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0)) return;
    const ParticleDescription& d = description_;
    if (active_) {
        if (d.emissionRate > 0) {
            // At 10 a second the interval is 0.1, so a step of 0.25 emits two particles and
            // carries 0.05 over to the next update.
            const float interval = 1.0f / d.emissionRate;
            emitCounter_ += dt;
            while (int(particles_.size()) < d.maxParticles && emitCounter_ > interval) {
                emitOne();
                emitCounter_ -= interval;
            }
            // A full system does not bank emissions for later.
            if (emitCounter_ > interval) emitCounter_ = std::fmod(emitCounter_, interval);
        }
        elapsed_ += dt;
        // Tested after emitting, so a duration of 0 still gives one update's worth of particles. A
        // negative duration never ends here.
        if (d.duration >= 0 && elapsed_ >= d.duration) active_ = false;
    }
    // Survivors are moved down over the dead ones in one pass, keeping their order. With the
    // second of three dead, the third moves to index 1 and the size becomes 2. The write index
    // never passes the particle being read.
    size_t live = 0;
    for (Particle& p : particles_) {
        // Particles emitted just above are aged by the full step too, so one that lives no longer
        // than dt is never drawn.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        // Velocity changes first, so the move below already includes this step's gravity.
        p.velocity += Vec2(d.gravityX, d.gravityY) * dt;
        p.pos += p.velocity * dt;
        p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                   clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        particles_[live++] = p;
    }
    particles_.resize(live);
    if (!active_ && particles_.empty()) keepUpdating(false);
}

void ParticleSystem::draw(DrawSink& sink, const AffineTransform& toTarget) {
    if (!texture_ || !texture_->hasPixels() || particles_.empty()) return;
    const Vec2 here = referencePoint();
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    TextureQuad q;
    q.texture = texture_.get();
    q.source = Rect(0, 0, w, h);
    q.blend = description_.additive ? BlendFunc::additive() : BlendFunc::normal();
    const float nodeOpacity = getOpacity() / 255.0f;
    const Color3B nodeColor = getColor();
    // Free and relative particles were placed against where the emitter was
    // then; shifting by the difference keeps them still as the emitter moves.
    // The shift is in the reference space, taken into node space by the
    // inverse of the node's own scale.
    const float sx = getScaleX() != 0 ? getScaleX() : 1, sy = getScaleY() != 0 ? getScaleY() : 1;
    for (const Particle& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        Vec2 at = p.pos;
        if (description_.positionType != ParticlePositionType::Grouped) {
            // If the emitter went from x 100 to 130 at scale 2, the shift is (100 - 130) / 2 =
            // -15, which the node's scale turns back into -30.
            at += Vec2((p.origin.x - here.x) / sx, (p.origin.y - here.y) / sy);
        }
        // The particle size is the length of the picture's longer side: a 64 by 32 texture at size
        // 16 is scaled by 0.25 and drawn 16 by 8.
        const float scale = p.size / std::max(w, h);
        // Centred on the origin, so that scaling and spinning happen about the middle of the
        // picture.
        q.dest = Rect(-w * 0.5f, -h * 0.5f, w, h);
        // The particle's alpha is kept within 0..1 by emitOne and update, so it can only lower the
        // node's opacity: 0.5 on a fully opaque node gives 128.
        q.opacity = uint8_t(std::lround(p.color.a * nodeOpacity * 255));
        q.tint = {uint8_t(std::lround(p.color.r * nodeColor.r)), uint8_t(std::lround(p.color.g * nodeColor.g)),
                  uint8_t(std::lround(p.color.b * nodeColor.b))};
        // The order matters: the quad is scaled and turned about its centre before it is moved,
        // otherwise the spin would swing it around the emitter.
        const AffineTransform local = AffineTransform::scale(scale, scale)
                                          .concat(AffineTransform::rotation(p.rotation))
                                          .concat(AffineTransform::translation(at.x, at.y));
        sink.drawQuad(q, local.concat(toTarget));
    }
}

}  // namespace engine
