/*
 * Draws into a render texture laid over the content layer: copy() and drawOver() put nodes in, and
 * the erase calls take coverage out with a brush sprite. create() must succeed first; until then,
 * and after reset(), the drawing calls return without effect. Each copy or erase runs between
 * begin and end on the target, with an UnsqueezeGuard alive around the whole pass.
 */
#include "game/frame/EraseCanvas.h"

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "game/frame/UnsqueezeGuard.h"

namespace frame {
namespace {

// A stroke across the largest possible target needs far fewer; this only
// bounds a stroke between absurd points.
constexpr double kMaxStampsPerStroke = 100000;

}  // namespace

bool EraseCanvas::create(engine::Node* contentLayer, int z, const std::string& name) {
    // Let go first, so a failed create() leaves the canvas absent rather than still drawing into
    // the previous target.
    reset();
    if (!contentLayer) return false;
    const engine::Size layerSize = contentLayer->getContentSize();
    // The engine logs a size it cannot make.
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(layerSize.width), static_cast<int>(layerSize.height));
    if (!target) return false;
    target->setName(name);
    target->setPosition({layerSize.width / 2, layerSize.height / 2});
    contentLayer->addChild(target, z);
    target_ = target;
    contentLayer_ = contentLayer;
    return true;
}

void EraseCanvas::reset() {
    target_ = nullptr;
    contentLayer_ = nullptr;
}

void EraseCanvas::copy(const std::vector<engine::Node*>& nodes) { draw(nodes, true); }

void EraseCanvas::drawOver(const std::vector<engine::Node*>& nodes) { draw(nodes, false); }

void EraseCanvas::draw(const std::vector<engine::Node*>& nodes, bool clearFirst) {
    if (!target_) return;
    UnsqueezeGuard unsqueezed;
    // Only copies need this: they draw nodes that sit in the content layer, while a stamp has no
    // parent to shift it.
    ContentLayerAtOrigin atOrigin(contentLayer_);
    if (clearFirst)
        target_->beginWithClear(0, 0, 0, 0);
    else
        target_->begin();
    for (engine::Node* node : nodes) target_->visit(node);
    target_->end();
}

// One sprite serves every stamp of a call: it is moved, drawn and released,
// never added to the scene.
engine::Sprite* EraseCanvas::makeStamp(const Brush& brush) const {
    engine::Sprite* stamp = engine::Sprite::create(brush.picture);
    if (!stamp) return nullptr;
    stamp->setScale(brush.scale);
    stamp->setBlendFunc(engine::BlendFunc::erase());
    return stamp;
}

void EraseCanvas::eraseStroke(engine::Vec2 from, engine::Vec2 to, const Brush& brush) {
    if (!target_) return;
    const float d = from.distance(to);
    const float spacing = brush.spacing > 0 ? brush.spacing : 1;
    // Past this check d is at least one spacing and so above zero, which keeps the division by d
    // in the loop valid; NaN and infinite distances stop here too.
    if (!std::isfinite(d) || d < spacing) return;
    // Capped as a double before the cast, since a huge count would not fit an int. A stroke from
    // (0, 0) to (10, 0) with spacing 4 gives floor(2.5) = 2 stamps, at x = 0 and x = 4.
    const int stamps = static_cast<int>(std::fmin(std::floor(double(d) / spacing), kMaxStampsPerStroke));
    engine::Sprite* stamp = makeStamp(brush);
    if (!stamp) return;
    UnsqueezeGuard unsqueezed;
    target_->begin();
    for (int i = 0; i < stamps; ++i) {
        stamp->setPosition(from + (to - from) * (float(i) * spacing / d));
        target_->visit(stamp);
    }
    target_->end();
}

void EraseCanvas::eraseStamp(engine::Vec2 at, const Brush& brush) {
    if (!target_) return;
    engine::Sprite* stamp = makeStamp(brush);
    if (!stamp) return;
    UnsqueezeGuard unsqueezed;
    target_->begin();
    stamp->setPosition(at);
    target_->visit(stamp);
    target_->end();
}

void EraseCanvas::clear() {
    if (target_) target_->clear(0, 0, 0, 0);
}

}  // namespace frame
