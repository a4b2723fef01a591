// An erasing stroke: 300 stamps of a 64x64 soft brush, one unit apart,
// into a 640x1136 picture with the "zero, one-minus-source-alpha" blend.
// Ours through the compositor and through render-target visits of a brush
// sprite (what the game does per move event), pixman's OUT_REVERSE and
// cairo's DEST_OUT on the same data.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <vector>

#include "bench/render_lists.h"
#include "engine/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"

using namespace bench;

namespace {

// Times one erasing stroke four ways, each benchmark stamping the same brush picture at the
// positions stampX and stampY give, so the rows differ only in who does the blending. Each
// function fills its own target before its timing loop and never refills it inside, so later
// iterations erase a picture that is already partly erased.
constexpr int kTargetW = 640, kTargetH = 1136, kStamps = 300, kBrush = 64;

// Built once and kept for the life of the program, since quads and peer images hold bare pointers
// into its pixels. Alpha falls from the centre to zero at the rim.
const Picture& brush() {
    static const auto b = makePicture(kBrush, kBrush, false, 3, true);
    return *b;
}

std::vector<uint8_t> opaqueTarget() { return makePicture(kTargetW, kTargetH, true, 9)->pixels; }

// Stamp i's top-left corner in surface pixels: a stroke across the picture.
int stampX(int i) { return 150 + i; }
// Integer division keeps three stamps on each row. The last, i = 299, lands at (449, 599) and ends
// at (513, 663), inside the target, so no stamp is clipped.
int stampY(int i) { return 500 + i / 3; }

void BM_EraseStroke_Ours(benchmark::State& state) {
    auto target = opaqueTarget();
    const engine::SurfaceView surface{target.data(), kTargetW, kTargetH, kTargetW * 4};
    engine::QuadDraw q;
    q.source = brush().view();
    q.blend = engine::BlendFunc::erase();
    for (auto _ : state) {
        for (int i = 0; i < kStamps; ++i) {
            q.toSurface = engine::AffineTransform::translation(float(stampX(i)), float(stampY(i)));
            engine::drawQuad(surface, surface.bounds(), q);
        }
        // Makes the compiler treat the pixels as read, so the drawing can't be optimised away.
        benchmark::ClobberMemory();
    }
}

void BM_EraseStroke_OursThroughSprites(benchmark::State& state) {
    engine::setLogToStderr(false);
    engine::RefPtr<engine::Texture> texture = engine::Texture::create(kBrush, kBrush, brush().pixels, "brush");
    engine::RefPtr<engine::RenderTexture> rt = engine::RenderTexture::create(kTargetW, kTargetH);
    // The vector replaces the texture's whole storage, so its size must stay width x height x 4.
    rt->getTexture()->mutablePixels() = opaqueTarget();
    for (auto _ : state) {
        rt->begin();
        for (int i = 0; i < kStamps; ++i) {
            // A new sprite per stamp, as the game makes them.
            engine::Sprite* stamp = engine::Sprite::createWithTexture(texture.get());
            stamp->setBlendFunc(engine::BlendFunc::erase());
            // Sprites are placed by their centre with y up: stamp 0, top-left at (150, 500), goes
            // to (182, 604).
            stamp->setPosition(stampX(i) + kBrush / 2.0f, kTargetH - stampY(i) - kBrush / 2.0f);
            rt->visit(stamp);
        }
        rt->end();
        // Lets go of this iteration's 300 sprites, which would otherwise pile up; the texture and
        // render target survive through their RefPtrs.
        engine::AutoreleasePool::current().drain();
    }
}

void BM_EraseStroke_Pixman(benchmark::State& state) {
    auto target = opaqueTarget();
    // This format matches the R, G, B, A bytes of makePicture on a little-endian machine.
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kTargetW, kTargetH,
                                                   reinterpret_cast<uint32_t*>(target.data()), kTargetW * 4);
    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kBrush, kBrush,
                                 reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(brush().pixels.data())), kBrush * 4);
    for (auto _ : state) {
        // Scales the target by one minus the brush alpha; the null argument means no mask.
        for (int i = 0; i < kStamps; ++i)
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, nullptr, dst, 0, 0, 0, 0, stampX(i), stampY(i), kBrush,
                                     kBrush);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

void BM_EraseStroke_Cairo(benchmark::State& state) {
    auto target = opaqueTarget();
    cairo_surface_t* dst =
        cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32, kTargetW, kTargetH, kTargetW * 4);
    // cairo reads red and blue swapped here, which is harmless: DEST_OUT uses only the source's
    // alpha and scales all target channels alike.
    cairo_surface_t* src = cairo_image_surface_create_for_data(const_cast<uint8_t*>(brush().pixels.data()),
                                                               CAIRO_FORMAT_ARGB32, kBrush, kBrush, kBrush * 4);
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (auto _ : state) {
        for (int i = 0; i < kStamps; ++i) {
            // The offset moves the brush's origin to the stamp; outside the brush the source is
            // transparent, so the paint leaves those pixels alone.
            cairo_set_source_surface(cr, src, stampX(i), stampY(i));
            cairo_paint(cr);
        }
        cairo_surface_flush(dst);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    cairo_surface_destroy(dst);
}

}  // namespace

// Each repetition calls the function again, starting from a fresh target.
BENCHMARK(BM_EraseStroke_Ours)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EraseStroke_OursThroughSprites)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EraseStroke_Pixman)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EraseStroke_Cairo)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
