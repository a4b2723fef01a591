/*
 * Draws nodes into a texture that the scene can also show through a child sprite. Creation
 * allocates zeroed pixels and hangs the sprite on them; clear() and visit() then write straight
 * into those same pixels, so the sprite and newImage() share one buffer. Saving is deferred: a
 * queued callback takes the copy later.
 */
#include "engine/render/RenderTexture.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Compositor.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// Clamps before scaling, and lround takes halves up: 0.5 gives 127.5, so 128. A NaN becomes 0,
// because fmax returns its other argument.
uint8_t channel(float v) { return uint8_t(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); }

// Separators and dot names could lead out of the writable directory, and an embedded NUL would cut
// the path short as a C string.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.find('\0') == std::string::npos;
}

}  // namespace

namespace {
std::atomic<int> failedCreations{0};
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, bool) {
    auto* rt = createAutoreleased<RenderTexture>();
    if (rt && !rt->initWithSize(width, height)) {
        warn("render", "cannot make a %dx%d render target", width, height);
        ++failedCreations;
        return nullptr;
    }
    return rt;
}

int RenderTexture::failedCreationCount() { return failedCreations.load(); }

bool RenderTexture::initWithSize(int width, int height) {
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
    width_ = width;
    height_ = height;
    // Casting width first carries the whole product out in size_t. Zeroed bytes start the picture
    // fully transparent.
    texture_ = Texture::create(width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0), "render target");
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(width * 0.5f, height * 0.5f);
    addChild(sprite_);
    return true;
}

// Only sets the flag isDrawing() reports; clear() and visit() work without it.
void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (!texture_) return;
    auto& px = texture_->mutablePixels();
    const SurfaceView view{px.data(), width_, height_, width_ * 4};
    // Surfaces hold premultiplied colour: straight white at alpha 0.5 is stored as 128 in all four
    // channels.
    fillRect(view, view.bounds(), premultiply({channel(r), channel(g), channel(b), channel(a)}));
    texture_->markChanged();
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::visit(Node* node) {
    if (!texture_ || !node) return;
    auto& px = texture_->mutablePixels();
    const SurfaceView view{px.data(), width_, height_, width_ * 4};
    Renderer::getInstance()->drawNode(node, node->getNodeToParentTransform(), view);
    // Renderer caches opacity and a padded copy by texture version, so changed pixels must be
    // announced.
    texture_->markChanged();
}

Image RenderTexture::newImage() const {
    Image image(width_, height_);
    if (texture_) std::memcpy(image.data(), texture_->pixels().data(), image.dataSize());
    image.updateOpacityFlag();
    return image;
}

bool RenderTexture::saveToFile(const std::string& name, bool withAlpha, SaveDone done) {
    if (!isPlainFileName(name) || !Image::hasPictureName(name)) {
        warn("render", "refused to save a render target as '%s': not a plain file name ending in .png", name.c_str());
        return false;
    }
    const std::string path = FileUtils::getInstance()->getWritablePath() + name;
    // Both steps hold the target, so it lives until the file is complete
    // (and is let go even if a reset drops the report).
    RefPtr<RenderTexture> self(this);
    // Pixels are copied when the saver calls this, so drawing done in between reaches the file.
    PictureSaver::getInstance()->saveLater([self] { return self->newImage(); }, path, withAlpha,
                                           [self, path, done](bool ok) {
                                               if (!ok) warn("render", "saving '%s' failed", path.c_str());
                                               if (done) done(self.get(), path, ok);
                                           });
    // Means queued, not written; a later failure arrives through done.
    return true;
}

}  // namespace engine
