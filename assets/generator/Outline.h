// The outlines placeholder pictures are drawn from: a few primitives
// (ellipse, rounded box, thick segment, triangle) placed in the picture's
// unit square (x right, y down, 0..1 across the picture), added to or cut
// from one another. An outline measures the signed distance in pixels
// from a pixel centre to its edge (negative inside), which gives every
// picture the same soft antialiased rim whatever its size.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

struct Piece {
    enum class Kind { Ellipse, Box, Segment, Triangle };
    Kind kind;
    // Ellipse: centre (a, b), radii (c, d). Box: corners (a, b)-(c, d),
    // corner radius r. Segment: ends (a, b)-(c, d), half thickness r.
    // Triangle: corners (a, b), (c, d), (e, f). Radii r are fractions of
    // the shorter side of the square's place; everything else of its own
    // side.
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, r = 0;
    bool cut = false;  // removes its inside from the pieces before it
};

inline Piece ellipse(float cx, float cy, float rx, float ry) { return {Piece::Kind::Ellipse, cx, cy, rx, ry}; }
inline Piece box(float x0, float y0, float x1, float y1, float radius = 0) {
    return {Piece::Kind::Box, x0, y0, x1, y1, 0, 0, radius};
}
inline Piece segment(float x0, float y0, float x1, float y1, float halfThickness) {
    return {Piece::Kind::Segment, x0, y0, x1, y1, 0, 0, halfThickness};
}
inline Piece triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
    return {Piece::Kind::Triangle, x0, y0, x1, y1, x2, y2};
}
inline Piece cut(Piece p) {
    p.cut = true;
    return p;
}

// Where the unit square lands on a picture, in pixels.
struct Place {
    float x, y, w, h;
};

// Pieces placed on a picture of w x h pixels.
class Outline {
public:
    Outline(const std::vector<Piece>& pieces, Place place, int w, int h);

    // Signed distance in pixels from the point (pixel units, y down) to
    // the edge: below 0 inside.
    float distance(float x, float y) const;
    // The pixel rows and columns the outline may cover (inclusive).
    int left() const { return x0_; }
    int top() const { return y0_; }
    int right() const { return x1_; }
    int bottom() const { return y1_; }

private:
    struct Placed {
        Piece::Kind kind;
        float a, b, c, d, e, f, r;
        bool cut;
    };
    std::vector<Placed> placed_;
    int x0_ = 0, y0_ = 0, x1_ = -1, y1_ = -1;
};

// How much of a pixel lies inside, from its signed distance: a ramp of
// kSoftEdge pixels across the edge.
constexpr float kSoftEdge = 1.6f;  // pixels
inline float coverageAt(float distance) { return std::clamp(0.5f - distance / kSoftEdge, 0.0f, 1.0f); }

}  // namespace assets
