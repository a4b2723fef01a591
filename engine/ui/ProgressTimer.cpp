/*
 * Shows part of a sprite's texture as a progress bar, cropping the picture rather than squeezing
 * it. The percentage, midpoint and change rate give a window in unit coordinates, which draw()
 * scales once to texture pixels and once to the content size. The sprite is not drawn itself but
 * supplies texture, tint, opacity, blending and horizontal flip. The two actions only move the
 * percentage over time.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/DrawSink.h"

namespace engine {
namespace {

// The window [lo, hi] of one axis in unit coordinates.
void axisWindow(float mid, float rate, float fraction, float& lo, float& hi) {
    // Rate 0 keeps the axis at full length and rate 1 makes it follow the fraction. With mid 0,
    // rate 1 and fraction 0.25 the window is -0.125 to 0.125, which the shift below turns into 0
    // to 0.25: a bar growing from its left edge.
    const float extent = rate * fraction + (1 - rate);
    lo = mid - extent * 0.5f;
    hi = mid + extent * 0.5f;
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    lo = std::clamp(lo, 0.0f, 1.0f);
    hi = std::clamp(hi, 0.0f, 1.0f);
}

Vec2 clampUnit(Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = createAutoreleased<ProgressTimer>();
    if (p) p->initWithSprite(sprite);
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

// The size is taken once, so a later change of the sprite's size needs another call. A null sprite
// gives an empty size and draws nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = clampUnit(m); }
void ProgressTimer::setBarChangeRate(Vec2 r) { rate_ = clampUnit(r); }
// A percentage that is not a number shows nothing rather than a bar of
// undefined size.
void ProgressTimer::setPercentage(float p) { percentage_ = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::visibleFraction() const {
    const float f = percentage_ / 100.0f;
    float x0, x1, y0, y1;
    axisWindow(midpoint_.x, rate_.x, f, x0, x1);
    axisWindow(midpoint_.y, rate_.y, f, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(DrawSink& sink, const AffineTransform& toTarget) {
    Texture* tex = sprite_ ? sprite_->getTexture() : nullptr;
    if (!tex || !tex->hasPixels()) return;
    const Rect f = visibleFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const float w = float(tex->getPixelsWide()), h = float(tex->getPixelsHigh());
    const Size size = getContentSize();
    TextureQuad q;
    q.texture = tex;
    // Picture rows run down, unit coordinates up.
    q.source = Rect(f.getMinX() * w, (1 - f.getMaxY()) * h, f.size.width * w, f.size.height * h);
    // Source and destination use the same fractions, so the scale stays constant. With the lowest
    // quarter visible, a texture 100 pixels high is read from row 75 for 25 rows.
    q.dest = Rect(f.getMinX() * size.width, f.getMinY() * size.height, f.size.width * size.width,
                  f.size.height * size.height);
    // Multiplied at a wider type before dividing, so 255 is neutral and 128 with 128 gives 64.
    q.opacity = uint8_t(unsigned(getOpacity()) * sprite_->getOpacity() / 255);
    const Color3B a = getColor(), b = sprite_->getColor();
    q.tint = {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255)};
    q.blend = sprite_->getBlendFunc();
    q.flipX = sprite_->isFlippedX();
    sink.drawQuad(q, toTarget);
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    setDuration(duration);
    to_ = percent;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read at start rather than at creation, so the bar continues from what it shows then.
    from_ = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    auto* timer = dynamic_cast<ProgressTimer*>(target_);
    if (!timer) return;
    // The end value is assigned directly, so that rounding in the interpolation cannot leave the
    // bar just short of it.
    timer->setPercentage(t >= 1.0f ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    ProgressTo::init(duration, to);
    start_ = from;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which sets from_ to the current percentage. start_ is kept apart
    // so that a restart begins at the same value.
    from_ = start_;
}

}  // namespace engine
