// The window as the engine sees it: the frame size in pixels, the design
// resolution and the fit policy that maps one onto the other.
//
// Fixed width: the design width spans the window's width and the visible
// height follows the window's aspect ratio (tall phones see more height).
// Fixed height: the design height spans the window's height. Engine space is
// the visible area in design units, origin bottom-left.
#pragma once

#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, FixedHeight };

class View {
public:
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The visible area in design units.
    Size getVisibleSize() const { return visible_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Window pixels per design unit.
    float getScale() const { return scale_; }

    // Window pixel (origin top-left, y down) to engine space and back.
    Vec2 windowToEngine(Vec2 pixel) const;
    Vec2 engineToWindow(Vec2 point) const;

private:
    void recompute();
    Size frame_{640, 1136};
    Size design_{640, 1136};
    Size visible_{640, 1136};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float scale_ = 1;
};

}  // namespace engine
