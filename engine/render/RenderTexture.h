// An off-screen picture to draw nodes into, which can also be shown in the
// scene like a sprite (its picture is centred on its position: content size
// = pixel size, anchor (0.5, 0.5)).
//
// Target pixel (x, y) is target coordinate (x, y), origin at the bottom
// left, one pixel per design unit. Drawing a node uses the node's own
// transform only (its ancestors are ignored), its descendants relative to
// it. Drawing is immediate: the pixels are final when visit() returns.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace engine {

class RenderTexture : public Node {
public:
    // RGBA8 of the given pixel size (1..8192 a side). The depth/stencil flag
    // is accepted for compatibility; nothing here needs it.
    static RenderTexture* create(int width, int height, bool depthStencil = false);
    // How many create() calls failed in this process (a size past the
    // picture limit): a headless run fails on any.
    static int failedCreationCount();
    bool init() override { return true; }
    bool initWithSize(int width, int height);

    // begin/end bracket a drawing step; beginWithClear clears first.
    // Colours are straight RGBA in 0..1.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Draws `node` and its subtree into the picture (hidden nodes draw nothing).
    void visit(Node* node);

    // Writes the picture as PNG into the writable directory with the next
    // frame; `name` must be a plain file name. The target stays alive until
    // the file is complete; `done` then runs on the main thread with the
    // full path and whether it worked. Returns false (and logs) when the
    // save cannot even be queued.
    using SaveDone = std::function<void(RenderTexture*, const std::string& path, bool ok)>;
    bool saveToFile(const std::string& name, bool withAlpha = true, SaveDone done = nullptr);

    // A copy of the picture as it is now.
    Image newImage() const;
    Texture* getTexture() const { return texture_.get(); }
    // The sprite that shows the picture in the scene.
    Sprite* getSprite() const { return sprite_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

private:
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
