/*
 * Validates and stores pixel data, holds the process-wide texture provider, and implements a
 * provider that serves size-only textures from a table.
 */
#include "engine/scene/Texture.h"

#include <algorithm>

namespace engine {

Texture* Texture::create(int w, int h, std::vector<uint8_t> rgba, std::string name) {
    return createAutoreleased<Texture>(w, h, std::move(rgba), std::move(name));
}

bool Texture::init(int w, int h, std::vector<uint8_t> rgba, std::string name) {
    if (w < 0 || h < 0) return false;
    // Four bytes per pixel, so 2x3 needs exactly 24. Widening before multiplying avoids int
    // overflow.
    if (!rgba.empty() && rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
    width_ = w;
    height_ = h;
    pixels_ = std::move(rgba);
    name_ = std::move(name);
    return true;
}

namespace {
TextureProvider* g_provider = nullptr;
}
// Stores a bare pointer without taking ownership, so the provider must outlive its use here.
void setTextureProvider(TextureProvider* provider) { g_provider = provider; }
TextureProvider* getTextureProvider() { return g_provider; }

SizeTableTextureProvider::~SizeTableTextureProvider() {
    for (Item& i : items_) i.texture->release();
}

void SizeTableTextureProvider::add(const std::string& name, int w, int h) {
    Texture* t = Texture::create(w, h, {}, name);
    if (!t) return;
    t->retain();
    for (Item& i : items_) {
        if (i.name == name) {
            // Drops only the table's reference; a sprite showing the old texture keeps its own.
            i.texture->release();
            i.texture = t;
            return;
        }
    }
    items_.push_back({name, t});
}

Texture* SizeTableTextureProvider::textureForName(const std::string& name) {
    for (Item& i : items_)
        if (i.name == name) return i.texture;
    // Each missing name is recorded once, however often it is requested.
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
    return nullptr;
}

}  // namespace engine
