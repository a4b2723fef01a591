/*
 * Paints the banner strip and the curtain by writing straight into the caller's pixel buffer.
 * Nothing is kept between calls: sizes and positions are worked out afresh from the frame's
 * dimensions. curtainButtons() is the single source of the button rectangles, and drawCurtain()
 * paints from it, so a hit test made with the same frame size and curtain matches what is on
 * screen.
 */
#include "app/desktop/DesktopOverlay.h"

#include <algorithm>

#include "app/headless/BitmapFont.h"

namespace desktop {
namespace {

// Fills whole rows from y0 up to but not including y1. Both ends are clipped to the frame, so a
// strip taller than the frame covers it without writing outside the buffer.
void fill(FrameRef f, int y0, int y1, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y) {
        uint8_t* row = f.rgba + static_cast<size_t>(y) * f.width * 4;
        for (int x = 0; x < f.width; ++x) {
            row[x * 4 + 0] = r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = b;
            row[x * 4 + 3] = 255;
        }
    }
}

// Ends are exclusive and clipped on all four sides. The colour's own alpha is ignored: pixels are
// overwritten as opaque, not blended.
void fillRect(FrameRef f, int x0, int y0, int x1, int y1, engine::Color4B c) {
    for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y) {
        uint8_t* row = f.rgba + static_cast<size_t>(y) * f.width * 4;
        for (int x = std::max(0, x0); x < std::min(f.width, x1); ++x) {
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = 255;
        }
    }
}

// Text sized by the frame's width, and by its height on a landscape screen,
// so that the title, the hint and the buttons always fit.
int titleScale(int frameWidth, int frameHeight) { return std::max(1, std::min(frameWidth, frameHeight / 2) / 160); }
// Two thirds of the title's scale, rounded down but at least 1. A 1080 x 2340 frame gives
// min(1080, 1170) / 160 = 6 for the title and 4 for buttons; turned to landscape it gives 3 and 2.
int buttonScale(int frameWidth, int frameHeight) { return std::max(1, titleScale(frameWidth, frameHeight) * 2 / 3); }

void centredText(FrameRef f, int y, const std::string& text, int scale) {
    const int x = (f.width - headless::textWidth(text, scale)) / 2;
    headless::drawText(f.rgba, f.width, f.height, x, y, text, scale, {255, 255, 255, 255});
}

}  // namespace

void drawBanner(FrameRef frame, int heightPixels, const std::string& label) {
    if (heightPixels <= 0) return;
    fill(frame, frame.height - heightPixels, frame.height, 40, 90, 160);
    // One step of text size per 20 pixels of banner, held between 1 and 3: a 30 pixel strip gets
    // 1, a 150 pixel strip would get 7 and is capped at 3.
    const int scale = std::max(1, std::min(3, heightPixels / 20));
    centredText(frame, frame.height - heightPixels / 2 - headless::kGlyphHeight * scale / 2, label, scale);
}

std::vector<OverlayButton> curtainButtons(int frameWidth, int frameHeight, const Curtain& curtain) {
    std::vector<OverlayButton> buttons;
    if (curtain.buttons.empty()) return buttons;
    const int scale = buttonScale(frameWidth, frameHeight);
    const int pad = headless::kGlyphHeight * scale;  // around the label
    const int gap = 2 * pad;                         // between two buttons
    const int height = headless::kGlyphHeight * scale + 2 * pad;
    // As wide as the widest label needs, all alike, so yes and no look equal.
    int width = frameWidth / 5;
    for (const std::string& label : curtain.buttons)
        width = std::max(width, headless::textWidth(label, scale) + 2 * pad);
    const int count = static_cast<int>(curtain.buttons.size());
    // The row is count widths plus count - 1 gaps, and half of what remains goes to its left.
    int x = (frameWidth - (count * width + (count - 1) * gap)) / 2;
    // Measured in title-sized glyphs: the hint starts one glyph height below the middle and is at
    // most one high, so the buttons at four stay clear of it.
    const int y = frameHeight / 2 + 4 * headless::kGlyphHeight * titleScale(frameWidth, frameHeight);
    for (const std::string& label : curtain.buttons) {
        buttons.push_back({x, y, width, height, label});
        x += width + gap;
    }
    return buttons;
}

void drawCurtain(FrameRef frame, const Curtain& curtain) {
    // Quarters each colour channel (200 becomes 50) and leaves alpha alone. The darkening works in
    // place, so a second call on the same pixels would darken them again; it needs a freshly drawn
    // frame.
    for (size_t i = 0; i < static_cast<size_t>(frame.width) * frame.height; ++i)
        for (int c = 0; c < 3; ++c) frame.rgba[i * 4 + c] = static_cast<uint8_t>(frame.rgba[i * 4 + c] / 4);
    const int scale = titleScale(frame.width, frame.height);
    centredText(frame, frame.height / 2 - 2 * headless::kGlyphHeight * scale, curtain.title, scale);
    centredText(frame, frame.height / 2 + headless::kGlyphHeight * scale, curtain.hint, std::max(1, scale / 2));
    const int labelScale = buttonScale(frame.width, frame.height);
    const int border = std::max(1, labelScale);
    for (const OverlayButton& b : curtainButtons(frame.width, frame.height, curtain)) {
        // A white rectangle with a smaller blue one on top leaves a white outline `border` pixels
        // thick.
        fillRect(frame, b.x, b.y, b.x + b.width, b.y + b.height, {255, 255, 255, 255});
        fillRect(frame, b.x + border, b.y + border, b.x + b.width - border, b.y + b.height - border,
                 {60, 110, 200, 255});
        const int tx = b.x + (b.width - headless::textWidth(b.label, labelScale)) / 2;
        const int ty = b.y + (b.height - headless::kGlyphHeight * labelScale) / 2;
        headless::drawText(frame.rgba, frame.width, frame.height, tx, ty, b.label, labelScale, {255, 255, 255, 255});
    }
}

}  // namespace desktop
