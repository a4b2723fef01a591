/*
 * Maps window pixels to design units and back, flipping y on the way. Both setters end in
 * recompute, so scale_ and visible_ always match the latest sizes and policy.
 */
#include "engine/platform/view/View.h"

namespace engine {

void View::setFrameSize(float w, float h) {
    frame_ = {w, h};
    recompute();
}

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    design_ = {w, h};
    policy_ = policy;
    recompute();
}

void View::recompute() {
    // A window that reports no size yet is treated as the design size, so
    // nothing divides by zero.
    const Size frame = (frame_.width > 0 && frame_.height > 0) ? frame_ : design_;
    if (design_.width <= 0 || design_.height <= 0) {
        scale_ = 1;
        visible_ = frame;
        return;
    }
    // The chosen axis sets the scale and the other one follows: a 1280 by 2000 frame with a 640 by
    // 1136 design gives scale 2 and a visible area of 640 by 1000.
    if (policy_ == ResolutionPolicy::FixedWidth) {
        scale_ = frame.width / design_.width;
        visible_ = {design_.width, frame.height / scale_};
    } else {
        scale_ = frame.height / design_.height;
        visible_ = {frame.width / scale_, design_.height};
    }
}

Vec2 View::windowToEngine(Vec2 pixel) const {
    const float frameH = frame_.height > 0 ? frame_.height : visible_.height * scale_;
    return {pixel.x / scale_, (frameH - pixel.y) / scale_};
}

Vec2 View::engineToWindow(Vec2 point) const {
    const float frameH = frame_.height > 0 ? frame_.height : visible_.height * scale_;
    return {point.x * scale_, frameH - point.y * scale_};
}

}  // namespace engine
