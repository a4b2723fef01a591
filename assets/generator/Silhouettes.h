// The shapes placeholders are made of: items and tools by what they are
// (a dress, a shoe, a soap bar, a shower head...), and the glyphs round
// buttons carry (home, sound, settings...). Each is a few layers of
// outline pieces in the unit square, drawn in tones of the picture's
// colour, so one table serves every size and colour.
#pragma once

#include <string>
#include <vector>

#include "assets/generator/Outline.h"

namespace assets {

// A layer's colour, from the picture's own colour.
enum class Tone {
    Fill,   // the colour itself
    Light,  // halfway to white
    Dark,   // the rim's darker colour
    White,  // a glyph on a button (dark ink on a very light one)
    Shine,  // a highlight: white whatever lies under it
    Ink,    // the label's dark colour
};

struct Layer {
    std::vector<Piece> pieces;
    Tone tone = Tone::Fill;
    float alpha = 1;  // the layer's own opacity (a bubble's clear inside)
    bool rim = true;  // a darker rim along the layer's edge
};

using Silhouette = std::vector<Layer>;

// The item or tool shape of that name, or null.
const Silhouette* silhouette(const std::string& name);
const std::vector<std::string>& silhouetteNames();

// A button's glyph (drawn over the round button), or null.
const Silhouette* buttonGlyph(const std::string& name);
const std::vector<std::string>& buttonGlyphNames();

}  // namespace assets
