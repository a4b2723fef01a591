/*
 * Implements the row-vector affine maths: building a clockwise rotation, chaining, inverting and
 * bounding a mapped rectangle.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
    // Negated because a positive angle would turn counter-clockwise with y up; 90 degrees sends
    // (1, 0) to (0, -1).
    const double rad = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // degenerate (scale 0): maps everything to the origin
    const float inv = 1.0f / det;
    // The last two terms undo the translation through the inverted matrix: scale 2 with tx 6
    // inverts to scale 0.5 with tx -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are mapped since rotation can make any one the extreme; a 2 by 1 rectangle
    // at the origin turned 90 degrees gives {0, -2, 1, 2}.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
