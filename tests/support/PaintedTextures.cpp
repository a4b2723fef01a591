/*
 * Finds a texture by name in three steps: absolute paths go to the engine's cache, names a rule
 * shades are painted when first asked for and then kept in made_, and the rest fall to the sized
 * test textures.
 */
#include "tests/support/PaintedTextures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/TextureCache.h"

namespace pmtest {

Shade solidShade(engine::Color4B colour) {
    return [colour](float, float, int, int) { return colour; };
}

Shade softBrushShade(float core, float radius) {
    return [core, radius](float x, float y, int w, int h) {
        const float r = std::hypot(x - w / 2.0f, y - h / 2.0f);
        // With core 2 and radius 6, a distance of 4 gives 0.5, stored as 128 in all four channels.
        const float a = r <= core ? 1 : std::max(0.f, (radius - r) / (radius - core));
        const auto v = static_cast<uint8_t>(std::lround(a * 255));
        return engine::Color4B{v, v, v, v};
    };
}

void PaintedTextures::paint(Rule rule, engine::Size size) { paintings_.push_back({std::move(rule), size}); }

void PaintedTextures::paint(const std::string& name, Shade shade, engine::Size size) {
    // The empty Shade for other names sends the search on to the next rule.
    paint([name, shade = std::move(shade)](const std::string& asked) { return asked == name ? shade : Shade{}; }, size);
}

engine::Texture* PaintedTextures::textureForName(const std::string& name) {
    if (!name.empty() && name[0] == '/') return engine::TextureCache::getInstance()->addImage(name);
    for (const Painting& painting : paintings_) {
        const Shade shade = painting.rule(name);
        if (!shade) continue;
        auto& kept = made_[name];
        if (kept) return kept.get();
        int w = static_cast<int>(painting.size.width), h = static_cast<int>(painting.size.height);
        if (w <= 0 || h <= 0) {
            // This lookup also enters the name in requested(); pictures painted at their own size
            // skip it.
            const engine::Texture* sized = sizes_.textureForName(name);
            if (!sized) return nullptr;
            w = sized->getPixelsWide(), h = sized->getPixelsHigh();
        }
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Adding 0.5 samples pixel centres, so a 2 x 2 picture is shaded at 0.5 and 1.5.
                const engine::Color4B c = shade(x + 0.5f, y + 0.5f, w, h);
                uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        kept = engine::Texture::create(w, h, std::move(px), name);
        return kept.get();
    }
    return sizes_.textureForName(name);
}

}  // namespace pmtest
