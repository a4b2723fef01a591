// Pictures by file name, each loaded once and shared. The cache holds one
// reference to every texture it loaded; sprites and render targets hold
// their own, so emptying the cache never pulls a picture from under a live
// sprite. After a texture leaves the cache, the next load by that name reads
// the file again (the game relies on this to load back a picture it has
// just saved).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/scene/Texture.h"

namespace engine {

class TextureCache : public TextureProvider {
public:
    static TextureCache* getInstance();
    // Makes the shared cache the engine's texture provider.
    static void install();

    // Loads `name` through the file search paths (or an absolute path the
    // game saved itself). Null when missing (reported by the file lookup) or
    // damaged (reported by the decoder, once until the cache is emptied).
    Texture* addImage(const std::string& name);
    Texture* textureForName(const std::string& name) override { return addImage(name); }
    // Adds a texture made in memory under a name.
    void addTexture(const std::string& name, Texture* texture);
    Texture* getTextureForKey(const std::string& name) const;

    void removeAllTextures();
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& name);
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<std::string, bool> damaged_;
};

}  // namespace engine
