// Display lists of a typical activity frame at the visible size of a
// 1080x2340 phone (640x1387 design units), shared by the render benchmarks:
// the same quads go to our compositor, to pixman alone and to cairo.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Compositor.h"

namespace bench {

constexpr int kWidth = 640;
constexpr int kHeight = 1387;

struct Picture {
    int width, height;
    bool opaque;
    std::vector<uint8_t> pixels;
    engine::PaddedPicture framed;  // what the renderer keeps for turned or scaled drawing
    engine::SourceView view() const { return {pixels.data(), width, height, width * 4, opaque}; }
};

// Placeholder-like pictures: an opaque gradient, or a soft-edged ellipse
// with a darker label band, transparent outside.
inline std::unique_ptr<Picture> makePicture(int w, int h, bool opaque, uint32_t seed, bool soft = false) {
    auto p = std::make_unique<Picture>(Picture{w, h, opaque, std::vector<uint8_t>(size_t(w) * h * 4), {}});
    std::mt19937 rng(seed);
    const int r = int(rng() % 200) + 40, g = int(rng() % 200) + 40, b = int(rng() % 200) + 40;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p->pixels.data() + (size_t(y) * w + x) * 4;
            float a = 1;
            if (!opaque) {
                const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                a = soft ? std::fmax(0.f, 1 - d) : std::fmin(1.f, std::fmax(0.f, (1 - d) * w / 4));
            }
            const float shade = (y > h * 0.4 && y < h * 0.6) ? 0.6f : 1.0f - 0.3f * y / h;
            q[0] = uint8_t(r * shade * a);
            q[1] = uint8_t(g * shade * a);
            q[2] = uint8_t(b * shade * a);
            q[3] = uint8_t(255 * a);
        }
    p->framed = engine::PaddedPicture::from(p->view());
    return p;
}

struct DisplayList {
    std::vector<std::unique_ptr<Picture>> pictures;
    std::vector<engine::QuadDraw> quads;
    // The same quads on the plain pictures, for the peers.
    std::vector<engine::QuadDraw> plainQuads;
};

// y-down surface transform of a picture centred at (cx, cy).
inline engine::AffineTransform placed(const Picture& p, float cx, float cy, float rotation, float scale) {
    using engine::AffineTransform;
    return AffineTransform::translation(-p.width / 2.0f, -p.height / 2.0f)
        .concat(AffineTransform::scale(scale, scale))
        .concat(AffineTransform::rotation(rotation))
        .concat(AffineTransform::translation(cx, cy));
}

// One full-screen background, 40 sprites of 150x150, 5 of 400x800, three
// particle systems of 60 particles (soft 32x32 dots, scaled, tinted, one
// additive); 8 sprites at part opacity and 6 tinted. With `rotated`, 8 of
// the small sprites and 2 of the large ones turn and scale, as swaying
// hair, turning buttons and squashes do.
inline DisplayList activityFrame(bool rotated) {
    DisplayList list;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), turn(-35, 35), grow(0.85f, 1.2f);
    auto add = [&](std::unique_ptr<Picture> pic) -> const Picture& {
        list.pictures.push_back(std::move(pic));
        return *list.pictures.back();
    };
    const Picture& bg = add(makePicture(kWidth, kHeight, true, 1));
    engine::QuadDraw q;
    q.source = bg.view();
    q.toSurface = engine::AffineTransform::identity();
    list.quads.push_back(q);

    for (int i = 0; i < 5; ++i) {
        const Picture& p = add(makePicture(400, 800, false, 10 + i));
        engine::QuadDraw d;
        d.source = p.view();
        const bool turns = rotated && i < 2;
        d.toSurface = placed(p, 120 + 100.0f * i, 400 + 120.0f * i, turns ? turn(rng) : 0, turns ? grow(rng) : 1);
        list.quads.push_back(d);
    }
    for (int i = 0; i < 40; ++i) {
        const Picture& p = add(makePicture(150, 150, false, 100 + i));
        engine::QuadDraw d;
        d.source = p.view();
        const bool turns = rotated && i % 5 == 0;
        d.toSurface = placed(p, std::round(ux(rng)), std::round(uy(rng)), turns ? turn(rng) : 0, turns ? grow(rng) : 1);
        if (i % 5 == 1) d.opacity = uint8_t(120 + i * 3);
        if (i % 7 == 3) d.tint = {255, uint8_t(150 + i), 200};
        list.quads.push_back(d);
    }
    const Picture& dot = add(makePicture(32, 32, false, 999, true));
    for (int s = 0; s < 3; ++s) {
        const float ex = 160.0f + 160 * s, ey = 700;
        for (int i = 0; i < 60; ++i) {
            engine::QuadDraw d;
            d.source = dot.view();
            const float angle = float(rng() % 628) / 100, dist = float(rng() % 200);
            d.toSurface = placed(dot, ex + dist * std::cos(angle), ey + dist * std::sin(angle), 0,
                                 0.5f + float(rng() % 100) / 100);
            d.opacity = uint8_t(100 + rng() % 155);
            d.tint = {255, uint8_t(rng() % 256), uint8_t(rng() % 256)};
            if (s == 2) d.blend = engine::BlendFunc::additive();
            list.quads.push_back(d);
        }
    }
    list.plainQuads = list.quads;
    // As the renderer does: turned or scaled pictures filter from their framed copy.
    for (engine::QuadDraw& d : list.quads) {
        const engine::AffineTransform& m = d.toSurface;
        if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) continue;
        for (const auto& pic : list.pictures)
            if (pic->pixels.data() == d.source.pixels) d.source = pic->framed.view;
    }
    return list;
}

}  // namespace bench
