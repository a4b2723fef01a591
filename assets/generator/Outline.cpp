/*
 * Turns pieces given in unit-square fractions into pixel shapes once, in the constructor, then
 * answers signed distance queries against them. The constructor also records the pixel range the
 * added pieces can touch, so a caller can limit its loop to that range. Each query walks the
 * placed pieces in their given order and folds their distances into one, so the order of the
 * pieces changes the result.
 */
#include "assets/generator/Outline.h"

namespace assets {
namespace {

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// An ellipse's distance, close to exact near the edge (where the soft rim
// is drawn) and of the right sign everywhere.
float ellipseDistance(float px, float py, float rx, float ry) {
    // Radii of at least half a pixel keep the divisions below finite.
    rx = std::max(rx, 0.5f), ry = std::max(ry, 0.5f);
    const float k0 = length(px / rx, py / ry);
    const float k1 = length(px / (rx * rx), py / (ry * ry));
    // Only the centre gives zero here, and the formula would divide by it. Elsewhere, a circle of
    // radius 10 seen from 12 away gives 1.2 * 0.2 / 0.12 = 2.
    if (k1 == 0) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}

float boxDistance(float px, float py, float hx, float hy, float r) {
    // A radius above a half side would make the inner box negative in size.
    r = std::min({r, hx, hy});
    const float qx = std::abs(px) - (hx - r), qy = std::abs(py) - (hy - r);
    // The first term measures outside the inner box, the second inside it. With half sides 10 and
    // 5, r 2 and the point (13, 0), that is 5 + 0 - 2 = 3.
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // A segment of zero length keeps t at 0 and becomes a disc around its first end.
    const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return length(px - ax - t * dx, py - ay - t * dy) - r;
}

float triangleDistance(float px, float py, const float* v) {
    // Nearest edge, and inside when the point is on the same side of all three.
    float best = 1e30f;
    // Both signs are counted because the corners may run either way round.
    int positive = 0, negative = 0;
    for (int i = 0; i < 3; ++i) {
        const float ax = v[2 * i], ay = v[2 * i + 1];
        // The modulo closes the loop: the third edge ends at the first corner.
        const float bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
        best = std::min(best, segmentDistance(px, py, ax, ay, bx, by, 0));
        const float cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        (cross >= 0 ? positive : negative) += 1;
    }
    const bool inside = positive == 3 || negative == 3;
    return inside ? -best : best;
}

}  // namespace

Outline::Outline(const std::vector<Piece>& pieces, Place place, int w, int h) {
    const float iw = std::max(1.0f, place.w), ih = std::max(1.0f, place.h);
    // Radii scale by the shorter side, so corners stay round in an oblong place: 0.1 in 200 x 100
    // is 10 pixels.
    const float s = std::min(iw, ih);
    auto X = [&](float u) { return place.x + u * iw; };
    auto Y = [&](float v) { return place.y + v * ih; };
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    auto cover = [&](float x0, float y0, float x1, float y1) {
        minX = std::min(minX, x0), minY = std::min(minY, y0);
        maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
    };
    for (const Piece& p : pieces) {
        Placed q{p.kind, X(p.a), Y(p.b), X(p.c), Y(p.d), X(p.e), Y(p.f), p.r * s, p.cut};
        switch (p.kind) {
            case Piece::Kind::Ellipse:
                q.c = p.c * iw, q.d = p.d * ih;  // radii, not places
                // Cuts never widen the bounds, since they can only remove.
                if (!p.cut) cover(q.a - q.c, q.b - q.d, q.a + q.c, q.b + q.d);
                break;
            case Piece::Kind::Box:
                if (!p.cut) cover(std::min(q.a, q.c), std::min(q.b, q.d), std::max(q.a, q.c), std::max(q.b, q.d));
                break;
            case Piece::Kind::Segment:
                if (!p.cut)
                    cover(std::min(q.a, q.c) - q.r, std::min(q.b, q.d) - q.r, std::max(q.a, q.c) + q.r,
                          std::max(q.b, q.d) + q.r);
                break;
            case Piece::Kind::Triangle:
                if (!p.cut)
                    cover(std::min({q.a, q.c, q.e}), std::min({q.b, q.d, q.f}), std::max({q.a, q.c, q.e}),
                          std::max({q.b, q.d, q.f}));
                break;
        }
        placed_.push_back(q);
    }
    if (minX > maxX) return;  // nothing added: covers no pixel
    // The soft rim reaches a pixel beyond the edge.
    x0_ = std::max(0, int(std::floor(minX - 2))), y0_ = std::max(0, int(std::floor(minY - 2)));
    // The bounds are inclusive, hence w - 1 and h - 1. An outline wholly off the picture ends with
    // its last column or row before its first, an empty range.
    x1_ = std::min(w - 1, int(std::ceil(maxX + 2))), y1_ = std::min(h - 1, int(std::ceil(maxY + 2)));
}

float Outline::distance(float x, float y) const {
    float d = 1e30f;
    for (const Placed& p : placed_) {
        float e = 0;
        switch (p.kind) {
            case Piece::Kind::Ellipse: e = ellipseDistance(x - p.a, y - p.b, p.c, p.d); break;
            case Piece::Kind::Box: {
                const float cx = (p.a + p.c) / 2, cy = (p.b + p.d) / 2;
                e = boxDistance(x - cx, y - cy, std::abs(p.c - p.a) / 2, std::abs(p.d - p.b) / 2, p.r);
                break;
            }
            case Piece::Kind::Segment: e = segmentDistance(x, y, p.a, p.b, p.c, p.d, p.r); break;
            case Piece::Kind::Triangle: {
                const float v[6] = {p.a, p.b, p.c, p.d, p.e, p.f};
                e = triangleDistance(x, y, v);
                break;
            }
        }
        // A cut keeps only what lies outside it: d = -5 and e = -2 give 2, now outside. Pieces
        // added later can fill the hole again.
        d = p.cut ? std::max(d, -e) : std::min(d, e);
    }
    return d;
}

}  // namespace assets
