/*
 * Builds frames from a texture and a rectangle and keeps them by name, so repeated lookups give
 * the same frame. A name not in the map is loaded as a picture through the texture provider, then
 * stored.
 */
#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
    auto* f = createAutoreleased<SpriteFrame>();
    if (f && !f->initWithTexture(texture, rect)) return nullptr;
    return f;
}

SpriteFrame* SpriteFrame::createFromFile(const std::string& file) {
    TextureProvider* provider = getTextureProvider();
    Texture* t = provider ? provider->textureForName(file) : nullptr;
    if (!t) return nullptr;
    return create(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
}

bool SpriteFrame::initWithTexture(Texture* texture, Rect rect) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second.get();
    SpriteFrame* frame = SpriteFrame::createFromFile(name);
    // A failed load is not remembered, so the next lookup of that name tries the provider again.
    if (frame) frames_[name] = frame;
    return frame;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // The map's own reference accounts for the count of 1, so nobody else holds this frame.
        if (it->second->getReferenceCount() == 1) {
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
