// The software renderer: draws a node and its subtree into an RGBA8
// premultiplied surface. Target space is pixels with the origin at the
// bottom left, y up, one pixel per design unit (the surface itself is
// stored top row first).
//
// Order: a node's children with negative local z first, then the node, then
// the rest (local z, then insertion order); over that, every draw is sorted
// by global z-order, ties kept in visiting order. Hidden nodes and their
// subtrees draw nothing; opacity is the node's own.
//
// Drawing goes by horizontal bands of rows: each band is cleared (when the
// frame is) and then draws every quad over it, clipped to its rows, while
// its pixels are still in the core's cache; with several threads, they
// share out the bands. A pixel's bytes depend only on the quads over it, in
// order, so any number of bands gives the same picture as one. Collecting
// the quads (node visits, the textures' cached facts) stays on the calling
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Compositor.h"
#include "engine/render/DrawWorkers.h"
#include "engine/render/Image.h"
#include "engine/scene/DrawSink.h"

namespace engine {

class Node;
class Scene;

// A node that limits its children to a rectangle of its own space (scroll
// views). The renderer asks while visiting.
class ClipsChildren {
public:
    virtual ~ClipsChildren() = default;
    virtual Rect childClipRect() const = 0;
};

// An owned RGBA8 premultiplied picture to draw into (the screen's frame).
class Framebuffer {
public:
    void resize(int width, int height);
    void clear(Color4B premultiplied);
    int getWidth() const { return image_.getWidth(); }
    int getHeight() const { return image_.getHeight(); }
    SurfaceView view() { return {image_.data(), image_.getWidth(), image_.getHeight(), image_.getWidth() * 4}; }
    const Image& image() const { return image_; }

private:
    Image image_;
};

class Renderer : public DrawSink {
public:
    static constexpr int kMaxDrawThreads = 16;
    // Bands are not cut thinner than this: below it the set-up of each quad
    // in each band costs more than the threads save.
    static constexpr int kMinBandRows = 32;  // pixels
    // A band's pixels, about what a core's cache keeps beside the pictures.
    static constexpr int kBandBytes = 256 * 1024;

    static Renderer* getInstance();

    // Threads that draw each frame and render target, the calling thread
    // counted (clamped to 1..kMaxDrawThreads; 1 draws on the caller alone).
    // Call it between frames, from the thread that draws.
    void setDrawThreads(int threads);
    int drawThreads() const { return workers_ ? workers_->threads() : 1; }

    // Draws `node` (own transform `toTarget`: node space to target space)
    // and its subtree into `surface`, within `clip` (surface pixels).
    void drawNode(Node* node, const AffineTransform& toTarget, const SurfaceView& surface, const PixelRect& clip);
    void drawNode(Node* node, const AffineTransform& toTarget, const SurfaceView& surface) {
        drawNode(node, toTarget, surface, surface.bounds());
    }

    // The running scene's frame at the visible size in design units,
    // cleared to `background` first.
    Framebuffer& renderScene(Scene* scene, Color4B background = {0, 0, 0, 255});
    // The scene drawn into a picture the caller owns at `pixelsPerUnit`
    // surface pixels per design unit, cleared to `background` first: the
    // frame a phone's host shows at its own resolution.
    void drawSceneInto(Scene* scene, const SurfaceView& surface, float pixelsPerUnit,
                       Color4B background = {0, 0, 0, 255});
    Framebuffer& framebuffer() { return screen_; }

    // Collects one quad while a node draws (DrawSink).
    void drawQuad(const TextureQuad& quad, const AffineTransform& toTarget) override;

    // Quads drawn by the last drawNode (tests and benchmarks).
    size_t lastQuadCount() const { return lastQuads_; }

private:
    struct Command {
        float globalZ;
        uint32_t order;
        PixelRect clip;
        QuadDraw quad;
    };
    struct Pass {
        SurfaceView surface;
        PixelRect clip;
        const Color4B* clear = nullptr;  // the colour the clip is cleared to first, if any
        float globalZ = 0;               // of the node drawing now
        std::vector<Command> commands;
    };
    void draw(Node* node, const AffineTransform& toTarget, const SurfaceView& surface, const PixelRect& clip,
              const Color4B* clear);
    void visit(Node* node, const AffineTransform& parentToTarget, bool isRoot, const AffineTransform& rootTransform);
    void execute(Pass& pass);
    // Row where each band starts (and the end), so that bands carry about
    // the same number of pixels to draw; `spans` holds the rows each
    // command touches.
    std::vector<int> bandEdges(const Pass& pass, const std::vector<PixelRect>& spans, int bands) const;

    std::unique_ptr<DrawWorkers> workers_;
    std::vector<Pass*> passes_;  // a render target may be drawn while another draws
    Framebuffer screen_;
    size_t lastQuads_ = 0;
};

// Draws the running scene at the visible size and returns the picture.
Image captureRunningScene();
// Writes the running scene as a PNG file (synchronously). Logs on failure.
bool saveScreenshot(const std::string& path);

}  // namespace engine
