// A tiny built-in 5 x 7 pixel font for the labels of the contact sheet:
// digits, letters (lower case is drawn as upper case), space and - _ . : / ( ).
// Any other character is drawn as '?'.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace headless {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// True where the glyph of `c` has ink (column from the left, row from the top).
bool glyphPixel(char c, int column, int row);
// Width in pixels of `text` drawn at `scale` (one blank column between glyphs).
int textWidth(const std::string& text, int scale);
// Draws `text` with its top-left corner at (x, y) into a tightly packed RGBA8
// picture (rows from the top), clipped to the picture. `colour` is written
// as is (premultiplied).
void drawText(uint8_t* rgba, int width, int height, int x, int y, const std::string& text, int scale,
              engine::Color4B colour);

}  // namespace headless
