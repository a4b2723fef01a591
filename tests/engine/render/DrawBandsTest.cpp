// Frames drawn in bands by several threads are byte for byte the frame one
// thread draws: every blend, filtered and copied quads, clipped children,
// at band edges that fall inside sprites, on surfaces of odd heights.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/DrawWorkers.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::BlendFactor;
using engine::BlendFunc;

// A picture with soft transparent edges and a colour that changes along
// both axes, so a row drawn twice or from the wrong source row shows.
engine::Texture* softPicture(int w, int h, uint32_t seed, bool opaque = false) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    std::mt19937 rng(seed);
    const int r = int(rng() % 200) + 40, g = int(rng() % 200) + 40;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float a = opaque ? 1.0f : std::fmax(0.0f, std::fmin(1.0f, (1 - std::sqrt(dx * dx + dy * dy)) * 3));
            uint8_t* p = px.data() + (size_t(y) * w + x) * 4;
            p[0] = uint8_t(r * a);
            p[1] = uint8_t(g * a * (y + 1) / h);
            p[2] = uint8_t(255 * a * (x + 1) / w);
            p[3] = uint8_t(255 * a);
        }
    return engine::Texture::create(w, h, std::move(px), "band-test");
}

engine::Sprite* sprite(engine::Node* parent, engine::Texture* t, float x, float y, float rotation = 0,
                       float scale = 1) {
    engine::Sprite* s = engine::Sprite::createWithTexture(t);
    s->setPosition(x, y);
    s->setRotation(rotation);
    s->setScale(scale);
    parent->addChild(s);
    return s;
}

// Everything the compositor does, spread over the height: an opaque
// background, plain, turned, scaled, mirrored, faded and tinted sprites,
// additive and erasing ones (a row drawn twice would change them), a
// blend by destination alpha, and a scroll view clipping its children.
engine::RefPtr<engine::Scene> busyScene(float height) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    sprite(scene.get(), softPicture(203, 311, 1, true), 100, height / 2, 0, 1.0f)->setScale(1.1f, height / 300);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 200), y(0, height);
    for (int i = 0; i < 24; ++i) {
        engine::Sprite* s = sprite(scene.get(), softPicture(17 + i * 3, 23 + i * 2, 10 + i), x(rng), y(rng),
                                   i % 3 == 0 ? 17.0f * i : 0, i % 4 == 1 ? 1.37f : 1);
        if (i % 5 == 2) s->setOpacity(uint8_t(90 + i));
        if (i % 6 == 3) s->setColor({255, 120, 60});
        if (i % 7 == 4) s->setFlippedX(true);
        if (i % 4 == 3) s->setBlendFunc(BlendFunc::additive());
        if (i % 9 == 5) s->setBlendFunc(BlendFunc::erase());
        if (i % 11 == 6) s->setBlendFunc({BlendFactor::DstAlpha, BlendFactor::OneMinusSrcAlpha});
    }
    engine::ScrollView* view = engine::ScrollView::create({90, height / 3});
    view->setPosition(40, height / 3);
    scene->addChild(view);
    for (int i = 0; i < 5; ++i) sprite(view, softPicture(60, 70, 50 + i), 20.0f * i, 35.0f * i, 10.0f * i);
    return scene;
}

// Opaque pictures over a colourful see-through one: placed on whole
// pixels, scaled unevenly, mirrored both ways, enlarged twenty times from
// a few texels, too thin to have an inside, partly clipped by a scroll
// view; with faded, turned and see-through ones among them that hide
// nothing, and sprites drawn over the covers.
engine::RefPtr<engine::Scene> coveredScene(float width, float height) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    sprite(scene.get(), softPicture(97, 131, 2), width / 2, height / 2)->setScale(width / 90, height / 120);
    sprite(scene.get(), softPicture(61, 47, 3, true), width * 0.4f, height * 0.3f)->setScale(1.37f, 0.81f);
    sprite(scene.get(), softPicture(40, 30, 4, true), 30.5f, 20.25f);
    sprite(scene.get(), softPicture(9, 20, 5), 33, 25);
    engine::Sprite* mirrored = sprite(scene.get(), softPicture(33, 27, 6, true), width * 0.7f, height * 0.6f, 0, 2.5f);
    mirrored->setFlippedX(true);
    sprite(scene.get(), softPicture(25, 19, 7, true), width * 0.3f, height * 0.7f)->setScale(1.9f, -1.3f);
    sprite(scene.get(), softPicture(3, 3, 8, true), width * 0.5f, height * 0.8f, 0, 20.25f);
    sprite(scene.get(), softPicture(1, 40, 9, true), width * 0.2f, height * 0.5f, 0, 3);
    sprite(scene.get(), softPicture(50, 50, 10, true), width * 0.6f, height * 0.35f, 0, 1.5f)->setOpacity(200);
    sprite(scene.get(), softPicture(50, 50, 11, true), width * 0.55f, height * 0.45f)->setColor({90, 200, 255});
    sprite(scene.get(), softPicture(45, 35, 12, true), width * 0.45f, height * 0.55f, 30);
    sprite(scene.get(), softPicture(21, 23, 13), width * 0.55f, height * 0.45f);
    engine::ScrollView* view = engine::ScrollView::create({width / 3, height / 4});
    view->setPosition(width / 2, height / 8);
    scene->addChild(view);
    sprite(view, softPicture(70, 40, 14, true), 10, 10, 0, 1.2f);
    sprite(view, softPicture(15, 15, 15), 20, 20);
    // A tall opaque strip over a column of small sprites that runs past
    // both its ends, so a band edge lands near one of them.
    for (int i = 0; i < 40; ++i) sprite(scene.get(), softPicture(12, 9, 30 + i), width * 0.85f, height * i / 39);
    sprite(scene.get(), softPicture(20, 200, 19, true), width * 0.85f, height * 0.47f)
        ->setScale(1.4f, height * 0.8f / 200);
    // Full-screen and opaque on top of all that, under the last two.
    sprite(scene.get(), softPicture(64, 64, 16, true), width / 2, height * 0.9f)->setScale(width / 50, height / 300);
    sprite(scene.get(), softPicture(30, 30, 17), width / 2, height * 0.9f);
    sprite(scene.get(), softPicture(30, 30, 18, true), width / 2, height * 0.95f, 0, 1.2f);
    return scene;
}

std::vector<uint8_t> draw(engine::Scene* scene, int width, int height, float scale, int threads) {
    engine::Renderer* r = engine::Renderer::getInstance();
    r->setDrawThreads(threads);
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    const engine::SurfaceView surface{pixels.data(), width, height, width * 4};
    r->drawSceneInto(scene, surface, scale, {30, 40, 50, 255});
    r->setDrawThreads(1);
    return pixels;
}

size_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size();
}

class DrawBands : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        engine::Renderer::getInstance()->setDrawThreads(1);
        engine::Renderer::getInstance()->setSkipHidden(true);
        engine::Renderer::getInstance()->setKeepSamples(true);
        engine::Director::getInstance()->reset();
    }
};

TEST_F(DrawBands, AnyNumberOfThreadsDrawsTheBytesOfOne) {
    // Surfaces of odd heights, at one pixel per unit and at a phone's 1.6875
    // (every quad filtered), from fewer rows than two bands need upwards.
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{211, 63, 1}, Case{211, 333, 1}, Case{357, 1001, 1.6875f}, Case{150, 517, 0.73f}}) {
        engine::RefPtr<engine::Scene> scene = busyScene(float(c.height) / c.scale);
        const std::vector<uint8_t> one = draw(scene.get(), c.width, c.height, c.scale, 1);
        for (int threads : {2, 3, 4, 7, engine::Renderer::kMaxDrawThreads}) {
            const std::vector<uint8_t> many = draw(scene.get(), c.width, c.height, c.scale, threads);
            const size_t at = firstDifference(one, many);
            EXPECT_EQ(at, one.size()) << c.width << "x" << c.height << " at " << c.scale << ", " << threads
                                      << " threads: first difference at row " << at / 4 / c.width << ", column "
                                      << at / 4 % c.width;
        }
    }
}

// Skipping the clear and the quads an opaque one hides changes no byte.
TEST_F(DrawBands, SkippingWhatOpaquePicturesHideChangesNothing) {
    struct Case {
        int width, height;
        float scale;
    };
    engine::Renderer* r = engine::Renderer::getInstance();
    // Heights a row apart move the band edges past the covers' edges.
    std::vector<Case> cases{{357, 1001, 1.6875f}, {150, 517, 0.73f}};
    for (int height = 301; height <= 340; ++height) cases.push_back({211, height, 1});
    for (const Case& c : cases) {
        engine::RefPtr<engine::Scene> scene = coveredScene(c.width / c.scale, c.height / c.scale);
        r->setSkipHidden(false);
        const std::vector<uint8_t> all = draw(scene.get(), c.width, c.height, c.scale, 1);
        r->setSkipHidden(true);
        for (int threads : {1, 2, 3, 5, 8, engine::Renderer::kMaxDrawThreads}) {
            const std::vector<uint8_t> skipped = draw(scene.get(), c.width, c.height, c.scale, threads);
            const size_t at = firstDifference(all, skipped);
            EXPECT_EQ(at, all.size()) << c.width << "x" << c.height << " at " << c.scale << ", " << threads
                                      << " threads: first difference at row " << at / 4 / c.width << ", column "
                                      << at / 4 % c.width;
        }
    }
}

// A full-width cover hides only the rows it covers: swept a row at a time
// down the frame, its top and bottom edges fall at every offset from the
// band edges, and the rows of a band above or below it still show what
// lies under it.
TEST_F(DrawBands, ACoverHidesABandOnlyWhereItCoversEveryRow) {
    constexpr int kW = 211, kH = 333;
    engine::Renderer* r = engine::Renderer::getInstance();
    for (int threads : {1, 4}) {
        for (int top = 0; top < kH - 40; ++top) {
            engine::RefPtr<engine::Scene> scene = engine::Scene::create();
            sprite(scene.get(), softPicture(97, 131, 2), kW / 2.0f, kH / 2.0f)->setScale(kW / 90.0f, kH / 120.0f);
            // 40 rows high, from row `top` down (the scene's y runs up).
            sprite(scene.get(), softPicture(kW + 20, 40, 3, true), kW / 2.0f, kH - top - 20.0f);
            r->setSkipHidden(false);
            const std::vector<uint8_t> all = draw(scene.get(), kW, kH, 1, threads);
            r->setSkipHidden(true);
            const std::vector<uint8_t> skipped = draw(scene.get(), kW, kH, 1, threads);
            const size_t at = firstDifference(all, skipped);
            ASSERT_EQ(at, all.size()) << "cover from row " << top << ", " << threads
                                      << " threads: first difference at row " << at / 4 / kW;
        }
    }
}

// Large scaled pictures that stay put are drawn from samples kept from an
// earlier frame: every frame is still the bytes of sampling afresh, also
// after a picture moves, fades, changes its blend or its pixels, or goes.
TEST_F(DrawBands, KeptSamplesDrawTheBytesOfSamplingAfresh) {
    constexpr int kW = 405, kH = 701;
    constexpr float kScale = 1.6875f;  // every picture scaled
    const float w = kW / kScale, h = kH / kScale;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    // Under all: opaque past every edge of the frame (its kept samples
    // are copied). Over it, the background's soft edges show at the sides.
    sprite(scene.get(), softPicture(250, 430, 59, true), w / 2, h / 2, 0, 1.0f)->setScale(1.1f, 1.1f);
    sprite(scene.get(), softPicture(230, 400, 60, true), w / 2, h / 2)->setScale(0.75f, 0.7f);
    engine::Texture* figure = softPicture(170, 300, 61);
    engine::Sprite* person = sprite(scene.get(), figure, w * 0.45f, h * 0.5f);
    engine::Sprite* mirrored = sprite(scene.get(), softPicture(160, 210, 62), w * 0.6f, h * 0.4f, 0, 1.2f);
    mirrored->setFlippedX(true);
    engine::Sprite* glow = sprite(scene.get(), softPicture(200, 160, 63), w * 0.5f, h * 0.7f, 0, 1.25f);
    glow->setBlendFunc(BlendFunc::additive());
    sprite(scene.get(), softPicture(30, 30, 64), w * 0.5f, h * 0.5f);  // small: sampled every frame
    engine::Renderer* r = engine::Renderer::getInstance();
    auto frame = [&](const char* step) {
        for (int threads : {1, 3}) {
            r->setKeepSamples(false);
            const std::vector<uint8_t> afresh = draw(scene.get(), kW, kH, kScale, threads);
            r->setKeepSamples(true);
            // Twice: seen, then sampled and kept; the third draws from them.
            for (int i = 0; i < 3; ++i) {
                const std::vector<uint8_t> kept = draw(scene.get(), kW, kH, kScale, threads);
                const size_t at = firstDifference(afresh, kept);
                ASSERT_EQ(at, afresh.size())
                    << step << ", " << threads << " threads, frame " << i << ": first difference at row " << at / 4 / kW
                    << ", column " << at / 4 % kW;
            }
        }
    };
    frame("standing");
    EXPECT_EQ(r->keptSamples(), 5u) << "the two backgrounds, the figure, the mirrored one and the glow";
    person->setPosition(w * 0.45f + 3.3f, h * 0.5f);
    frame("moved across");
    person->setPosition(w * 0.45f + 3.3f, h * 0.5f - 1.7f);
    frame("moved down");
    person->setOpacity(120);
    glow->setColor({255, 90, 40});
    frame("faded and tinted");
    glow->setBlendFunc(BlendFunc::normal());
    mirrored->setBlendFunc({BlendFactor::One, BlendFactor::Zero});  // custom: not kept
    frame("blends changed");
    EXPECT_EQ(r->keptSamples(), 4u);
    std::vector<uint8_t>& px = figure->mutablePixels();
    for (size_t i = 0; i < px.size() / 2; ++i) px[i] = uint8_t(px[i] / 2);
    figure->markChanged();
    frame("repainted");
    person->removeFromParent();
    glow->removeFromParent();
    frame("gone");
    EXPECT_EQ(r->keptSamples(), 2u);
}

TEST_F(DrawBands, ThreadCountIsClampedAndOneDrawsAlone) {
    engine::Renderer* r = engine::Renderer::getInstance();
    for (auto [asked, got] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {4, 4}, {99, engine::Renderer::kMaxDrawThreads}}) {
        r->setDrawThreads(asked);
        EXPECT_EQ(r->drawThreads(), got) << asked;
    }
}

// Every job runs exactly once per run, also when runs follow each other
// faster than the helpers wake (a late helper must not run a job of the
// run before, nor one twice).
TEST(DrawWorkers, EveryJobRunsOnceAndTheRunWaitsForAll) {
    engine::DrawWorkers workers(4);
    EXPECT_EQ(workers.threads(), 4);
    std::vector<int> counts;
    for (int run = 0; run < 2000; ++run) {
        const int jobs = run % 9;
        counts.assign(size_t(jobs), 0);
        std::atomic<int> calls{0};
        workers.run(jobs, [&](int i) {
            ++counts[size_t(i)];
            calls.fetch_add(1, std::memory_order_relaxed);
        });
        ASSERT_EQ(calls.load(), jobs) << "run " << run;
        for (int i = 0; i < jobs; ++i) ASSERT_EQ(counts[size_t(i)], 1) << "run " << run << ", job " << i;
    }
}

}  // namespace
