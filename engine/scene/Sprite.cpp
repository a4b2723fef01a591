/*
 * Keeps a node's texture, recorded name and content size in step, and turns them into a single
 * quad when drawn. Each create function passes the new node to an init function, which centres the
 * anchor and calls the matching setTexture overload; draw reads what that left behind.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/DrawSink.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    if (s) s->initWithFile(file);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    if (s) s->initWithTexture(texture);
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    TextureProvider* provider = getTextureProvider();
    // An empty name or no installed provider ends like a missing picture: null texture and zero
    // size, though file_ keeps the name.
    Texture* t = provider && !file.empty() ? provider->textureForName(file) : nullptr;
    texture_ = t;
    setContentSize(t ? t->getContentSize() : Size());
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    file_ = texture ? texture->getName() : std::string();
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::draw(DrawSink& sink, const AffineTransform& toTarget) {
    if (!texture_ || !texture_->hasPixels()) return;
    TextureQuad q;
    q.texture = texture_.get();
    // The source is in texture pixels and the destination in content size, so resizing the node
    // stretches the whole picture.
    q.source = Rect(0, 0, static_cast<float>(texture_->getPixelsWide()), static_cast<float>(texture_->getPixelsHigh()));
    const Size s = getContentSize();
    q.dest = Rect(0, 0, s.width, s.height);
    q.opacity = getOpacity();
    q.tint = getColor();
    q.blend = blend_;
    q.flipX = flippedX_;
    sink.drawQuad(q, toTarget);
}

}  // namespace engine
