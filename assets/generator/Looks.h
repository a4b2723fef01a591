// Placeholder pictures by the role they play in the game. Everything a
// scene lays over something else (characters, clothes, items, thumbs,
// tools, buttons, particles) is a shape with clear surroundings and a soft
// antialiased rim, so a frame blends as much as it will with real cut-out
// art; backgrounds are opaque. Each picture prints its short role name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace assets {

struct Rgb {
    uint8_t r, g, b;
};

struct PictureSpec {
    int width = 0, height = 0;  // pixels
    // How it looks: "background" (an opaque room), "opaque" (a flat
    // sheet), "frame" (a band around a clear window), "brush" (soft round
    // white), "dot" (a soft particle), "invisible" (a footprint), "button"
    // (a round icon with a glyph), "figure", "figure_arm_apart" (a figure
    // whose left arm is a picture of its own, "arm", laid over its clothes),
    // "bust", "face", "hand" (characters), "hair" (round a clear window for the face), or one of
    // silhouetteNames() (an item or tool by its shape: "shape", "circle",
    // "dress", "soap"...).
    std::string look = "shape";
    Rgb colour{200, 200, 200};
    std::string label;  // printed on the picture; empty prints nothing
    std::string glyph;  // a button's icon, one of glyphNames() (an item's shape too)
    // A character's head (for hair: the face's window): centre and radii
    // in the picture's unit square (x right, y down); each look has its
    // own default.
    std::optional<std::array<float, 4>> head;
};

// Draws the picture; throws std::invalid_argument for a look or glyph that
// does not exist (the manifest names it wrongly).
engine::Image drawPicture(const PictureSpec& spec);

// Every look drawPicture knows, and every glyph a button can carry.
const std::vector<std::string>& lookNames();
const std::vector<std::string>& glyphNames();

// A stable, light colour per name, so neighbours without a colour of their
// own are told apart.
Rgb colourFor(const std::string& name);

}  // namespace assets
