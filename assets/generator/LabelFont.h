// A 5x7 bitmap font for placeholder labels: capitals, digits and a few
// marks; lower case is drawn as capitals, anything else as a small box.
#pragma once

#include <cstdint>

namespace assets {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Seven rows, top first; bit 4 is the leftmost column.
const uint8_t* glyphRows(char c);

}  // namespace assets
