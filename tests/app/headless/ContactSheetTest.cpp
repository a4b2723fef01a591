// The contact sheet of many shots: built one tile at a time and split into
// numbered sheets when the tiles do not fit one picture (it was once cut at
// the picture side limit, silently losing the later tiles).
#include <gtest/gtest.h>

#include "app/headless/Shots.h"
#include "engine/render/Image.h"
#include "tests/app/headless/SessionFixture.h"

namespace headless {
namespace {

TEST(ContactSheet, TilesThatDoNotFitOneSheetGoOnNumberedSheets) {
    engine::setLogToStderr(false);
    TempDir dir;
    // Tall shots: 2 x 200 pixels become 18 x 1800 tiles, four rows a sheet.
    constexpr int kTileWidth = 18;
    engine::Image shot(2, 200);
    for (size_t i = 0; i < shot.dataSize(); i += 4) {
        shot.data()[i] = 200;
        shot.data()[i + 3] = 255;
    }
    shot.updateOpacityFlag();
    std::vector<SheetTile> tiles;
    for (int i = 1; i <= 50; ++i) {
        const std::string path = dir.file("shot" + std::to_string(i) + ".png");
        ASSERT_TRUE(shot.saveToFile(path, false));
        tiles.push_back({path, std::to_string(i)});
    }
    const auto sheets = writeContactSheets(tiles, dir.file("contact_sheet.png"), kTileWidth);
    // 50 tiles in rows of 6: 9 rows, 4 a sheet.
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0], dir.file("contact_sheet_1.png"));
    EXPECT_EQ(sheets[2], dir.file("contact_sheet_3.png"));
    std::vector<int> heights;
    for (const auto& s : sheets) {
        engine::Image sheet;
        ASSERT_TRUE(sheet.initWithImageFile(s)) << s;
        EXPECT_LE(sheet.getHeight(), engine::Image::kMaxSide);
        heights.push_back(sheet.getHeight());
    }
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_LT(heights[2], heights[0] / 3);  // the last row alone
    // The 50th tile is drawn (red), not lost: second tile of the last sheet.
    engine::Image last;
    ASSERT_TRUE(last.initWithImageFile(sheets[2]));
    const uint8_t* p = last.data() + (size_t(100) * last.getWidth() + 12 + (kTileWidth + 12) + kTileWidth / 2) * 4;
    EXPECT_EQ(p[0], 200);

    // Few shots keep the one sheet under its plain name.
    tiles.resize(3);
    EXPECT_EQ(writeContactSheets(tiles, dir.file("contact_sheet.png"), kTileWidth),
              std::vector<std::string>{dir.file("contact_sheet.png")});
    engine::setLogToStderr(true);
}

}  // namespace
}  // namespace headless
