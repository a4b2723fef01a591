/*
 * Holds drawQuad and opaqueCover to exact or nearly exact pixels on small surfaces in memory. The
 * tests build pictures with Pixels, place them with quadAt, draw, and compare the result with
 * hand-worked numbers or with a second drawing made another way. Drawing twice only proves
 * something if both surfaces start with the same bytes, hence the seeded noise and the copies. The
 * kernel and path switches are global, so a test that changes them sets them back before it goes
 * on.
 */
#include "engine/render/Compositor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/PixelKernels.h"
#include "tests/engine/render/KernelTargets.h"

using namespace engine;

namespace {

// Four bytes a pixel, in the order r, g, b, a, with no gap between rows, so a row is width * 4
// bytes long. Colours are stored as given, so a caller with a see-through colour has to pass it
// premultiplied.
struct Pixels {
    int width, height;
    std::vector<uint8_t> bytes;
    Pixels(int w, int h, Color4B fill = {}) : width(w), height(h), bytes(size_t(w) * h * 4) {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = fill.r;
            bytes[i + 1] = fill.g;
            bytes[i + 2] = fill.b;
            bytes[i + 3] = fill.a;
        }
    }
    // Both views point into bytes, so the Pixels object has to outlive any view or quad made from
    // it.
    SurfaceView surface() { return {bytes.data(), width, height, width * 4}; }
    // The opaque flag is the caller's word; the alpha bytes are not looked at here.
    SourceView source(bool opaque = false) const { return {bytes.data(), width, height, width * 4, opaque}; }
    // There is no bounds check: an x past the right edge reads from the next row.
    Color4B at(int x, int y) const {
        const uint8_t* p = bytes.data() + (size_t(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Color4B c) {
        uint8_t* p = bytes.data() + (size_t(y) * width + x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

// Random premultiplied content.
Pixels noise(int w, int h, uint32_t seed) {
    Pixels p(w, h);
    // The same seed gives the same picture, which lets a test make two equal surfaces from two
    // calls.
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // About a quarter of the pixels are forced to full alpha, so that runs of noise mix
            // opaque and see-through pixels.
            const uint8_t a = uint8_t(rng() % 4 == 0 ? 255 : rng() % 256);
            // The remainder by a + 1 keeps each colour at or below its alpha, as premultiplied
            // pixels need; with alpha 0 the colour is 0 too.
            p.set(x, y, {uint8_t(rng() % (a + 1)), uint8_t(rng() % (a + 1)), uint8_t(rng() % (a + 1)), a});
        }
    return p;
}

// A soft round brush: alpha falls from 255 at the centre to 0 at radius r.
Pixels brush(int size) {
    Pixels p(size, size);
    const float c = size / 2.0f, r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, hence the halves. For size 32, pixel (16, 16) has d * d
            // = 0.5 / 256 and an alpha of 254.5, rounded to 255, while corner (0, 0) has d = 1.37
            // and gets 0.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / r;
            const uint8_t a = d >= 1 ? 0 : uint8_t(std::lround(255 * (1 - d * d)));
            p.set(x, y, {a, a, a, a});
        }
    return p;
}

// Far larger than the surfaces used here, so that only the surface's own bounds cut the quad.
const PixelRect kEverywhere{-100000, -100000, 100000, 100000};

// Sets only the source and the place; opacity, tint and blend keep the defaults of QuadDraw until
// a test changes them.
QuadDraw quadAt(const Pixels& src, float x, float y, bool opaque = false) {
    QuadDraw q;
    q.source = src.source(opaque);
    q.toSurface = AffineTransform::translation(x, y);
    return q;
}

// Runs the body with the scalar kernels and each vector target, with
// pixman taking the cases it wins, so every path is held to the same numbers.
template <typename Body>
void onEveryPath(Body body) {
    // The name passed to the body is borrowed from the target string, so it may be used during the
    // call but not kept.
    onEveryKernelTarget([&](const std::string& target) { body(target.c_str()); });
}

}  // namespace

// Red (255, 0, 0) times the tint (150, 250, 200) is (150, 0, 0). The picture is opaque, so the
// background must not matter, not even a clear one.
TEST(Compositor, TintIsATrueMultiplyOverAnyBackground) {
    const Pixels red(16, 4, {255, 0, 0, 255});
    for (Color4B bg :
         {Color4B{0, 0, 0, 255}, Color4B{255, 255, 255, 255}, Color4B{30, 200, 90, 255}, Color4B{0, 0, 0, 0}}) {
        onEveryPath([&](const char* path) {
            for (bool rotated : {false, true}) {
                Pixels fb(24, 24, bg);
                QuadDraw q = quadAt(red, 4, 10, true);
                q.tint = {150, 250, 200};
                // A quarter turn keeps whole texels but goes through the filtered path.
                if (rotated) q.toSurface = {0, 1, -1, 0, 14, 2};
                drawQuad(fb.surface(), kEverywhere, q);
                // Unturned, the quad covers x 4 to 19 and y 10 to 13. Turned, (x, y) goes to (14 -
                // y, 2 + x), so it covers x 10 to 13 and y 2 to 17. Both probes lie well inside.
                const Color4B inside = rotated ? fb.at(12, 8) : fb.at(10, 12);
                EXPECT_EQ(inside, (Color4B{150, 0, 0, 255})) << path << " rotated " << rotated;
            }
        });
    }
}

TEST(Compositor, OpacityAndTintCompositeToPremultipliedValues) {
    // Straight (200, 100, 40, 128) stored premultiplied.
    const Pixels pic(8, 8, premultiply({200, 100, 40, 128}));
    struct Case {
        uint8_t opacity;
        Color3B tint;
        Color4B expected;  // over opaque (40, 80, 120)
    };
    // Source modulated: colour * tint/255 * opacity/255, alpha * opacity/255;
    // then d = s + d * (255 - sa) / 255, each step rounded.
    const Case cases[] = {
        {255, {255, 255, 255}, {100 + 20, 50 + 40, 20 + 60, 255}},
        {128, {255, 255, 255}, {50 + 30, 25 + 60, 10 + 90, 255}},
        {255, {0, 255, 128}, {0 + 20, 50 + 40, 10 + 60, 255}},
        {0, {255, 255, 255}, {40, 80, 120, 255}},
    };
    onEveryPath([&](const char* path) {
        // The picture is stored as (100, 50, 20, 128). At opacity 128 it becomes (50, 25, 10, 64),
        // and the background keeps 191/255 of its (40, 80, 120), which is (30, 60, 90). The sums
        // in the table are these two parts.
        for (const Case& c : cases) {
            Pixels fb(16, 16, {40, 80, 120, 255});
            QuadDraw q = quadAt(pic, 2, 3);
            q.opacity = c.opacity;
            q.tint = c.tint;
            drawQuad(fb.surface(), kEverywhere, q);
            const Color4B got = fb.at(5, 5);
            EXPECT_NEAR(got.r, c.expected.r, 1) << path << " opacity " << int(c.opacity);
            EXPECT_NEAR(got.g, c.expected.g, 1) << path << " opacity " << int(c.opacity);
            EXPECT_NEAR(got.b, c.expected.b, 1) << path << " opacity " << int(c.opacity);
            // Alpha gets no tolerance: anything drawn over an opaque background has to stay at
            // exactly 255, or rounding would slowly make the frame see-through.
            EXPECT_EQ(got.a, c.expected.a) << path;
            EXPECT_EQ(fb.at(0, 0), (Color4B{40, 80, 120, 255})) << "outside the sprite";
        }
    });
}

TEST(Compositor, EraseStampRemovesCoverageInTheBrushShape) {
    const Pixels b = brush(32);
    onEveryPath([&](const char* path) {
        Pixels fb(64, 64, {60, 120, 180, 255});
        QuadDraw q = quadAt(b, 10, 20);
        // Erasing scales all four channels of the target by (255 - brush alpha) / 255 and adds
        // nothing of the brush's own colour.
        q.blend = BlendFunc::erase();
        drawQuad(fb.surface(), kEverywhere, q);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The 32 pixel brush placed at (10, 20) covers x 10 to 41 and y 20 to 51;
                // elsewhere the expected brush alpha is 0 and the target must stay as it was.
                const bool inBrush = x >= 10 && x < 42 && y >= 20 && y < 52;
                const unsigned brushA = inBrush ? b.at(x - 10, y - 20).a : 0;
                const Color4B got = fb.at(x, y);
                ASSERT_NEAR(got.a, 255 - brushA, 1) << path << " at " << x << "," << y;
                ASSERT_NEAR(got.g, 120 * (255 - brushA) / 255.0, 1) << path;
            }
        // This is brush pixel (16, 16), whose alpha is 255, so nothing may remain, with no
        // tolerance for rounding.
        EXPECT_EQ(fb.at(26, 36).a, 0) << "the brush centre is fully erased";
    });
}

TEST(Compositor, AdditiveSaturates) {
    const Pixels glow(4, 4, {200, 100, 10, 200});
    onEveryPath([&](const char* path) {
        Pixels fb(8, 8, {100, 100, 100, 100});
        QuadDraw q = quadAt(glow, 0, 0);
        q.blend = BlendFunc::additive();
        drawQuad(fb.surface(), kEverywhere, q);
        // Red and alpha both add up to 300 and stop at 255 instead of wrapping to 44; green gives
        // 200 and blue 110.
        EXPECT_EQ(fb.at(1, 1), (Color4B{255, 200, 110, 255})) << path;
    });
}

TEST(Compositor, TouchesNothingOutsideTheClip) {
    const Pixels pic = noise(40, 40, 7);
    // The picture's 40 by 40 pixels reach past this clip on all four sides, so the clip, not the
    // picture's edge, has to stop the drawing.
    const PixelRect clip{10, 12, 30, 25};
    onEveryPath([&](const char* path) {
        for (bool rotated : {false, true}) {
            Pixels fb(48, 48, {1, 2, 3, 4});
            QuadDraw q = quadAt(pic, 0, 0);
            if (rotated) q.toSurface = AffineTransform::rotation(30).concat(AffineTransform::translation(10, 0));
            drawQuad(fb.surface(), clip, q);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    // The clip is half open: column 29 may be painted, column 30 may not.
                    if (x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1) continue;
                    ASSERT_EQ(fb.at(x, y), (Color4B{1, 2, 3, 4}))
                        << path << " " << x << "," << y << " rotated " << rotated;
                }
        }
    });
}

TEST(Compositor, QuarterTurnMovesTexelsWhereTheTransformSays) {
    Pixels pic(3, 2, {0, 0, 0, 0});
    pic.set(0, 0, {255, 0, 0, 255});  // top-left texel
    pic.set(2, 1, {0, 0, 255, 255});  // bottom-right texel
    Pixels fb(10, 10);
    QuadDraw q = quadAt(pic, 0, 0);
    q.toSurface = {0, 1, -1, 0, 5, 1};  // (x, y) -> (5 - y, 1 + x)
    drawQuad(fb.surface(), kEverywhere, q);
    // The centre of texel (0, 0) is (0.5, 0.5), which lands on (4.5, 1.5), in pixel (4, 1).
    // Likewise texel (2, 1) has its centre at (2.5, 1.5) and lands on (3.5, 3.5), in pixel (3, 3).
    EXPECT_EQ(fb.at(4, 1), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(fb.at(3, 3), (Color4B{0, 0, 255, 255}));
    // Texel (0, 1) lands here and is clear, so a picture turned the other way or mirrored would
    // show.
    EXPECT_EQ(fb.at(3, 1).a, 0);
}

// Every vector target draws the same bytes as the scalar kernels: turned,
// scaled and flipped quads with opacity, tint and each blend, on plain and
// framed pictures, clipped to rectangles that cut through them.
TEST(Compositor, EveryTargetDrawsTheScalarBytes) {
    const Pixels pic = noise(57, 41, 3);
    const PaddedPicture framed = PaddedPicture::from(pic.source());
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.3f, 2.5f), pos(-20, 90);
    std::uniform_int_distribution<int> edge(-10, 100);
    for (int i = 0; i < 48; ++i) {
        QuadDraw q = quadAt(pic, 0, 0);
        // A quarter of the cases are scaled only (one flipped), one in eight
        // only moved.
        const float turn = i % 4 == 0 ? 0 : angle(rng);
        // A negative sx mirrors the picture. The case where i % 8 is 1 has both scales at 1 and no
        // turn, so only its offset is left.
        const float sx = i % 8 == 1 ? 1 : (i % 8 == 4 ? -scale(rng) : scale(rng));
        const float sy = i % 8 == 1 ? 1 : scale(rng);
        q.toSurface = AffineTransform::scale(sx, sy)
                          .concat(AffineTransform::rotation(i % 8 == 1 ? 0 : turn))
                          .concat(AffineTransform::translation(pos(rng), pos(rng)));
        if (i % 2) q.source = framed.view;
        q.opacity = uint8_t(i % 5 == 0 ? 255 : rng() % 256);
        q.tint = i % 5 == 0 ? Color3B{255, 255, 255} : Color3B{uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
        q.blend = i % 3 == 0 ? BlendFunc::normal() : (i % 3 == 1 ? BlendFunc::additive() : BlendFunc::erase());
        // The edges are drawn independently, so a clip may reach past the 96 pixel surface or have
        // its right edge left of its left one; the targets must agree on those too.
        const PixelRect clip = i % 2 ? kEverywhere : PixelRect{edge(rng), edge(rng), edge(rng), edge(rng)};
        Pixels reference = noise(96, 96, 100 + i);
        // Only the reference is drawn with the vector kernels off. They have to be on again before
        // the loop over the targets, or the scalar loops would be compared with themselves.
        pixels::setVectorKernelsEnabled(false);
        drawQuad(reference.surface(), clip, q);
        pixels::setVectorKernelsEnabled(true);
        onEveryKernelTarget([&](const std::string& target) {
            // The same seed as the reference, because blending mixes in what was there before.
            Pixels got = noise(96, 96, 100 + i);
            drawQuad(got.surface(), clip, q);
            ASSERT_EQ(got.bytes, reference.bytes) << target << " case " << i;
        });
    }
}

TEST(Compositor, FramedPicturesFilterExactlyLikeCheckedEdges) {
    const Pixels pic = noise(23, 17, 9);
    const PaddedPicture framed = PaddedPicture::from(pic.source());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.4f, 3.0f);
    for (int i = 0; i < 30; ++i) {
        QuadDraw q = quadAt(pic, 0, 0);
        // Every third case is scaled only, the path that plans columns once.
        q.toSurface = AffineTransform::scale(scale(rng), scale(rng))
                          .concat(AffineTransform::rotation(i % 3 == 0 ? 0 : angle(rng)))
                          .concat(AffineTransform::translation(30, 30));
        Pixels checked = noise(64, 64, 50 + i);
        drawQuad(checked.surface(), kEverywhere, q);
        // Only the source changes from here on. The first drawing read the plain picture, the next
        // ones read the framed copy, and the result must be equal to the byte.
        q.source = framed.view;
        onEveryPath([&](const char* path) {
            Pixels fast = noise(64, 64, 50 + i);
            drawQuad(fast.surface(), kEverywhere, q);
            ASSERT_EQ(checked.bytes, fast.bytes) << path << " case " << i;
        });
    }
}

TEST(Compositor, PixmanAndOwnLoopsAgreeOnPlainBlits) {
    const Pixels pic = noise(33, 21, 5);
    const Pixels opaque(20, 20, {9, 99, 199, 255});
    // The second quad starts at x = -5, so its first five columns are cut off by the surface and
    // the blit has to start inside the source row.
    for (const QuadDraw& q : {quadAt(pic, 3, 4), quadAt(opaque, -5, 7, true)}) {
        // b is a copy of a, so any difference at the end comes from the path taken.
        Pixels a = noise(48, 48, 1), b = a;
        setCompositorPath(CompositorPath::PixmanOnly);
        drawQuad(a.surface(), kEverywhere, q);
        setCompositorPath(CompositorPath::OwnLoopsOnly);
        drawQuad(b.surface(), kEverywhere, q);
        // The path is a global setting; left as it was, it would steer the tests that run later.
        setCompositorPath(CompositorPath::Auto);
        // The two round their blends separately, so a difference of one step is accepted.
        for (size_t i = 0; i < a.bytes.size(); ++i) ASSERT_NEAR(a.bytes[i], b.bytes[i], 1) << i;
    }
}

TEST(Compositor, SubPixelPositionsSnapToTheNearestPixel) {
    const Pixels dot(1, 1, {255, 255, 255, 255});
    Pixels fb(8, 8);
    drawQuad(fb.surface(), kEverywhere, quadAt(dot, 2.4f, 3.6f));
    // 2.4 rounds to 2 and 3.6 to 4. The alpha is the full 255, so the dot is moved as a whole and
    // not spread over its neighbours.
    EXPECT_EQ(fb.at(2, 4).a, 255);
    EXPECT_EQ(fb.at(2, 3).a, 0);
}

// A zero scale has no inverse to find texels with, and the huge offset puts the picture far off
// the surface, so pixel (4, 4) keeps its fives. At a scale of 1e30 a single texel would span the
// surface, so that pixel is not checked there.
TEST(Compositor, DegenerateTransformsDrawNothing) {
    const Pixels pic = noise(8, 8, 2);
    for (AffineTransform m : {AffineTransform::scale(0, 1), AffineTransform{NAN, 0, 0, 1, 0, 0},
                              AffineTransform{1e30f, 0, 0, 1e30f, 0, 0}, AffineTransform::translation(1e20f, 5)}) {
        Pixels fb(16, 16, {5, 5, 5, 5});
        QuadDraw q = quadAt(pic, 0, 0);
        q.toSurface = m;
        drawQuad(fb.surface(), kEverywhere, q);
        if (m.a < 1e29f) {
            EXPECT_EQ(fb.at(4, 4), (Color4B{5, 5, 5, 5}));
        }
    }
}

TEST(Compositor, CustomFactorsFollowTheFormula) {
    // (one-minus-destination-alpha, one): paints only where the target is clear.
    const Pixels pic(2, 2, {100, 0, 0, 255});
    Pixels fb(2, 1, {0, 0, 0, 0});
    fb.set(1, 0, {0, 50, 0, 255});
    QuadDraw q = quadAt(pic, 0, 0);
    // The left pixel has alpha 0, so the source counts in full. The right one has alpha 255, so
    // the source counts for nothing and the target's factor of one keeps it as it was.
    q.blend = {BlendFactor::OneMinusDstAlpha, BlendFactor::One};
    drawQuad(fb.surface(), kEverywhere, q);
    EXPECT_EQ(fb.at(0, 0), (Color4B{100, 0, 0, 255}));
    EXPECT_EQ(fb.at(1, 0), (Color4B{0, 50, 0, 255}));
}

// Where opaqueCover says a quad hides what lies under it, drawing it over
// black and over white gives the same pixels, and the cover reaches to
// within a pixel of where they start to differ; quads that hide nothing
// (faded, turned, added, see-through) have none.
TEST(Compositor, OpaqueCoverIsWhereWhatLiesUnderDoesNotShow) {
    Pixels picture = noise(23, 17, 41);
    // Starts at the first alpha byte and steps a pixel at a time. Raising alpha to 255 keeps the
    // noise validly premultiplied, since no colour can exceed it.
    for (size_t i = 3; i < picture.bytes.size(); i += 4) picture.bytes[i] = 255;
    const PaddedPicture padded = PaddedPicture::from(picture.source(true));
    Pixels thin(1, 9, {10, 20, 30, 255});
    // The rows fill these members by position, so one that sets the clip also has to spell out all
    // the members before it. Reordering the members would change what the rows mean.
    struct Case {
        const char* name;
        AffineTransform m;
        bool framed = true;  // from the padded copy, as the renderer draws scaled pictures
        bool covers = true;  // some pixel is hidden
        uint8_t opacity = 255;
        Color3B tint = Color3B::white();
        BlendFunc blend = BlendFunc::normal();
        PixelRect clip{0, 0, 120, 100};
        const Pixels* source = nullptr;
    };
    // The "faded" row uses 254, one step below full opacity, because even that lets a little of
    // the background through.
    const Case cases[] = {
        {"whole pixels", AffineTransform::translation(7, 9), false},
        {"whole pixels, clipped",
         AffineTransform::translation(7, 9),
         false,
         true,
         255,
         Color3B::white(),
         BlendFunc::normal(),
         {10, 12, 25, 20}},
        {"enlarged unevenly", {1.6875f, 0, 0, 2.3f, 5.3f, 7.7f}},
        {"enlarged, plain source", {1.6875f, 0, 0, 2.3f, 5.3f, 7.7f}, false},
        {"enlarged, clipped",
         {1.6875f, 0, 0, 2.3f, 5.3f, 7.7f},
         true,
         true,
         255,
         Color3B::white(),
         BlendFunc::normal(),
         {13, 3, 40, 90}},
        {"shrunk", {0.37f, 0, 0, 0.61f, 2.2f, 3.9f}},
        {"mirrored across", {-2.5f, 0, 0, 2.5f, 90.4f, 1.2f}},
        {"upside down", {1.9f, 0, 0, -1.3f, 4.1f, 60.6f}},
        {"twenty times", {20.25f, 0, 0, 20.25f, -100.3f, -60.1f}},
        {"tinted", {1.6875f, 0, 0, 1.6875f, 3, 4}, true, true, 255, {90, 200, 40}},
        {"faded", {1.6875f, 0, 0, 1.6875f, 3, 4}, true, false, 254},
        {"turned", {1.5f, 0.4f, -0.4f, 1.5f, 30, 4}, true, false},
        {"added", {1.6875f, 0, 0, 1.6875f, 3, 4}, true, false, 255, Color3B::white(), BlendFunc::additive()},
        {"one texel wide",
         {3, 0, 0, 3, 40, 10},
         true,
         false,
         255,
         Color3B::white(),
         BlendFunc::normal(),
         {0, 0, 120, 100},
         &thin},
    };
    for (const Case& c : cases) {
        const Pixels& src = c.source ? *c.source : picture;
        const PaddedPicture framedThin = PaddedPicture::from(src.source(true));
        QuadDraw q;
        // A row with its own source uses the framed copy made in this round; the others choose
        // between the shared padded copy and the plain picture.
        q.source = c.source ? framedThin.view : c.framed ? padded.view : src.source(true);
        q.toSurface = c.m;
        q.opacity = c.opacity;
        q.tint = c.tint;
        q.blend = c.blend;
        // The two backgrounds differ in all four channels, so whatever share of the background a
        // quad lets through makes the results differ, unless rounding swallows it.
        Pixels black(120, 100, {0, 0, 0, 0}), white(120, 100, {255, 255, 255, 255});
        drawQuad(black.surface(), c.clip, q);
        drawQuad(white.surface(), c.clip, q);
        // Asked with the same clip and quad as the drawings, since its answer holds only for
        // those.
        const PixelRect cover = opaqueCover(c.clip, q);
        EXPECT_EQ(!cover.empty(), c.covers) << c.name;
        // Where the two differ, the background shows: never inside the cover.
        PixelRect shows{1000, 1000, -1000, -1000};  // bounds of the rest that does not show
        // The bounds start inside out, so the first hidden pixel sets all four sides.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool same = black.at(x, y) == white.at(x, y);
                const bool inside = x >= cover.x0 && x < cover.x1 && y >= cover.y0 && y < cover.y1;
                // Strict in one direction only: a hidden pixel outside the cover is merely a lost
                // saving, but a visible one inside it would let a caller skip something that
                // shows.
                ASSERT_TRUE(same || !inside) << c.name << ": (" << x << ", " << y << ") shows through";
                const bool drawn = x >= c.clip.x0 && x < c.clip.x1 && y >= c.clip.y0 && y < c.clip.y1;
                // Outside the clip nothing was drawn, so only pixels within it count towards the
                // bounds.
                if (same && drawn)
                    shows = {std::min(shows.x0, x), std::min(shows.y0, y), std::max(shows.x1, x + 1),
                             std::max(shows.y1, y + 1)};
            }
        // Without a cover there are no edges to measure, and the check on covers above has already
        // judged whether that is right.
        if (cover.empty()) continue;
        // Tight: the hidden part's bounds are at most a pixel wider.
        EXPECT_LE(cover.x0 - shows.x0, 1) << c.name;
        // For a cover that is too small by two rows at the top, this difference is 2 and the test
        // fails.
        EXPECT_LE(cover.y0 - shows.y0, 1) << c.name;
        EXPECT_LE(shows.x1 - cover.x1, 1) << c.name;
        EXPECT_LE(shows.y1 - cover.y1, 1) << c.name;
    }
}

// A cut-out picture scaled: sampling only where its rows are not clear
// gives the bytes of sampling every column and row. Rows clear all the
// way, margins of every width, a glow (colour without alpha, which adds)
// at the edge of a span, in every blend (a replacing one too, where clear
// samples do change what is under them), enlarged, shrunk and mirrored.
TEST(Compositor, ScaledCutOutsSampleOnlyWhereTheirRowsAreNotClear) {
    constexpr int kW = 31, kH = 23;
    Pixels picture = noise(kW, kH, 51);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The margins vary from row to row: row 3 keeps x 8 to 26, because 21 % 13 is 8 and 31
            // - 15 % 11 is 27.
            const int first = (y * 7) % 13, end = kW - (y * 5) % 11;
            const bool clearRow = y % 6 == 2 || y == 0 || y == kH - 1;
            if (clearRow || x < first || x >= end) picture.set(x, y, {0, 0, 0, 0});
            // Has to follow the clearing, which would wipe it. In row 5 the first kept column is
            // 9, so the glow sits at x = 8. It has colour but no alpha, so a span judged by alpha
            // alone would lose it.
            if (!clearRow && x == first - 1 && y % 4 == 1) picture.set(x, y, {0, 90, 0, 0});
        }
    const PaddedPicture padded = PaddedPicture::from(picture.source());
    ASSERT_EQ(padded.rowSpans.size(), size_t(kH));
    // Row 2 was cleared above, as 2 % 6 is 2; an empty span has equal ends.
    EXPECT_EQ(padded.rowSpans[2].first, padded.rowSpans[2].end) << "a clear row";
    const Pixels background = noise(90, 80, 52);
    const AffineTransform placements[] = {{1.6875f, 0, 0, 1.6875f, 3.2f, 2.7f},
                                          {2.9f, 0, 0, 3.1f, -7.4f, 1.1f},
                                          {0.61f, 0, 0, 0.77f, 40.3f, 50.2f},
                                          {-2.2f, 0, 0, 1.9f, 80.6f, 3.3f},
                                          {1.4f, 0, 0, -2.6f, 10.1f, 70.4f}};
    // The last blend writes the source over the target, so a clear sample sets pixels to 0 and
    // leaving it out would show. In the others a fully clear sample changes nothing.
    const BlendFunc blends[] = {BlendFunc::normal(),
                                BlendFunc::additive(),
                                BlendFunc::erase(),
                                {BlendFactor::DstAlpha, BlendFactor::OneMinusSrcAlpha},
                                {BlendFactor::One, BlendFactor::Zero}};
    onEveryKernelTarget([&](const std::string& target) {
        for (const AffineTransform& m : placements)
            for (const BlendFunc& blend : blends) {
                QuadDraw q;
                q.source = padded.view;
                q.toSurface = m;
                q.blend = blend;
                q.opacity = 230;
                Pixels skipping = background, every = background;
                drawQuad(skipping.surface(), kEverywhere, q);
                // Without the spans the same quad is sampled at every column and row, which gives
                // the reference to compare with.
                q.source.rowSpans = nullptr;
                drawQuad(every.surface(), kEverywhere, q);
                ASSERT_EQ(skipping.bytes, every.bytes)
                    << target << " placed at " << m.a << ", " << m.d << " blend " << int(blend.src);
            }
    });
}
