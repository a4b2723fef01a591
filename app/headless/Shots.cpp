#include "app/headless/Shots.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/headless/BitmapFont.h"
#include "engine/base/Log.h"
#include "engine/render/Compositor.h"
#include "engine/render/Image.h"

namespace headless {
namespace {

constexpr int kMargin = 12;       // pixels around and between tiles
constexpr int kLabelScale = 2;    // the 5 x 7 font drawn twice as large
constexpr int kLabelHeight = kGlyphHeight * kLabelScale + 8;
constexpr engine::Color4B kSheetColour{40, 40, 48, 255};
constexpr engine::Color4B kEmptyTileColour{90, 30, 30, 255};
constexpr engine::Color4B kLabelColour{240, 240, 240, 255};

}  // namespace

Shots::Shots(std::string dir, Capture capture) : dir_(std::move(dir)), capture_(std::move(capture)) {}

bool Shots::take(const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        if (failures_++ == 0)
            engine::log("shots", "cannot create the screenshot directory %s: %s", dir_.c_str(), ec.message().c_str());
        return false;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%02zu", entries_.size() + 1);
    const std::string path = (std::filesystem::path(dir_) / (std::string(number) + "_" + name + ".png")).string();
    if (!capture_ || !capture_(path)) {
        if (failures_++ == 0) engine::log("shots", "screenshot %s could not be written", path.c_str());
        return false;
    }
    entries_.push_back({path, std::string(number) + " " + name});
    return true;
}

bool Shots::writeContactSheet(std::string* outPath) const {
    std::vector<SheetTile> tiles;
    for (const ShotEntry& e : entries_) tiles.push_back({e.path, e.label});
    const std::string path = (std::filesystem::path(dir_) / "contact_sheet.png").string();
    if (outPath) *outPath = path;
    return headless::writeContactSheet(tiles, path);
}

bool writeContactSheet(const std::vector<SheetTile>& tiles, const std::string& path, int tileWidth, int columns) {
    if (tiles.empty() || tileWidth <= 0 || columns <= 0) return false;
    std::vector<engine::Image> pictures(tiles.size());
    int tileHeight = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!pictures[i].initWithImageFile(tiles[i].picturePath) || pictures[i].getWidth() == 0) continue;
        const int h = pictures[i].getHeight() * tileWidth / pictures[i].getWidth();
        tileHeight = std::max(tileHeight, h);
    }
    if (tileHeight == 0) tileHeight = tileWidth * 2;  // phone-shaped when nothing could be read
    const int cols = std::min<int>(columns, static_cast<int>(tiles.size()));
    const int rows = static_cast<int>((tiles.size() + cols - 1) / cols);
    const int cellW = tileWidth + kMargin, cellH = tileHeight + kLabelHeight + kMargin;
    engine::Image sheet(kMargin + cols * cellW, kMargin + rows * cellH);
    if (sheet.empty()) return false;
    const engine::SurfaceView surface{sheet.data(), sheet.getWidth(), sheet.getHeight(), sheet.getWidth() * 4};
    engine::fillRect(surface, surface.bounds(), kSheetColour);

    for (size_t i = 0; i < tiles.size(); ++i) {
        const int x = kMargin + static_cast<int>(i % cols) * cellW;
        const int y = kMargin + static_cast<int>(i / cols) * cellH;
        const engine::Image& pic = pictures[i];
        if (!pic.empty() && pic.getWidth() > 0) {
            const float s = static_cast<float>(tileWidth) / pic.getWidth();
            engine::QuadDraw quad;
            quad.source = {pic.data(), pic.getWidth(), pic.getHeight(), pic.getWidth() * 4, pic.isOpaque()};
            quad.toSurface = {s, 0, 0, s, static_cast<float>(x), static_cast<float>(y)};
            engine::drawQuad(surface, {x, y, x + tileWidth, y + tileHeight}, quad);
        } else {
            engine::fillRect(surface, {x, y, x + tileWidth, y + tileHeight}, kEmptyTileColour);
        }
        // The label: large when it fits, else small, and cut to the tile.
        std::string label = tiles[i].label;
        const int scale = textWidth(label, kLabelScale) <= tileWidth ? kLabelScale : 1;
        while (!label.empty() && textWidth(label, scale) > tileWidth) label.pop_back();
        const int labelY = y + tileHeight + 5 + (scale == 1 ? kGlyphHeight / 2 : 0);
        drawText(sheet.data(), sheet.getWidth(), sheet.getHeight(), x, labelY, label, scale, kLabelColour);
    }
    sheet.updateOpacityFlag();
    return sheet.saveToFile(path, /*withAlpha=*/false);
}

}  // namespace headless
