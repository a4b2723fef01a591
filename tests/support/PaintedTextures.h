// Pictures with pixels, for the tests that read pixels back: the pictures a
// test paints (a solid colour, a soft round brush, any shade) at their test
// size or a size of their own; every other picture from the test textures
// (sized, no pixels); absolute paths, the pictures the game saved itself,
// read from disk through the engine's texture cache.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Texture.h"
#include "tests/support/TestTextures.h"

namespace pmtest {

// Premultiplied colour of a picture `w` x `h` pixels at pixel centre (x, y),
// counted from the first row as stored.
using Shade = std::function<engine::Color4B(float x, float y, int w, int h)>;
// One colour everywhere.
Shade solidShade(engine::Color4B colour);
// Premultiplied white, opaque within `core` pixels of the centre, fading
// evenly to clear at `radius`.
Shade softBrushShade(float core, float radius);

class PaintedTextures final : public engine::TextureProvider {
public:
    explicit PaintedTextures(TestTextures& sizes) : sizes_(sizes) {}

    // The shade of a picture by its name, or none when this rule leaves it.
    using Rule = std::function<Shade(const std::string& name)>;
    // Pictures the rule shades are painted at their test size, or at
    // `size` when given (pixels); the first rule that shades a name wins.
    void paint(Rule rule, engine::Size size = {});
    void paint(const std::string& name, Shade shade, engine::Size size = {});

    engine::Texture* textureForName(const std::string& name) override;

private:
    struct Painting {
        Rule rule;
        engine::Size size;
    };
    TestTextures& sizes_;
    std::vector<Painting> paintings_;
    std::map<std::string, engine::RefPtr<engine::Texture>> made_;
};

}  // namespace pmtest
