// What a node draws into: the renderer implements this for the screen and for
// render targets. Coordinates: `toTarget` maps node space (origin bottom-left
// of the node's content, y up, design units) to target pixels (origin
// bottom-left, 1 pixel per design unit).
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

class Texture;

struct TextureQuad {
    const Texture* texture = nullptr;
    // Part of the picture to draw, in picture pixels, origin top-left.
    Rect source;
    // Where it lands in node space (y up).
    Rect dest;
    uint8_t opacity = 255;
    Color3B tint;
    BlendFunc blend = BlendFunc::normal();
    bool flipX = false;
};

class DrawSink {
public:
    virtual ~DrawSink() = default;
    virtual void drawQuad(const TextureQuad& quad, const AffineTransform& toTarget) = 0;
};

}  // namespace engine
