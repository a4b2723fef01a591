// A small activity for the drawing pieces: a card lying in the content
// layer and an erase canvas over the whole layer (as the invitation card
// and the cake have), plus the pictures that make pixels visible: an opaque
// card and a soft round brush. Every other picture comes from the test
// textures (sized, no pixels); absolute paths, the pictures the game saved
// itself, are read from disk through the engine's texture cache.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/TextureCache.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/EraseCanvas.h"
#include "tests/support/TestTextures.h"

namespace drawtest {

inline constexpr engine::Color4B kCardColour{200, 40, 60, 255};
inline constexpr int kCardWidth = 300, kCardHeight = 200;  // pixels = design units
inline const engine::Vec2 kCardAt{320, 600};               // content-layer point
inline constexpr float kBrushCore = 8;                     // fully opaque within this radius, at scale 1
inline constexpr float kBrushRadius = 12;                  // nothing beyond
inline const frame::Brush kBrush{"Test_Brush.png"};

class PixelTextures final : public engine::TextureProvider {
public:
    explicit PixelTextures(pmtest::TestTextures& sizes) : sizes_(sizes) {}

    engine::Texture* textureForName(const std::string& name) override {
        if (!name.empty() && name[0] == '/') return engine::TextureCache::getInstance()->addImage(name);
        if (name == "Test_Card.png") return made(name, kCardWidth, kCardHeight, [](float, float) { return kCardColour; });
        if (name == "Test_Brush.png") {
            const int side = int(2 * kBrushRadius);
            return made(name, side, side, [side](float x, float y) {
                const float r = std::hypot(x - side / 2.0f, y - side / 2.0f);
                const float a = r <= kBrushCore ? 1 : std::max(0.f, (kBrushRadius - r) / (kBrushRadius - kBrushCore));
                const auto v = static_cast<uint8_t>(std::lround(a * 255));
                return engine::Color4B{v, v, v, v};  // premultiplied white
            });
        }
        return sizes_.textureForName(name);
    }

private:
    template <class Shade>
    engine::Texture* made(const std::string& name, int w, int h, Shade shade) {
        auto& kept = made_[name];
        if (!kept) {
            std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const engine::Color4B c = shade(x + 0.5f, y + 0.5f);
                    uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
                }
            kept = engine::Texture::create(w, h, std::move(px), name);
        }
        return kept.get();
    }

    pmtest::TestTextures& sizes_;
    std::map<std::string, engine::RefPtr<engine::Texture>> made_;
};

class CanvasActivity final : public Activity<CanvasActivity> {
public:
    CanvasActivity() : Activity("CakeDecoration", {"Test_BG.png"}) {}

    engine::Sprite* card = nullptr;
    frame::EraseCanvas canvas;

protected:
    void buildScene() override {
        card = engine::Sprite::create("Test_Card.png");
        card->setName("card");
        card->setPosition(kCardAt);
        contentLayer->addChild(card, 1);
        canvas.create(contentLayer, 2, "cardCopy");
    }
};

}  // namespace drawtest
