// Scoped helpers for drawing into render targets.
//
// A banner advert squeezes the running scene vertically ("AdScale", below
// 1 while a banner shows). A picture kept or saved from the scene must not
// carry that squeeze, so every drawing into a target runs inside an
// UnsqueezeGuard. The guard puts back exactly the vertical scale the scene
// had, not the stored "AdScale": a squeeze still animating towards its
// value carries on from where it was.
//
// ContentLayerAtOrigin stands the content layer at (0, 0) with a chosen
// horizontal scale (1 for copies; the photo shoot squeezes to 0.7) and puts
// back its position and scale on leaving.
//
// Both act on the spot and hold the node only for their own lifetime; use
// them as locals around the drawing.
#pragma once

#include "engine/Engine.h"

namespace frame {

class UnsqueezeGuard {
public:
    // Sets the running scene's vertical scale to 1; with no running scene
    // it does nothing.
    UnsqueezeGuard();
    // Puts back the vertical scale the scene had when the guard was made.
    ~UnsqueezeGuard();

    UnsqueezeGuard(const UnsqueezeGuard&) = delete;
    UnsqueezeGuard& operator=(const UnsqueezeGuard&) = delete;

private:
    engine::RefPtr<engine::Scene> scene_;
    float previousScaleY_ = 1;
};

class ContentLayerAtOrigin {
public:
    // `layer` (the activity's content layer) moves to (0, 0) with scale
    // (scaleX, 1); null does nothing.
    explicit ContentLayerAtOrigin(engine::Node* layer, float scaleX = 1);
    // Its position and both scales are what they were before.
    ~ContentLayerAtOrigin();

    ContentLayerAtOrigin(const ContentLayerAtOrigin&) = delete;
    ContentLayerAtOrigin& operator=(const ContentLayerAtOrigin&) = delete;

private:
    engine::RefPtr<engine::Node> layer_;
    engine::Vec2 previousPosition_;
    float previousScaleX_ = 1;
    float previousScaleY_ = 1;
};

}  // namespace frame
