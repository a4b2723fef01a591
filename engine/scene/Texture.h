// A picture in memory: pixel size and premultiplied RGBA8 pixels, top row
// first. A texture may hold no pixels at all (size only) where nothing is
// ever drawn, as in tests of game rules.
//
// Textures come from a TextureProvider (the texture cache of the render
// module, or a table of sizes in tests). A sprite retains the texture it
// shows, so emptying a cache never pulls a picture from under a sprite.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    // Takes `rgba` (premultiplied, width*height*4 bytes, or empty for a
    // size-only texture). Returns an autoreleased texture, null on bad sizes.
    static Texture* create(int width, int height, std::vector<uint8_t> rgba, std::string name);
    bool init(int width, int height, std::vector<uint8_t> rgba, std::string name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& getName() const { return name_; }
    bool hasPixels() const { return !pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // For render targets that paint into their own texture; bump the
    // version after changing pixels so renderer caches refresh.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    uint64_t getVersion() const { return version_; }
    void markChanged() { ++version_; }

    // A slot the renderer may use for its own per-texture data.
    std::shared_ptr<void> rendererData;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t version_ = 0;
};

// Loads pictures by file name. The returned texture is kept by the provider
// (callers retain it if they keep it); null when the picture is missing or
// damaged, which the provider reports.
class TextureProvider {
public:
    virtual ~TextureProvider() = default;
    virtual Texture* textureForName(const std::string& name) = 0;
};

void setTextureProvider(TextureProvider* provider);
TextureProvider* getTextureProvider();

// A provider that hands out size-only textures from a table; pictures not in
// the table are missing. Used by tests that need sizes but no pixels.
class SizeTableTextureProvider : public TextureProvider {
public:
    ~SizeTableTextureProvider() override;
    void add(const std::string& name, int width, int height);
    Texture* textureForName(const std::string& name) override;
    const std::vector<std::string>& missing() const { return missing_; }

private:
    struct Item {
        std::string name;
        Texture* texture;
    };
    std::vector<Item> items_;
    std::vector<std::string> missing_;
};

}  // namespace engine
