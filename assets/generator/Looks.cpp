#include "assets/generator/Looks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "assets/generator/LabelFont.h"
#include "assets/generator/Outline.h"
#include "assets/generator/Silhouettes.h"

namespace assets {
namespace {

Rgb mix(Rgb a, Rgb b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb darker(Rgb c) { return {uint8_t(c.r * 0.6f), uint8_t(c.g * 0.6f), uint8_t(c.b * 0.6f)}; }

float luminance(Rgb c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

constexpr Rgb kInk{40, 40, 60};
constexpr Rgb kWhite{255, 255, 255};

Rgb toned(Tone tone, Rgb fill) {
    switch (tone) {
        case Tone::Fill: return fill;
        case Tone::Light: return mix(fill, kWhite, 0.5f);
        case Tone::Dark: return darker(fill);
        case Tone::White: return luminance(fill) > 215 ? mix(fill, kInk, 0.55f) : kWhite;
        case Tone::Shine: return kWhite;
        case Tone::Ink: return kInk;
    }
    return fill;
}

// Lays colours over a premultiplied picture.
class Painter {
public:
    explicit Painter(engine::Image& img) : img_(img) {}

    // Straight colour `c` over the pixel with coverage `a` (0..1).
    void blend(int x, int y, Rgb c, float a) {
        uint8_t* p = img_.data() + (size_t(y) * img_.getWidth() + x) * 4;
        const float k = 1 - a;
        p[0] = uint8_t(c.r * a + p[0] * k + 0.5f);
        p[1] = uint8_t(c.g * a + p[1] * k + 0.5f);
        p[2] = uint8_t(c.b * a + p[2] * k + 0.5f);
        p[3] = uint8_t(255 * a + p[3] * k + 0.5f);
    }

    // The outline's inside in `fill`, its soft edge blended; with `rimWidth`
    // above 0 a band that wide along the edge is `rim` instead.
    void paint(const Outline& o, Rgb fill, float alpha = 1, float rimWidth = 0, Rgb rim = {}) {
        for (int y = o.top(); y <= o.bottom(); ++y)
            for (int x = o.left(); x <= o.right(); ++x) {
                const float d = o.distance(x + 0.5f, y + 0.5f);
                const float cover = coverageAt(d) * alpha;
                if (cover <= 0) continue;
                Rgb c = fill;
                if (rimWidth > 0) c = mix(rim, fill, coverageAt(d + rimWidth));
                blend(x, y, c, cover);
            }
    }

    // `text` centred in the rectangle, as large as fits (up to `maxScale`
    // times), wrapped over lines at the smallest size when one line does not fit.
    void label(const std::string& text, int x0, int y0, int x1, int y1, Rgb ink, int maxScale = 4) {
        const int w = x1 - x0, h = y1 - y0;
        if (text.empty() || w < kGlyphWidth || h < kGlyphHeight) return;
        const int cell = kGlyphWidth + 1, lineHeight = kGlyphHeight + 2;
        int scale = 1;
        while (scale < maxScale && int(text.size()) * cell * (scale + 1) <= w - 4 && lineHeight * (scale + 1) <= h)
            ++scale;
        std::vector<std::string> lines{text};
        if (scale == 1) {
            const size_t perLine = size_t(std::max(1, (w - 2) / cell));
            lines.clear();
            for (size_t i = 0; i < text.size(); i += perLine) lines.push_back(text.substr(i, perLine));
            const size_t maxLines = size_t(std::max(1, h / lineHeight));
            if (lines.size() > maxLines) lines.resize(maxLines);
        }
        int y = y0 + (h - int(lines.size()) * lineHeight * scale) / 2 + scale;
        for (const std::string& line : lines) {
            drawLine(line, x0 + (w - int(line.size()) * cell * scale) / 2, y, scale, ink);
            y += lineHeight * scale;
        }
    }

    // `text` as large as fits (up to `maxScale` times) on the shape already
    // painted: every letter, with a margin, on opaque pixels, so the name
    // stays on the thing and never runs over the clear pixels round it.
    // Broken at spaces over up to three lines when one does not fit; centred
    // across, as near the middle of `y0..y1` as the shape allows. Where even
    // the smallest size finds no room, the leading words go ("DECOR 4" on
    // thin candles prints "4": the shape says the rest); where the last word
    // finds none either, nothing is printed.
    void labelOnShape(const std::string& text, int y0, int y1, Rgb ink, int maxScale) {
        for (size_t from = 0; from < text.size();) {
            if (labelFits(text.substr(from), y0, y1, ink, maxScale)) return;
            from = text.find(' ', from);
            if (from == std::string::npos) return;
            from = text.find_first_not_of(' ', from);
            if (from == std::string::npos) return;
        }
    }

private:
    bool labelFits(const std::string& text, int y0, int y1, Rgb ink, int maxScale) {
        if (text.empty()) return false;
        const int w = img_.getWidth(), h = img_.getHeight();
        // The shape's body: as opaque as the picture gets (a see-through
        // blush is printed on too), its soft rim not. Pixels off it are
        // counted over every rectangle from the top-left corner.
        const uint8_t* px = img_.data();
        int most = 0;
        for (size_t i = 3; i < size_t(w) * h * 4; i += 4) most = std::max<int>(most, px[i]);
        const int body = std::max(1, int(most * kBodyShare));
        std::vector<int> clear(size_t(w + 1) * (h + 1), 0);
        auto at = [&](int x, int y) -> int& { return clear[size_t(y) * (w + 1) + x]; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (px[(size_t(y) * w + x) * 4 + 3] < body);
        auto solid = [&](int x0, int top, int x1, int bottom) {
            if (x0 < 0 || top < 0 || x1 > w || bottom > h) return false;
            return at(x1, bottom) - at(x0, bottom) - at(x1, top) + at(x0, top) == 0;
        };
        const int cell = kGlyphWidth + 1, lineHeight = kGlyphHeight + 2;
        const int middle = (y0 + y1) / 2;
        for (int scale = maxScale; scale >= 1; --scale)
            for (size_t count = 1; count <= 3; ++count) {
                const std::vector<std::string> lines = wrapWords(text, count);
                if (lines.size() != count) continue;
                const int blockHeight = int(lines.size()) * lineHeight * scale;
                const int margin = scale;
                // From the middle outwards, a step at a time: down and up,
                // then, on each height, right and left.
                auto outwards = [scale](int i) { return (i + 1) / 2 * scale * (i % 2 ? 1 : -1); };
                for (int i = 0, dy = 0; std::abs(dy = outwards(i)) <= h; ++i) {
                    const int top = middle - blockHeight / 2 + dy;
                    if (top + blockHeight / 2 < y0 || top + blockHeight / 2 > y1) continue;
                    for (int j = 0, dx = 0; 2 * std::abs(dx = outwards(j)) <= w; ++j) {
                        bool fits = true;
                        for (size_t i = 0; i < lines.size() && fits; ++i) {
                            const int lw = int(lines[i].size()) * cell * scale - scale;
                            const int lx = (w - lw) / 2 + dx, ly = top + int(i) * lineHeight * scale + scale;
                            fits =
                                solid(lx - margin, ly - margin, lx + lw + margin, ly + kGlyphHeight * scale + margin);
                        }
                        if (!fits) continue;
                        drawLines(lines, top, dx, scale, ink);
                        return true;
                    }
                }
            }
        return false;
    }

    // A pixel this share of the picture's most opaque one is the shape's body.
    static constexpr float kBodyShare = 0.98f;

    // `text` broken at spaces into `count` lines as even as the words allow
    // (fewer when it has fewer words).
    static std::vector<std::string> wrapWords(const std::string& text, size_t count) {
        std::vector<std::string> words;
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find(' ', start), text.size());
            if (end > start) words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        if (words.size() < count) return words.size() == 1 && count == 1 ? words : std::vector<std::string>{};
        // The narrowest widest line over every way to break the words.
        std::vector<std::string> best;
        size_t bestWidth = SIZE_MAX;
        std::vector<size_t> cuts(count - 1);
        std::function<void(size_t, size_t)> choose = [&](size_t k, size_t from) {
            if (k == cuts.size()) {
                std::vector<std::string> lines;
                size_t begin = 0, widest = 0;
                for (size_t c = 0; c <= cuts.size(); ++c) {
                    const size_t end = c < cuts.size() ? cuts[c] : words.size();
                    std::string line;
                    for (size_t i = begin; i < end; ++i) line += (i > begin ? " " : "") + words[i];
                    widest = std::max(widest, line.size());
                    lines.push_back(line);
                    begin = end;
                }
                if (widest < bestWidth) bestWidth = widest, best = lines;
                return;
            }
            for (size_t at = from; at + (cuts.size() - k) <= words.size() - 1; ++at) {
                cuts[k] = at + 1;
                choose(k + 1, at + 1);
            }
        };
        choose(0, 0);
        return best;
    }

    // Each line centred across, moved `dx` to the right.
    // One line of glyphs from (x, y), each `scale` times its size.
    void drawLine(const std::string& line, int x, int y, int scale, Rgb ink) {
        const int cell = kGlyphWidth + 1;
        for (char ch : line) {
            const uint8_t* rows = glyphRows(ch);
            for (int gy = 0; gy < kGlyphHeight * scale; ++gy)
                for (int gx = 0; gx < kGlyphWidth * scale; ++gx)
                    if (rows[gy / scale] & (0x10 >> (gx / scale))) dot(x + gx, y + gy, ink);
            x += cell * scale;
        }
    }

    void drawLines(const std::vector<std::string>& lines, int top, int dx, int scale, Rgb ink) {
        const int cell = kGlyphWidth + 1, lineHeight = kGlyphHeight + 2;
        int y = top + scale;
        for (const std::string& line : lines) {
            drawLine(line, (img_.getWidth() - (int(line.size()) * cell * scale - scale)) / 2 + dx, y, scale, ink);
            y += lineHeight * scale;
        }
    }

    void dot(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= img_.getWidth() || y >= img_.getHeight()) return;
        blend(x, y, c, 1);
    }
    engine::Image& img_;
};

// Clear pixels all round a shape, so it shows as a cut-out, not a box.
float insetFor(int w, int h) { return std::clamp(std::round(std::min(w, h) * 0.04f), 1.0f, 6.0f); }
float rimFor(int w, int h) { return std::clamp(std::min(w, h) * 0.025f, 1.0f, 4.0f); }

Place inner(int w, int h) {
    const float m = insetFor(w, h);
    return {m, m, w - 2 * m, h - 2 * m};
}

void paintLayers(Painter& painter, const Silhouette& layers, Place place, int w, int h, Rgb colour) {
    const float rim = rimFor(int(place.w), int(place.h));
    for (const Layer& layer : layers) {
        const Rgb c = toned(layer.tone, colour);
        painter.paint(Outline(layer.pieces, place, w, h), c, layer.alpha, layer.rim ? rim : 0, darker(c));
    }
}

Rgb inkOn(Rgb fill) { return luminance(fill) < 120 ? Rgb{245, 245, 250} : kInk; }

// Soft round: alpha falls smoothly from the centre to the rim (the erasing
// brushes and the particles rely on this falloff).
void softRound(engine::Image& img) {
    Painter p(img);
    const int w = img.getWidth(), h = img.getHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            const float d2 = dx * dx + dy * dy;
            if (d2 < 1) p.blend(x, y, kWhite, std::min(1.0f, (1 - d2) * (1 - d2)));
        }
}

// A room: the wall, a floor along the lower third, the name near the top.
void background(engine::Image& img, Rgb colour, const std::string& label) {
    const int w = img.getWidth(), h = img.getHeight();
    const Rgb floor = mix(colour, darker(colour), 0.25f);
    const int floorTop = h * 7 / 10;
    uint8_t* p = img.data();
    for (int y = 0; y < h; ++y) {
        const Rgb c = y < floorTop ? colour : floor;
        for (int x = 0; x < w; ++x, p += 4) p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    Painter(img).label(label, 0, h * 14 / 100, w, h * 14 / 100 + std::max(8, h / 40), inkOn(colour));
}

void opaque(engine::Image& img, Rgb colour, const std::string& label) {
    uint8_t* p = img.data();
    for (size_t i = 0; i < size_t(img.getWidth()) * img.getHeight(); ++i, p += 4)
        p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = 255;
    Painter(img).label(label, 0, 0, img.getWidth(), img.getHeight(), inkOn(colour));
}

// The width of a "frame" look's band, in pixels.
int frameBand(int w, int h) { return std::max(2, int(std::min(w, h) * 0.14f)); }

// A rounded band round a see-through window (the front hair round a face,
// a photo frame): whatever lies beneath the window stays visible.
void frame(engine::Image& img, Rgb colour, const std::string& label) {
    const int w = img.getWidth(), h = img.getHeight();
    const float bu = float(frameBand(w, h)) / w, bv = float(frameBand(w, h)) / h;
    Painter p(img);
    p.paint(Outline({box(0, 0, 1, 1, 0.12f), cut(box(bu, bv, 1 - bu, 1 - bv, 0.1f))}, {0, 0, float(w), float(h)}, w, h),
            colour, 1, rimFor(w, h), darker(colour));
    p.label(label, 0, 0, w, frameBand(w, h), inkOn(colour));
}

// A round button with its glyph and, where there is room, its name under it.
// A category button may carry its items' shape as its glyph, drawn white.
Silhouette glyphOf(const std::string& name) {
    if (const Silhouette* g = buttonGlyph(name)) return *g;
    const Silhouette* s = silhouette(name);
    if (!s) throw std::invalid_argument("no button glyph \"" + name + "\"");
    Silhouette white = *s;
    for (Layer& layer : white) {
        if (layer.tone == Tone::Fill) layer.tone = Tone::White;
        layer.rim = false;
        layer.alpha = std::max(layer.alpha, 0.8f);
    }
    return white;
}

void button(engine::Image& img, Rgb colour, const std::string& glyphName, const std::string& label) {
    const Silhouette glyph = glyphOf(glyphName);
    const int w = img.getWidth(), h = img.getHeight();
    Painter p(img);
    const Place place = inner(w, h);
    paintLayers(p, *silhouette("circle"), place, w, h, colour);
    const bool named = !label.empty() && std::min(w, h) >= 70;
    const float side = std::min(place.w, place.h) * (named ? 0.42f : 0.5f);
    const float cx = place.x + place.w / 2, cy = place.y + place.h * (named ? 0.42f : 0.5f);
    paintLayers(p, glyph, {cx - side / 2, cy - side / 2, side, side}, w, h, colour);
    if (named) {
        const int top = int(cy + side / 2 + place.h * 0.04f);
        p.label(label, int(place.x + place.w * 0.18f), top, int(place.x + place.w * 0.82f), top + int(place.h * 0.16f),
                inkOn(colour));
    }
}

// Where a character's head sits, in the picture's unit square.
struct Head {
    float cx, cy, rx, ry;
};

// A character: a standing figure, a bust (head and shoulders, the face
// large), or a face. The head carries eyes and a smile, so a newcomer sees
// at once where the face is and what is laid over it.
void character(engine::Image& img, const std::string& look, Rgb skin, Head head, const std::string& label) {
    const int w = img.getWidth(), h = img.getHeight();
    Painter p(img);
    const Place place = inner(w, h);
    const Rgb clothes = mix(skin, Rgb{120, 150, 220}, 0.55f);
    std::vector<Piece> body;
    float labelTop = 0.6f, labelBottom = 0.8f;
    const bool standing = look == "figure" || look == "figure_arm_apart";
    if (standing) {
        const float neck = head.cy + head.ry;
        body = {segment(0.5f, neck - 0.02f, 0.5f, neck + 0.06f, 0.07f),
                box(0.28f, neck + 0.04f, 0.72f, neck + 0.42f, 0.12f),
                segment(0.7f, neck + 0.07f, 0.9f, neck + 0.38f, 0.06f), segment(0.4f, neck + 0.4f, 0.38f, 0.97f, 0.08f),
                segment(0.6f, neck + 0.4f, 0.62f, 0.97f, 0.08f)};
        // The arm on the picture's left, unless a picture of its own
        // ("arm") lies over the clothes in its place.
        if (look == "figure") body.push_back(segment(0.3f, neck + 0.07f, 0.1f, neck + 0.38f, 0.06f));
        labelTop = neck + 0.12f, labelBottom = neck + 0.3f;
    } else {
        const float neck = head.cy + head.ry;
        body = {box(0.4f, neck - 0.05f, 0.6f, neck + 0.12f), box(0.06f, neck + 0.08f, 0.94f, 1.2f, 0.3f)};
        labelTop = neck + 0.14f, labelBottom = std::min(0.98f, neck + 0.3f);
    }
    paintLayers(p, {Layer{body}}, place, w, h, skin);
    if (standing) {
        const float neck = head.cy + head.ry;
        paintLayers(p, {Layer{{box(0.28f, neck + 0.04f, 0.72f, neck + 0.42f, 0.12f)}}}, place, w, h, clothes);
    }
    const float ex = head.rx * 0.42f, ey = head.ry * 0.05f;
    paintLayers(p,
                {Layer{{ellipse(head.cx, head.cy, head.rx, head.ry)}},
                 Layer{{ellipse(head.cx - ex, head.cy - ey, head.rx * 0.13f, head.ry * 0.09f),
                        ellipse(head.cx + ex, head.cy - ey, head.rx * 0.13f, head.ry * 0.09f),
                        ellipse(head.cx, head.cy + head.ry * 0.36f, head.rx * 0.34f, head.ry * 0.2f),
                        cut(ellipse(head.cx, head.cy + head.ry * 0.28f, head.rx * 0.36f, head.ry * 0.2f))},
                       Tone::Ink,
                       0.8f,
                       false}},
                place, w, h, skin);
    p.label(label, int(place.x + place.w * 0.25f), int(place.y + place.h * labelTop), int(place.x + place.w * 0.75f),
            int(place.y + place.h * labelBottom), kInk);
}

// A hand, palm down, its four fingers up and its thumb to the right.
void hand(engine::Image& img, Rgb skin, const std::string& label) {
    const int w = img.getWidth(), h = img.getHeight();
    Painter p(img);
    const Place place = inner(w, h);
    paintLayers(p,
                {Layer{{ellipse(0.48f, 0.64f, 0.4f, 0.33f), box(0.26f, 0.8f, 0.72f, 1, 0.1f),
                        segment(0.22f, 0.5f, 0.1f, 0.24f, 0.055f), segment(0.36f, 0.4f, 0.35f, 0.06f, 0.06f),
                        segment(0.5f, 0.4f, 0.49f, 0.03f, 0.06f), segment(0.64f, 0.42f, 0.67f, 0.06f, 0.06f),
                        segment(0.78f, 0.62f, 0.95f, 0.38f, 0.07f)}}},
                place, w, h, skin);
    p.label(label, int(w * 0.25f), int(h * 0.84f), int(w * 0.72f), int(h * 0.94f), kInk);
}

}  // namespace

Rgb colourFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return {uint8_t(110 + h % 130), uint8_t(110 + (h >> 8) % 130), uint8_t(110 + (h >> 16) % 130)};
}

const std::vector<std::string>& lookNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"opaque", "background",       "frame", "brush", "dot", "invisible", "button",
                                   "figure", "figure_arm_apart", "bust",  "face",  "hand"};
        for (const std::string& s : silhouetteNames()) n.push_back(s);
        return n;
    }();
    return names;
}

const std::vector<std::string>& glyphNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = buttonGlyphNames();
        for (const std::string& s : silhouetteNames())
            if (std::find(n.begin(), n.end(), s) == n.end()) n.push_back(s);
        return n;
    }();
    return names;
}

engine::Image drawPicture(const PictureSpec& spec) {
    engine::Image img(spec.width, spec.height);
    const std::string& look = spec.look;
    if (look == "invisible") return img;  // a footprint: size without pixels that show
    if (look == "brush" || look == "dot") {
        softRound(img);
        return img;
    }
    if (look == "opaque") {
        opaque(img, spec.colour, spec.label);
    } else if (look == "background") {
        background(img, spec.colour, spec.label);
    } else if (look == "frame") {
        frame(img, spec.colour, spec.label);
    } else if (look == "button") {
        button(img, spec.colour, spec.glyph, spec.label);
    } else if (look == "figure" || look == "figure_arm_apart" || look == "bust" || look == "face") {
        Head head = look == "figure" || look == "figure_arm_apart" ? Head{0.5f, 0.1f, 0.22f, 0.085f}
                    : look == "bust"                               ? Head{0.5f, 0.34f, 0.3f, 0.22f}
                                                                   : Head{0.5f, 0.4f, 0.42f, 0.36f};
        if (spec.head) head = {(*spec.head)[0], (*spec.head)[1], (*spec.head)[2], (*spec.head)[3]};
        character(img, look, spec.colour, head, spec.label);
    } else if (look == "hand") {
        hand(img, spec.colour, spec.label);
    } else if (look == "hair") {
        // Hair frames the face: a clear window where the head lies under it.
        const auto face = spec.head.value_or(std::array<float, 4>{0.5f, 0.42f, 0.32f, 0.27f});
        Silhouette hair = *silhouette("hair");
        hair.front().pieces.push_back(cut(ellipse(face[0], face[1], face[2], face[3])));
        hair.front().pieces.push_back(cut(box(face[0] - face[2], face[1], face[0] + face[2], 1.2f)));
        Painter p(img);
        paintLayers(p, hair, inner(spec.width, spec.height), spec.width, spec.height, spec.colour);
        const float top = face[1] - face[3];  // the label in the hair above the window
        p.labelOnShape(spec.label, 0, int(spec.height * std::max(0.1f, top) * 0.95f), inkOn(spec.colour), 2);
    } else if (const Silhouette* s = silhouette(look)) {
        Painter p(img);
        paintLayers(p, *s, inner(spec.width, spec.height), spec.width, spec.height, spec.colour);
        // The name on the shape, near the middle, and small on anything but
        // a large picture: it names the thing, the shape shows it.
        const int scale = std::min(spec.width, spec.height) >= 300 ? 3 : 2;
        p.labelOnShape(spec.label, 0, spec.height, inkOn(spec.colour), scale);
    } else {
        throw std::invalid_argument("no look \"" + look + "\"");
    }
    return img;
}

}  // namespace assets
