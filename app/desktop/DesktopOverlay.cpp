/*
 * Paints the overlays with plain loops over the RGBA bytes: a strip is filled row by row and
 * clamped to the frame, a curtain darkens the pixels already there, and text goes on last so that
 * it keeps full brightness.
 */
#include "app/desktop/DesktopOverlay.h"

#include <algorithm>

#include "app/headless/BitmapFont.h"

namespace desktop {
namespace {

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

void centredText(FrameRef f, int y, const std::string& text, int scale) {
    const int x = (f.width - headless::textWidth(text, scale)) / 2;
    headless::drawText(f.rgba, f.width, f.height, x, y, text, scale, {255, 255, 255, 255});
}

}  // namespace

void drawBanner(FrameRef frame, int heightPixels, const std::string& label) {
    if (heightPixels <= 0) return;
    fill(frame, frame.height - heightPixels, frame.height, 40, 90, 160);
    // One step of text size for every 20 rows, held between 1 and 3: a 45-row strip gets 2, a
    // 100-row strip stays at 3.
    const int scale = std::max(1, std::min(3, heightPixels / 20));
    centredText(frame, frame.height - heightPixels / 2 - headless::kGlyphHeight * scale / 2, label, scale);
}

void drawCurtain(FrameRef frame, const std::string& title, const std::string& hint) {
    // Divides the colour bytes by four (200 becomes 50) and leaves alpha alone. It works in place,
    // so a second call on the same frame would darken it again.
    for (size_t i = 0; i < static_cast<size_t>(frame.width) * frame.height; ++i)
        for (int c = 0; c < 3; ++c) frame.rgba[i * 4 + c] = static_cast<uint8_t>(frame.rgba[i * 4 + c] / 4);
    const int scale = std::max(1, frame.width / 160);
    centredText(frame, frame.height / 2 - 2 * headless::kGlyphHeight * scale, title, scale);
    centredText(frame, frame.height / 2 + headless::kGlyphHeight * scale, hint, std::max(1, scale / 2));
}

}  // namespace desktop
