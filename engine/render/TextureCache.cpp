#include "engine/render/TextureCache.h"

#include "engine/render/Image.h"
#include "engine/render/PictureSaver.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

void TextureCache::install() { setTextureProvider(getInstance()); }

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    if (damaged_.count(name)) return nullptr;
    FileUtils* files = FileUtils::getInstance();
    // A picture the game is saving under an absolute path may not exist
    // until that save is done, so its lookup waits for it too.
    if (name[0] == '/') PictureSaver::getInstance()->waitFor(name);
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    // A picture being saved right now is finished before it is read.
    PictureSaver::getInstance()->waitFor(path);
    const auto bytes = files->readFile(path);
    Image image;
    if (!bytes || !image.initWithImageData(bytes->data(), bytes->size(), name)) {
        // Shown as nothing, like a missing picture, and reported the same way.
        files->reportAssetProblem(name, bytes ? AssetProblem::Damaged : AssetProblem::Unreadable);
        damaged_[name] = true;
        return nullptr;
    }
    const int w = image.getWidth(), h = image.getHeight();
    Texture* texture = Texture::create(w, h, std::move(image.pixels()), name);
    if (!texture) return nullptr;
    textures_[name] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (texture) textures_[name] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    damaged_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(name);
    damaged_.erase(name);
}

}  // namespace engine
