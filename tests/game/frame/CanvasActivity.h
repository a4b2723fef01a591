// A small activity for the drawing pieces: a card lying in the content
// layer and an erase canvas over the whole layer (as the invitation card
// and the cake have), plus the pictures that make pixels visible: an opaque
// card and a soft round brush. Every other picture comes from the test
// textures (sized, no pixels); absolute paths, the pictures the game saved
// itself, are read from disk through the engine's texture cache.
#pragma once

#include <memory>
#include <string>

#include "engine/render/TextureCache.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/EraseCanvas.h"
#include "tests/support/PaintedTextures.h"

namespace drawtest {

inline constexpr engine::Color4B kCardColour{200, 40, 60, 255};
inline constexpr int kCardWidth = 300, kCardHeight = 200;  // pixels = design units
inline const engine::Vec2 kCardAt{320, 600};               // content-layer point
inline constexpr float kBrushCore = 8;                     // fully opaque within this radius, at scale 1
inline constexpr float kBrushRadius = 12;                  // nothing beyond
inline const frame::Brush kBrush{"Test_Brush.png"};

// The opaque card and the soft round brush; every other picture sized only.
inline std::unique_ptr<pmtest::PaintedTextures> canvasPictures(pmtest::TestTextures& sizes) {
    auto pictures = std::make_unique<pmtest::PaintedTextures>(sizes);
    pictures->paint("Test_Card.png", pmtest::solidShade(kCardColour), {float(kCardWidth), float(kCardHeight)});
    pictures->paint("Test_Brush.png", pmtest::softBrushShade(kBrushCore, kBrushRadius),
                    {2 * kBrushRadius, 2 * kBrushRadius});
    return pictures;
}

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
