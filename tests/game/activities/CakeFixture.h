// A cake decoration on the tall test phone, with the pictures at the sizes
// of the placeholder assets and sound effects recorded. Touches go where a
// finger would: on a category button, on a thumb of the row, on the cake.
//
// CakePixelTest also gives the cakes, their colours and the brush real
// pixels (each cake and each colour its own opaque colour, the brush a
// soft disc) and reads back what the screen shows; the pictures the game
// saved itself are read from disk.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/cake/CakeDecoration.h"
#include "game/activities/cake/CakeDecorationPilot.h"
#include "game/activities/cake/CakeDecorationTables.h"
#include "game/core/SharedState.h"
#include "game/frame/UnsqueezeGuard.h"
#include "tests/support/ActivityTest.h"
#include "tests/support/PaintedTextures.h"

namespace caketest {

using engine::Color4B;
using engine::Vec2;

class CakeTest : public pmtest::ActivityTest<CakeDecoration, CakeDecorationPilot> {
protected:
    static constexpr double kReady = 2.55;  // seconds: the row has glided home at 2.5 s
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles({"HairCompltParticle.plist", "ToolCompleteParticle.plist", "ViewCompltParticle.plist",
                       "EatParticle.plist"});
    }
    void TearDown() override {
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
        ActivityTest::TearDown();
    }

    CakeDecoration* startReady() { return startAndWait(kReady); }

    // Engine point of a content-layer point.
    Vec2 onScreen(Vec2 contentPoint) const { return view->contentLayer->convertToWorldSpace(contentPoint); }
    void tapContent(Vec2 contentPoint) { tap(onScreen(contentPoint)); }
    // Waits out whatever lock is running, then a frame more.
    void settle() {
        for (int i = 0; i < 600 && view->isInputLocked(); ++i) frames(1);
        frames(1);
    }
    void chooseCategory(int k) {
        tapNode(view->mainThumbs[k]);
        settle();
    }
    // Taps item i of the current row (dragging the row first when the
    // thumb lies outside the window) and lets the choice settle.
    void chooseItem(int i) {
        bringIntoWindow(i);
        tapNode(view->subThumbs[i]);
        settle();
    }
    void choose(int category, int item) {
        if (view->currentCategory != category) chooseCategory(category);
        chooseItem(item);
    }
    void bringIntoWindow(int i) {
        const float x = centreOf(view->subThumbs[i]).x;
        const float visible = engine::Director::getInstance()->getVisibleSize().width;
        if (x > 40 && x < visible - 40) return;
        const float y = centreOf(view->subThumbs[i]).y;
        const float shift = visible / 2 - x;
        std::vector<Vec2> path;
        const float from = visible / 2 - shift / 2, steps = std::ceil(std::abs(shift) / 10);
        for (float s = 0; s <= steps; ++s) path.push_back({from + shift * s / steps, y});
        drag(path);
    }
    // A stroke through the content points, one move per point.
    void stroke(const std::vector<Vec2>& contentPath) {
        touchBegan(onScreen(contentPath.front()));
        for (size_t i = 1; i < contentPath.size(); ++i) touchMoved(onScreen(contentPath[i]));
        touchEnded(onScreen(contentPath.back()));
    }
    // A horizontal stroke across `y` from x0 to x1 in steps of `step`.
    void strokeAcross(float x0, float x1, float y, float step = 6) {
        std::vector<Vec2> path;
        for (float x = x0; x <= x1; x += step) path.push_back({x, y});
        stroke(path);
    }
    // Uses every category, ending with `last`.
    void useAllEndingWith(int last) {
        for (int k = 1; k <= cake::kCategories; ++k)
            if (k != last) choose(k, 2);
        choose(last, 3);
    }

    static std::string picture(const char* pattern, int a) {
        char buf[64];
        std::snprintf(buf, sizeof buf, pattern, a);
        return buf;
    }
    static std::string picture(const char* pattern, int a, int b) {
        char buf[64];
        std::snprintf(buf, sizeof buf, pattern, a, b);
        return buf;
    }
    std::string savedPath() const { return writableDir() + cake::kSavedPicture; }
    // Render targets in the content layer besides the eat target.
    int paintTargets() const {
        int n = 0;
        for (engine::Node* child : view->contentLayer->getChildren())
            if (dynamic_cast<engine::RenderTexture*>(child) && child != view->getEatTarget()) ++n;
        return n;
    }
};

// --- pixels -------------------------------------------------------------------

inline constexpr float kBrushCore = 20;    // fully opaque within this radius, at scale 1
inline constexpr float kBrushRadius = 32;  // nothing beyond

inline Color4B cakePixel(int n) { return {uint8_t(40 * n), 120, 60, 255}; }
inline Color4B colourPixel(int cake, int n) { return {230, uint8_t(20 * n), uint8_t(40 * cake), 255}; }
inline constexpr Color4B kClear{0, 0, 0, 0};

// One picture of the screen, read at content points.
class Screen {
public:
    explicit Screen(const CakeDecoration* view) : view_(view) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::RenderTexture* target = engine::RenderTexture::create(int(visible.width), int(visible.height));
        frame::UnsqueezeGuard unsqueezed;
        target->beginWithClear(0, 0, 0, 0);
        target->visit(scene);
        target->end();
        image_ = target->newImage();
    }
    Color4B at(Vec2 contentPoint) const {
        const Vec2 p = view_->contentLayer->convertToWorldSpace(contentPoint);
        return texel(image_, int(p.x), int(p.y));
    }
    // Texel (x, y) of a picture held top row first, origin at the bottom left.
    static Color4B texel(const std::vector<uint8_t>& px, int width, int height, int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return kClear;
        const uint8_t* p = &px[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static Color4B texel(const engine::Image& img, int x, int y) {
        return texel(img.pixels(), img.getWidth(), img.getHeight(), x, y);
    }
    static Color4B texel(const engine::Texture* t, int x, int y) {
        return texel(t->pixels(), t->getPixelsWide(), t->getPixelsHigh(), x, y);
    }

private:
    const CakeDecoration* view_;
    engine::Image image_;
};

class CakePixelTest : public CakeTest {
protected:
    void SetUp() override {
        CakeTest::SetUp();
        // Cakes and their colours solid, the brush soft and round.
        pixels_ = std::make_unique<pmtest::PaintedTextures>(textures());
        pixels_->paint([](const std::string& name) {
            int cake = 0, colour = 0;
            if (std::sscanf(name.c_str(), "CakeD_CakeColor_%d_%d.png", &cake, &colour) == 2)
                return pmtest::solidShade(colourPixel(cake, colour));
            if (std::sscanf(name.c_str(), "CakeD_UseCake_%d.png", &cake) == 1)
                return pmtest::solidShade(cakePixel(cake));
            return pmtest::Shade{};
        });
        pixels_->paint(cake::kBrush, pmtest::softBrushShade(kBrushCore, kBrushRadius));
        engine::setTextureProvider(pixels_.get());
    }
    void TearDown() override {
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(&textures());
        CakeTest::TearDown();
    }
    Screen screen() const { return Screen(view); }
    // Texel of a target at a content point (targets cover the content layer from its origin).
    static Color4B texelOf(const engine::RenderTexture* target, Vec2 contentPoint) {
        return Screen::texel(target->newImage(), int(contentPoint.x), int(contentPoint.y));
    }

    std::unique_ptr<pmtest::PaintedTextures> pixels_;
};

}  // namespace caketest
