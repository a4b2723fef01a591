/*
 * Takes numbered screenshots of a run and lays them out as labelled tiles on contact sheets. Each
 * successful take() appends an entry with its path and label, and the number of entries decides
 * the next number and, through renumber(), how wide all numbers are. writeContactSheet() turns the
 * entries into tiles for the free function writeContactSheets(), which sizes the grid from the PNG
 * headers alone and then decodes the pictures one by one in drawTile(). levelShotName() keeps
 * names short enough for the small letters under a default tile.
 */
#include "app/headless/Shots.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/headless/BitmapFont.h"
#include "engine/base/Log.h"
#include "engine/render/Compositor.h"
#include "engine/render/Image.h"

namespace headless {
namespace {

constexpr int kMargin = 12;     // pixels around and between tiles
constexpr int kLabelScale = 2;  // the 5 x 7 font drawn twice as large
// With the 7-pixel glyphs doubled this is 14 + 8 = 22: drawTile() starts the label 5 pixels below
// the picture, which leaves 3 beneath it.
constexpr int kLabelHeight = kGlyphHeight * kLabelScale + 8;
constexpr engine::Color4B kSheetColour{40, 40, 48, 255};
constexpr engine::Color4B kEmptyTileColour{90, 30, 30, 255};
constexpr engine::Color4B kLabelColour{240, 240, 240, 255};

}  // namespace

Shots::Shots(std::string dir, Capture capture) : dir_(std::move(dir)), capture_(std::move(capture)) {}

namespace {

// Two digits up to 99 shots, three from the 100th, four from the 1000th.
int digitsFor(size_t count) {
    int digits = 2;
    for (size_t limit = 100; count >= limit; limit *= 10) ++digits;
    return digits;
}

std::string numbered(size_t number, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*zu", digits, number);
    return text;
}

}  // namespace

// Depends on the current digits_, so the same number gives a different path once renumber() has
// run.
std::string Shots::pathFor(size_t number, const std::string& name) const {
    return (std::filesystem::path(dir_) / (numbered(number, digits_) + "_" + name + ".png")).string();
}

void Shots::renumber(int digits) {
    // Must be set before the loop, as pathFor() reads it to build the new names.
    digits_ = digits;
    for (size_t i = 0; i < entries_.size(); ++i) {
        ShotEntry& e = entries_[i];
        const std::string path = pathFor(i + 1, e.name);
        std::error_code ec;
        std::filesystem::rename(e.path, path, ec);
        if (ec) {
            // The shot keeps its old name; the sheet still shows it.
            if (failures_++ == 0)
                engine::log("shots", "cannot rename %s to %s: %s", e.path.c_str(), path.c_str(), ec.message().c_str());
            // Path and label stay as they were, so the entry still points at the file that exists.
            // digits_ is already wider, so this shot is not tried again until the numbers next
            // grow.
            continue;
        }
        e.path = path;
        e.label = numbered(i + 1, digits_) + " " + e.name;
    }
}

bool Shots::take(const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        if (failures_++ == 0)
            engine::warn("shots", "cannot create the screenshot directory %s: %s", dir_.c_str(), ec.message().c_str());
        return false;
    }
    // A failed shot adds no entry, so its number goes to the next attempt and the sequence has no
    // gaps.
    const size_t number = entries_.size() + 1;
    // At the 100th shot digitsFor() gives 3 against the 2 in use, and "01_title.png" becomes
    // "001_title.png". This comes before pathFor() so that the new shot gets the wider number too;
    // the renames stand even if the capture then fails.
    if (digitsFor(number) > digits_) renumber(digitsFor(number));
    const std::string path = pathFor(number, name);
    if (!capture_ || !capture_(path)) {
        if (failures_++ == 0) engine::warn("shots", "screenshot %s could not be written", path.c_str());
        return false;
    }
    entries_.push_back({name, path, numbered(number, digits_) + " " + name});
    return true;
}

// n letters take n * (kGlyphWidth + 1) - 1 pixels, as the last needs no gap after it; the + 1
// makes up for that. A 180-pixel tile holds 181 / 6 = 30 letters of width 5.
int labelCharacters(int tileWidth) { return (tileWidth + 1) / (kGlyphWidth + 1); }

std::string levelShotName(int level, const std::string& moment) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "L%02d", level);
    // Room for a three-digit number and its space before the name.
    const size_t budget = static_cast<size_t>(labelCharacters()) - 4 - std::strlen(prefix);
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed. The loop variable
    // is unsigned because std::isalnum is undefined for negative values.
    for (const unsigned char c : moment + " ") {
        if (std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    auto joined = [&words] {
        std::string out;
        for (const std::string& w : words) out += "_" + w;
        return out;
    };
    // For level 11 the budget is 30 - 4 - 3 = 23. "the boy and the side panel are in" joins to 34
    // characters, so the fillers go and "_boy_side_panel_in" fits with 18. A moment that already
    // fits keeps its fillers.
    if (joined().size() > budget) {
        static const char* const kFiller[] = {"the", "a", "an", "and", "is", "are"};
        std::erase_if(words, [](const std::string& w) {
            return std::find(std::begin(kFiller), std::end(kFiller), w) != std::end(kFiller);
        });
    }
    while (words.size() > 1 && joined().size() > budget) words.pop_back();
    std::string name = prefix + joined();
    return name.substr(0, std::strlen(prefix) + budget);  // a single word too long is cut
}

bool Shots::writeContactSheet(std::vector<std::string>* paths) const {
    std::vector<SheetTile> tiles;
    for (const ShotEntry& e : entries_) tiles.push_back({e.path, e.label});
    const std::string path = (std::filesystem::path(dir_) / "contact_sheet.png").string();
    const std::vector<std::string> written = headless::writeContactSheets(tiles, path);
    if (paths) *paths = written;
    return !written.empty();
}

namespace {

// Width and height from a PNG's header, without decoding it; 0 x 0 when
// the file is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk: length at 8, type at 12, width
    // at 16 and height at 20, so 24 bytes are enough.
    unsigned char head[24] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {0, 0};
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got < sizeof head || std::memcmp(head + 12, "IHDR", 4) != 0) return {0, 0};
    // Big-endian. The bytes are widened to uint32_t before the shift, as a high byte of 128 or
    // more would overflow an int; a result past the int range comes out negative and is refused
    // below.
    auto be32 = [&head](int at) {
        return int(uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
                   head[at + 3]);
    };
    const int w = be32(16), h = be32(20);
    if (w <= 0 || h <= 0 || w > engine::Image::kMaxSide || h > engine::Image::kMaxSide) return {0, 0};
    return {w, h};
}

// The first sheet keeps the plain name; the second is "NAME_2.png", ...
std::string numberedSheet(const std::string& path, int number) {
    if (number == 1) return path;
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "_" + std::to_string(number) + p.extension().string())).string();
}

void drawTile(const engine::SurfaceView& surface, engine::Image& sheet, const SheetTile& tile, int x, int y,
              int tileWidth, int tileHeight) {
    engine::Image pic;  // read now and let go after this tile
    if (pic.initWithImageFile(tile.picturePath) && pic.getWidth() > 0) {
        // One factor for both axes keeps the proportions. The picture hangs from the tile's top,
        // and one shorter than tileHeight leaves the sheet colour showing below it.
        const float s = static_cast<float>(tileWidth) / pic.getWidth();
        engine::QuadDraw quad;
        quad.source = {pic.data(), pic.getWidth(), pic.getHeight(), pic.getWidth() * 4, pic.isOpaque()};
        quad.toSurface = {s, 0, 0, s, static_cast<float>(x), static_cast<float>(y)};
        engine::drawQuad(surface, {x, y, x + tileWidth, y + tileHeight}, quad);
    } else {
        engine::fillRect(surface, {x, y, x + tileWidth, y + tileHeight}, kEmptyTileColour);
    }
    // The label: large when it fits, else small, and cut to the tile.
    std::string label = tile.label;
    // The scale is chosen from the whole label, before any cutting: a label too wide in large
    // letters turns small first and loses characters only if that is still too wide.
    const int scale = textWidth(label, kLabelScale) <= tileWidth ? kLabelScale : 1;
    while (!label.empty() && textWidth(label, scale) > tileWidth) label.pop_back();
    // Small letters are moved down by 7 / 2 = 3 pixels, so they sit about midway in the space the
    // large ones would take.
    const int labelY = y + tileHeight + 5 + (scale == 1 ? kGlyphHeight / 2 : 0);
    drawText(sheet.data(), sheet.getWidth(), sheet.getHeight(), x, labelY, label, scale, kLabelColour);
}

}  // namespace

std::vector<std::string> writeContactSheets(const std::vector<SheetTile>& tiles, const std::string& path, int tileWidth,
                                            int columns) {
    if (tiles.empty() || tileWidth <= 0 || columns <= 0) return {};
    int tileHeight = 0;
    for (const SheetTile& tile : tiles) {
        const auto [w, h] = pngSize(tile.picturePath);
        // The tallest scaled picture sets the height of every tile: 1080 x 1920 at width 180 gives
        // 1920 * 180 / 1080 = 320. Unreadable pictures have no say.
        if (w > 0) tileHeight = std::max(tileHeight, h * tileWidth / w);
    }
    if (tileHeight == 0) tileHeight = tileWidth * 2;  // phone-shaped when nothing could be read
    const int cols = std::min<int>(columns, static_cast<int>(tiles.size()));
    // A cell includes the margin to its right and below; the sheet adds the one at its left and
    // top.
    const int cellW = tileWidth + kMargin, cellH = tileHeight + kLabelHeight + kMargin;
    const int rows = static_cast<int>((tiles.size() + cols - 1) / cols);
    // At least one row, even if a single cell is taller than the side limit, so the division below
    // never meets zero.
    const int rowsPerSheet = std::max(1, (engine::Image::kMaxSide - kMargin) / cellH);
    const int sheets = (rows + rowsPerSheet - 1) / rowsPerSheet;
    const size_t perSheet = static_cast<size_t>(rowsPerSheet) * cols;

    std::vector<std::string> written;
    for (int n = 0; n < sheets; ++n) {
        const size_t first = n * perSheet, last = std::min(tiles.size(), first + perSheet);
        // The last sheet is only as tall as its own rows: 14 tiles in 6 columns need (14 + 5) / 6
        // = 3.
        const int sheetRows = static_cast<int>((last - first + cols - 1) / cols);
        engine::Image sheet(kMargin + cols * cellW, kMargin + sheetRows * cellH);
        if (sheet.empty()) return {};
        const engine::SurfaceView surface{sheet.data(), sheet.getWidth(), sheet.getHeight(), sheet.getWidth() * 4};
        engine::fillRect(surface, surface.bounds(), kSheetColour);
        for (size_t i = first; i < last; ++i) {
            const int x = kMargin + static_cast<int>((i - first) % cols) * cellW;
            const int y = kMargin + static_cast<int>((i - first) / cols) * cellH;
            drawTile(surface, sheet, tiles[i], x, y, tileWidth, tileHeight);
        }
        sheet.updateOpacityFlag();
        const std::string sheetPath = numberedSheet(path, n + 1);
        // One failed sheet makes the whole result empty, though sheets saved before it stay on
        // disk.
        if (!sheet.saveToFile(sheetPath, /*withAlpha=*/false)) return {};
        written.push_back(sheetPath);
    }
    return written;
}

}  // namespace headless
