// The banner squeeze read from the frame: a scene filled with one colour is
// squeezed for a 142-pixel banner along the bottom of a 640 x 1136 phone
// (one frame pixel per window pixel, and a squeeze of exactly 0.875). It
// keeps the top of the screen and ends where the banner begins; when the
// banner fails, the scene fills the screen again at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/core/AdNetwork.h"
#include "tests/support/GameTest.h"
#include "tests/support/PaintedTextures.h"

namespace {

const engine::Color4B kSceneColour{30, 120, 200, 255};
const engine::Color4B kBlack{0, 0, 0, 255};
constexpr float kBannerPixels = 142;

class BannerSqueezePixelTest : public pmtest::GameTest {
protected:
    pmtest::Device device() const override { return pmtest::kDesignPhone; }
    void SetUp() override {
        GameTest::SetUp();
        pixels_ = std::make_unique<pmtest::PaintedTextures>(textures());
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        pixels_->paint("Squeeze_Fill.png", pmtest::solidShade(kSceneColour), visible);
        engine::setTextureProvider(pixels_.get());
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(&textures());
        GameTest::TearDown();
    }

    // A scene whose only picture covers the whole visible area.
    engine::Scene* filledScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* fill = engine::Sprite::create("Squeeze_Fill.png");
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        fill->setPosition({visible.width / 2, visible.height / 2});
        scene->addChild(fill);
        return scene;
    }

    // The frame as the front ends present it, rows from the top.
    const engine::Image& frame() { return engine::Renderer::getInstance()->renderScene(runningScene()).image(); }
    static engine::Color4B at(const engine::Image& image, int x, int rowFromTop) {
        const uint8_t* p = image.data() + (static_cast<size_t>(rowFromTop) * image.getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The first row, from the top, that is not the scene's colour in the
    // middle of the frame (the height when every row is).
    static int sceneEndsAt(const engine::Image& image) {
        const int x = image.getWidth() / 2;
        for (int y = 0; y < image.getHeight(); ++y)
            if (!(at(image, x, y) == kSceneColour)) return y;
        return image.getHeight();
    }
    // Rows of the frame the banner covers, counted from the bottom.
    static int bannerRows(const engine::Image& image) {
        return static_cast<int>(std::lround(image.getHeight() * kBannerPixels / pmtest::kDesignPhone.height));
    }

    std::unique_ptr<pmtest::PaintedTextures> pixels_;
};

TEST_F(BannerSqueezePixelTest, TheSqueezedSceneKeepsTheTopAndEndsWhereTheBannerBegins) {
    runScene(filledScene());
    AdNetwork::getInstance()->bannerAdScaleGet(kBannerPixels);
    advance(1.0);
    const engine::Image& squeezed = frame();
    const int h = squeezed.getHeight();
    const int banner = bannerRows(squeezed);
    for (int x : {0, squeezed.getWidth() / 2, squeezed.getWidth() - 1}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(squeezed, x, 0), kSceneColour) << "no black above the scene";
        EXPECT_EQ(at(squeezed, x, h - banner - 2), kSceneColour) << "the scene reaches down to the banner";
        EXPECT_EQ(at(squeezed, x, h - banner + 1), kBlack) << "nothing of the scene under the banner";
    }
    EXPECT_NEAR(sceneEndsAt(squeezed), h - banner, 1);

    // A scene that starts under the banner is squeezed the same way.
    runScene(filledScene());
    const engine::Image& next = frame();
    EXPECT_EQ(at(next, next.getWidth() / 2, 0), kSceneColour);
    EXPECT_NEAR(sceneEndsAt(next), h - banner, 1);
}

TEST_F(BannerSqueezePixelTest, WhenTheBannerFailsTheSceneFillsTheScreenAtOnce) {
    runScene(filledScene());
    AdNetwork::getInstance()->bannerAdScaleGet(kBannerPixels);
    advance(1.0);
    AdNetwork::getInstance()->bannerAdScaleFaild();
    frames(1);
    const engine::Image& unsqueezed = frame();
    EXPECT_EQ(sceneEndsAt(unsqueezed), unsqueezed.getHeight()) << "no black where the banner was";
    EXPECT_EQ(at(unsqueezed, unsqueezed.getWidth() / 2, 0), kSceneColour);
}

// While a new banner comes in, the scene draws up from under it: at every
// moment of the squeeze the top of the screen is the scene's, and the
// bottom of the scene is under the banner, never above a black gap.
TEST_F(BannerSqueezePixelTest, DuringTheSqueezeNoBlackShowsAboveTheBanner) {
    runScene(filledScene());
    AdNetwork::getInstance()->bannerAdScaleGet(kBannerPixels);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        advance(0.2);
        const engine::Image& now = frame();
        EXPECT_EQ(at(now, now.getWidth() / 2, 0), kSceneColour);
        EXPECT_GE(sceneEndsAt(now), now.getHeight() - bannerRows(now) - 1);
    }
}

}  // namespace
