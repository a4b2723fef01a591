// What the desktop draws over the game's frame: the host's banner strip and
// the full-screen advert or exit prompt, with a line of text. Drawn straight
// into the RGBA frame (top row first) after the game has drawn it.
#pragma once

#include <cstdint>
#include <string>

namespace desktop {

struct FrameRef {
    uint8_t* rgba;
    int width, height;  // pixels; rows are width * 4 bytes
};

// A strip across the bottom `heightPixels` rows, labelled.
void drawBanner(FrameRef frame, int heightPixels, const std::string& label);
// Darkens the whole frame and writes two centred lines of text.
void drawCurtain(FrameRef frame, const std::string& title, const std::string& hint);

}  // namespace desktop
