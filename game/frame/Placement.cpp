/*
 * Turns design coordinates into node positions and scales, using the layout globals and, for
 * particles alone, the window's frame size. The factors and ratios rest on layoutSize(), which
 * supplies a non-zero size to divide by. Nothing is cached: each call reads the globals afresh,
 * and positions already handed out do not follow later changes.
 */
#include "game/frame/Placement.h"

#include "engine/scene/Director.h"
#include "game/core/SharedState.h"

namespace frame {

namespace {

// screenSize, or the design size while the launch routine has not run.
engine::Size layoutSize() {
    // Both sides must be positive, since the visible ratios divide by them.
    if (screenSize.width > 0 && screenSize.height > 0) return screenSize;
    return kDesignSize;
}

bool layoutIsPortrait() {
    const engine::Size s = layoutSize();
    // A square layout counts as landscape.
    return s.width < s.height;
}

}  // namespace

// The design sides swap in landscape: a 1136 x 640 layout gives 1136 / 1136 = 1, not 1136 / 640.
float layerFactorX() { return layoutSize().width / (layoutIsPortrait() ? kDesignSize.width : kDesignSize.height); }

float layerFactorY() { return layoutSize().height / (layoutIsPortrait() ? kDesignSize.height : kDesignSize.width); }

float layerScale() { return (layerFactorX() + layerFactorY()) / 2; }

engine::Vec2 layerPoint(float x, float y) { return {layerFactorX() * x, layerFactorY() * y}; }

// Cancels the content layer's own offset. With an offset of 20 and layer scale 1, fromLeft(50) is
// 30, which lands at 50 in the root.
float fromLeft(float x) { return x - GameLayerPositionX; }
float fromRight(float x) { return x + GameLayerPositionX; }
float fromBottom(float y) { return y - GameLayerPositionY; }
float fromTop(float y) { return y + GameLayerPositionY; }
float insideBothEdges(float width) { return width - 2 * GameLayerPositionX; }
engine::Vec2 contentLayerOrigin() { return {GameLayerPositionX, GameLayerPositionY}; }

float visibleRatioX() {
    // An unset view size falls back to the layout's, making the ratio 1.
    const float visible = ViewResolutionSize.width > 0 ? ViewResolutionSize.width : layoutSize().width;
    return visible / layoutSize().width;
}

float visibleRatioY() {
    const float visible = ViewResolutionSize.height > 0 ? ViewResolutionSize.height : layoutSize().height;
    return visible / layoutSize().height;
}

engine::Vec2 visiblePoint(float x, float y) { return {x * visibleRatioX(), y * visibleRatioY()}; }

float commonParticleScale() {
    // Reference sizes of the particle artwork: 768 along a portrait
    // window's short side, 1024 along its long side.
    const engine::Size window = engine::Director::getInstance()->getView()->getFrameSize();
    const bool portraitLayout = layoutIsPortrait();
    const bool portraitWindow = window.width < window.height;
    const bool landscapeWindow = window.width > window.height;
    // Portrait layout and window give 640 / 768 = 0.833 across and 1136 / 1024 = 1.109 along, mean
    // 0.971. Landscape for both swaps the terms and keeps the mean; a square window uses 1024
    // twice.
    const float across =
        (portraitLayout ? kDesignSize.width : kDesignSize.height) / (portraitWindow ? 768.0f : 1024.0f);
    const float along =
        (portraitLayout ? kDesignSize.height : kDesignSize.width) / (landscapeWindow ? 768.0f : 1024.0f);
    return (across + along) * 0.5f;
}

}  // namespace frame
