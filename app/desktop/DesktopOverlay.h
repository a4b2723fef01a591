// What the desktop draws over the game's frame: the host's banner strip and
// the full-screen advert or exit prompt, with a line of text. Drawn straight
// into the RGBA frame (top row first) after the game has drawn it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct FrameRef {
    uint8_t* rgba;
    int width, height;  // pixels; rows are width * 4 bytes
};

// A labelled button of a curtain, in frame pixels (top row 0).
struct OverlayButton {
    int x = 0, y = 0, width = 0, height = 0;
    std::string label;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// What covers the game: a title, a line naming the keys, and buttons in a
// row under them (the exit dialog's yes and no, an advert's close and skip).
struct Curtain {
    std::string title;
    std::string hint;
    std::vector<std::string> buttons;
};

// A strip across the bottom `heightPixels` rows, labelled.
void drawBanner(FrameRef frame, int heightPixels, const std::string& label);
// Where the curtain's buttons sit on a frame of this size: one row, centred
// below the text, each wide enough for its label and for a finger.
std::vector<OverlayButton> curtainButtons(int frameWidth, int frameHeight, const Curtain& curtain);
// Darkens the whole frame, writes the title and the hint centred, and draws
// the buttons where curtainButtons() puts them.
void drawCurtain(FrameRef frame, const Curtain& curtain);

}  // namespace desktop
