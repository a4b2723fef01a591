#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

// What the renderer remembers about a texture, refreshed when it changes.
struct TextureFacts {
    // The largest value stands for "not computed yet", so the first comparison with a texture's
    // version fails and fills the facts in.
    uint64_t version = ~uint64_t(0);
    bool opaque = false;
    uint64_t paddedVersion = ~uint64_t(0);
    PaddedPicture padded;  // made when the texture is first drawn turned or scaled
};

// The facts hang on the texture itself, so they need no table here. The cast relies on
// rendererData holding nothing but a TextureFacts.
TextureFacts& factsOf(const Texture& t) {
    auto* facts = static_cast<TextureFacts*>(t.rendererData.get());
    if (!facts) {
        auto made = std::make_shared<TextureFacts>();
        facts = made.get();
        const_cast<Texture&>(t).rendererData = made;
    }
    if (facts->version != t.getVersion()) {
        const auto& px = t.pixels();
        bool opaque = !px.empty();
        // Looks at alpha bytes only (3, 7, 11 and so on) and stops at the first that is not 255;
        // an empty picture counts as not opaque.
        for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
        facts->opaque = opaque;
        facts->version = t.getVersion();
    }
    return *facts;
}

// The view points into the texture's own pixels without copying, so they must stay in place until
// the pass is executed.
SourceView wholePicture(const Texture& t, bool opaque) {
    return {t.pixels().data(), t.getPixelsWide(), t.getPixelsHigh(), t.getPixelsWide() * 4, opaque};
}

// Compares exactly and ignores the translation: a picture that is only moved still counts as
// identity.
bool isIdentityLinear(const AffineTransform& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }

PixelRect pixelBoundsOf(const Rect& r, int surfaceHeight) {
    // Target space is y up; surface rows run down.
    const int x0 = int(std::floor(r.getMinX() + 0.5f)), x1 = int(std::floor(r.getMaxX() + 0.5f));
    // The top edge in target space becomes the smaller row. With a surface 100 high, y from 10 to
    // 30 gives rows 70 to 90.
    const int y0 = surfaceHeight - int(std::floor(r.getMaxY() + 0.5f));
    const int y1 = surfaceHeight - int(std::floor(r.getMinY() + 0.5f));
    return {x0, y0, x1, y1};
}

}  // namespace

void Framebuffer::resize(int width, int height) {
    // At an unchanged size the old pixels stay, so the caller has to clear them.
    if (width != image_.getWidth() || height != image_.getHeight()) image_ = Image(width, height);
}

void Framebuffer::clear(Color4B c) { fillRect(view(), view().bounds(), c); }

Renderer* Renderer::getInstance() {
    static Renderer renderer;
    return &renderer;
}

void Renderer::setDrawThreads(int threads) {
    threads = std::clamp(threads, 1, kMaxDrawThreads);
    if (threads == drawThreads()) return;
    workers_.reset();
    if (threads > 1) workers_ = std::make_unique<DrawWorkers>(threads);
}

void Renderer::drawNode(Node* node, const AffineTransform& toTarget, const SurfaceView& surface,
                        const PixelRect& clip) {
    draw(node, toTarget, surface, clip, nullptr);
}

void Renderer::draw(Node* node, const AffineTransform& toTarget, const SurfaceView& surface, const PixelRect& clip,
                    const Color4B* clear) {
    if (!surface.pixels) return;
    Pass pass;
    pass.surface = surface;
    pass.clip = clip.intersect(surface.bounds());
    pass.clear = clear;
    if (node) {
        passes_.push_back(&pass);
        visit(node, AffineTransform::identity(), true, toTarget);
        passes_.pop_back();
    }
    execute(pass);
}

void Renderer::visit(Node* node, const AffineTransform& parentToTarget, bool isRoot,
                     const AffineTransform& rootTransform) {
    if (!node->isVisible()) return;
    const AffineTransform toTarget = isRoot ? rootTransform : node->getNodeToParentTransform().concat(parentToTarget);
    Pass& pass = *passes_.back();
    const PixelRect savedClip = pass.clip;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], toTarget, false, {});
    pass.globalZ = node->getGlobalZOrder();
    node->draw(*this, toTarget);
    if (auto* clipper = dynamic_cast<const ClipsChildren*>(node)) {
        const Rect area = toTarget.applyToRect(clipper->childClipRect());
        pass.clip = pass.clip.intersect(pixelBoundsOf(area, pass.surface.height));
    }
    for (; i < children.size(); ++i) visit(children[i], toTarget, false, {});
    pass.clip = savedClip;
}

void Renderer::drawQuad(const TextureQuad& quad, const AffineTransform& toTarget) {
    if (passes_.empty() || !quad.texture || !quad.texture->hasPixels() || quad.opacity == 0) return;
    Pass& pass = *passes_.back();
    if (pass.clip.empty()) return;
    const Texture& tex = *quad.texture;
    // Whole source pixels: the destination shrinks with the source so that
    // one texel still lands on one pixel at scale 1.
    const Rect& s = quad.source;
    const float sx0 = std::clamp(std::round(s.getMinX()), 0.0f, float(tex.getPixelsWide()));
    const float sx1 = std::clamp(std::round(s.getMaxX()), 0.0f, float(tex.getPixelsWide()));
    const float sy0 = std::clamp(std::round(s.getMinY()), 0.0f, float(tex.getPixelsHigh()));
    const float sy1 = std::clamp(std::round(s.getMaxY()), 0.0f, float(tex.getPixelsHigh()));
    if (sx1 <= sx0 || sy1 <= sy0 || s.size.width <= 0 || s.size.height <= 0) return;
    const float kx = quad.dest.size.width / s.size.width, ky = quad.dest.size.height / s.size.height;
    const float dx0 = quad.dest.getMinX() + (sx0 - s.getMinX()) * kx;
    const float dTop = quad.dest.getMaxY() - (sy0 - s.getMinY()) * ky;
    const float dw = (sx1 - sx0) * kx;

    // Source pixel (u, v), y down, to node space: x = dx0 + u*kx (mirrored
    // with flipX), y = dTop - v*ky; then node to target; then target y up
    // to surface rows.
    AffineTransform toNode =
        quad.flipX ? AffineTransform{-kx, 0, 0, -ky, dx0 + dw, dTop} : AffineTransform{kx, 0, 0, -ky, dx0, dTop};
    const AffineTransform flipRows{1, 0, 0, -1, 0, float(pass.surface.height)};
    Command c;
    c.globalZ = pass.globalZ;
    c.order = uint32_t(pass.commands.size());
    c.clip = pass.clip;
    c.quad.toSurface = toNode.concat(toTarget).concat(flipRows);
    TextureFacts& facts = factsOf(tex);
    const PixelRect part{int(sx0), int(sy0), int(sx1), int(sy1)};
    const bool whole = part == PixelRect{0, 0, tex.getPixelsWide(), tex.getPixelsHigh()};
    if (whole && !isIdentityLinear(c.quad.toSurface)) {
        // Turned or scaled: filter from the framed copy.
        if (facts.paddedVersion != tex.getVersion()) {
            facts.padded = PaddedPicture::from(wholePicture(tex, facts.opaque));
            facts.paddedVersion = tex.getVersion();
        }
        c.quad.source = facts.padded.view;
    } else {
        c.quad.source = wholePicture(tex, facts.opaque).sub(part);
    }
    c.quad.opacity = quad.opacity;
    c.quad.tint = quad.tint;
    c.quad.blend = quad.blend;
    c.texture = &tex;
    pass.commands.push_back(c);
}

std::vector<int> Renderer::bandEdges(const Pass& pass, const std::vector<PixelRect>& spans, int bands) const {
    const int y0 = pass.clip.y0, rows = pass.clip.y1 - pass.clip.y0;
    // Pixels each row will draw, roughly: every quad's box, the filtered
    // ones counted twice (they sample before they blend). The clear, or
    // one, more per row so that empty rows are shared out too.
    std::vector<double> change(size_t(rows) + 1, 0.0);
    for (size_t i = 0; i < spans.size(); ++i) {
        const PixelRect& area = spans[i];
        if (area.empty()) continue;
        const bool filtered = !isIdentityLinear(pass.commands[i].quad.toSurface);
        const double perRow = double(area.x1 - area.x0) * (filtered ? 2 : 1);
        change[size_t(area.y0 - y0)] += perRow;
        change[size_t(area.y1 - y0)] -= perRow;
    }
    const double base = pass.clear ? double(pass.clip.x1 - pass.clip.x0) : 1.0;
    std::vector<double> cumulative(size_t(rows) + 1, 0.0);
    double perRow = 0;
    for (int y = 0; y < rows; ++y) {
        perRow += change[size_t(y)];
        cumulative[size_t(y) + 1] = cumulative[size_t(y)] + perRow + base;
    }
    std::vector<int> edges{y0};
    for (int b = 1; b < bands; ++b) {
        const double goal = cumulative.back() * b / bands;
        int y = int(std::lower_bound(cumulative.begin(), cumulative.end(), goal) - cumulative.begin());
        // Every band keeps kMinBandRows rows, and leaves them to those after it.
        y = std::clamp(y0 + y, edges.back() + kMinBandRows, pass.clip.y1 - (bands - b) * kMinBandRows);
        edges.push_back(y);
    }
    edges.push_back(pass.clip.y1);
    return edges;
}

namespace {

// Pictures smaller than this are sampled afresh every frame: keeping them
// saves less than it costs to look them up and to hold them.
constexpr int64_t kKeptMinPixels = 128 * 1024;
// All kept samples together, in screens of the surface drawn.
constexpr int64_t kKeptScreens = 3;

}  // namespace

size_t Renderer::keptSamples() const {
    size_t n = 0;
    for (const Kept& k : kept_) n += k.sampled;
    return n;
}

// In a frame of the screen: a large scaled picture drawn where it was
// drawn last frame, from the same texture version, is sampled once into a
// picture of its own and then drawn from it, a copy or a blend on whole
// pixels that sets the same bytes. Pictures not drawn in a frame are
// dropped.
void Renderer::useKeptSamples(Pass& pass, const std::vector<PixelRect>& spans) {
    for (Kept& k : kept_) k.seen = false;
    int64_t budget = kKeptScreens * int64_t(pass.surface.width) * pass.surface.height;
    for (size_t i = 0; i < pass.commands.size(); ++i) {
        Command& c = pass.commands[i];
        const PixelRect& area = spans[i];
        if (area.empty() || int64_t(area.x1 - area.x0) * (area.y1 - area.y0) < kKeptMinPixels) continue;
        if (!c.texture || !c.texture->rendererData || !samplesAsRows(c.clip, c.quad)) continue;
        const AffineTransform& m = c.quad.toSurface;
        auto same = [&](const Kept& k) {
            const AffineTransform& o = k.toSurface;
            return !k.seen && k.facts == c.texture->rendererData && k.version == c.texture->getVersion() &&
                   k.clip == c.clip && o.a == m.a && o.b == m.b && o.c == m.c && o.d == m.d && o.tx == m.tx &&
                   o.ty == m.ty;
        };
        auto found = std::find_if(kept_.begin(), kept_.end(), same);
        if (found == kept_.end()) {
            Kept k;
            k.facts = c.texture->rendererData;
            k.version = c.texture->getVersion();
            k.toSurface = m;
            k.clip = c.clip;
            k.seen = true;
            kept_.push_back(std::move(k));
            continue;
        }
        found->seen = true;
        if (!found->sampled) {
            if (budget < int64_t(area.x1 - area.x0) * (area.y1 - area.y0)) continue;
            sampleQuad(c.clip, c.quad, found->samples);
            found->sampled = true;
        }
        budget -= int64_t(found->samples.width) * found->samples.height;
        c.quad = found->samples.asQuad(c.quad);
    }
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Kept& k) { return !k.seen; }), kept_.end());
}

void Renderer::execute(Pass& pass) {
    lastQuads_ = pass.commands.size();
    if (pass.clip.empty()) return;
    std::stable_sort(pass.commands.begin(), pass.commands.end(),
                     [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    // The surface pixels each command can touch (its box, a pixel wider for
    // the filter's soft edge), so that a band skips those that miss it.
    std::vector<PixelRect> spans(pass.commands.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        const Command& c = pass.commands[i];
        const SourceView& s = c.quad.source;
        const Rect box = c.quad.toSurface.applyToRect(Rect(0, 0, float(s.width), float(s.height)));
        auto side = [](float v) { return int(std::clamp(v, -1.0e9f, 1.0e9f)); };
        spans[i] = c.clip.intersect(pass.clip).intersect(
            {side(std::floor(box.getMinX())) - 1, side(std::floor(box.getMinY())) - 1,
             side(std::ceil(box.getMaxX())) + 1, side(std::ceil(box.getMaxY())) + 1});
    }
    // Bands the size of a cache, and with threads at least two per thread
    // (one that finishes early takes another, which evens out what the
    // estimate of each band missed).
    const int rows = pass.clip.y1 - pass.clip.y0, threads = drawThreads();
    const int64_t bytes = int64_t(rows) * (pass.clip.x1 - pass.clip.x0) * 4;
    const int bands = std::clamp(std::max(threads > 1 ? threads * 2 : 1, int((bytes + kBandBytes - 1) / kBandBytes)), 1,
                                 std::max(1, rows / kMinBandRows));
    const std::vector<int> edges =
        bands > 1 ? bandEdges(pass, spans, bands) : std::vector<int>{pass.clip.y0, pass.clip.y1};
    // What each opaque quad sets whatever lies under it: in a band, the
    // clear and every quad such a cover hides are skipped. Only covers
    // over all of a band's rows are looked at (the backgrounds and large
    // panels that hide most), so a band checks few.
    std::vector<PixelRect> covers;
    std::vector<uint32_t> covering;
    if (skipHidden_) {
        covers.resize(spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].empty()) continue;
            covers[i] = opaqueCover(pass.commands[i].clip, pass.commands[i].quad).intersect(spans[i]);
            if (!covers[i].empty()) covering.push_back(uint32_t(i));
        }
    }
    // Scaled pictures that stay put are drawn from their kept samples (the
    // covers above come from the quads as they were: the same pixels).
    if (keepSamples_ && pass.clear) useKeptSamples(pass, spans);
    auto drawBand = [&](int band) {
        const int top = edges[size_t(band)], bottom = edges[size_t(band) + 1];
        // Covers over the band's rows, nearest the viewer last.
        thread_local std::vector<uint32_t> over;
        over.clear();
        size_t first = 0;
        bool clear = pass.clear != nullptr;
        for (uint32_t j : covering) {
            const PixelRect& c = covers[j];
            if (c.y0 > top || c.y1 < bottom) continue;
            if (c.x0 <= pass.clip.x0 && c.x1 >= pass.clip.x1) {
                // Everything before it is hidden in this band.
                first = j;
                clear = false;
                over.clear();
            }
            over.push_back(j);
        }
        auto hidden = [&](size_t i) {
            for (uint32_t j : over)
                if (j > i && covers[j].x0 <= spans[i].x0 && covers[j].x1 >= spans[i].x1) return true;
            return false;
        };
        if (clear) fillRect(pass.surface, {pass.clip.x0, top, pass.clip.x1, bottom}, *pass.clear);
        for (size_t i = first; i < spans.size(); ++i) {
            if (spans[i].y1 <= top || spans[i].y0 >= bottom || hidden(i)) continue;
            const Command& c = pass.commands[i];
            engine::drawQuad(pass.surface, c.clip.intersect({c.clip.x0, top, c.clip.x1, bottom}), c.quad);
        }
    };
    if (workers_ && bands > 1) {
        workers_->run(bands, drawBand);
    } else {
        for (int b = 0; b < bands; ++b) drawBand(b);
    }
}

Framebuffer& Renderer::renderScene(Scene* scene, Color4B background) {
    const Size visible = Director::getInstance()->getVisibleSize();
    screen_.resize(int(std::ceil(visible.width - 0.01f)), int(std::ceil(visible.height - 0.01f)));
    draw(scene, scene ? scene->getNodeToParentTransform() : AffineTransform::identity(), screen_.view(),
         screen_.view().bounds(), &background);
    return screen_;
}

void Renderer::drawSceneInto(Scene* scene, const SurfaceView& surface, float pixelsPerUnit, Color4B background) {
    const AffineTransform toSurface =
        scene ? scene->getNodeToParentTransform().concat(AffineTransform::scale(pixelsPerUnit, pixelsPerUnit))
              : AffineTransform::identity();
    draw(scene, toSurface, surface, surface.bounds(), &background);
}

Image captureRunningScene() {
    // Returned by value, so the result is a copy that later frames drawn into the shared
    // framebuffer do not alter.
    return Renderer::getInstance()->renderScene(Director::getInstance()->getRunningScene()).image();
}

bool saveScreenshot(const std::string& path) { return captureRunningScene().saveToFile(path, true); }

}  // namespace engine
