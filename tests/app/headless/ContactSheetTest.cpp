// The screenshots' names and the contact sheet of many shots: built one
// tile at a time and split into numbered sheets when the tiles do not fit
// one picture (it was once cut at the picture side limit, silently losing
// the later tiles).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/headless/BitmapFont.h"
#include "app/headless/Script.h"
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
    // The first keeps the plain name, so the sheet a reader opens is always there.
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0], dir.file("contact_sheet.png"));
    EXPECT_EQ(sheets[1], dir.file("contact_sheet_2.png"));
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

// With two digits, shot 100 sorted before shot 11: the 100th shot gives
// every name three digits, and the names sort in the order taken.
TEST(Shots, NamesSortInTheOrderTakenPastTheHundredthShot) {
    engine::setLogToStderr(false);
    TempDir dir;
    std::vector<std::string> written;
    Shots shots(dir.file("shots"), [&written](const std::string& path) {
        written.push_back(path);
        return engine::Image(1, 1).saveToFile(path, false);
    });
    for (int i = 1; i <= 99; ++i) ASSERT_TRUE(shots.take("s"));
    EXPECT_EQ(std::filesystem::path(shots.entries()[98].path).filename(), "99_s.png");
    EXPECT_EQ(std::filesystem::path(written[0]).filename(), "01_s.png");  // the width 99 shots need
    ASSERT_TRUE(shots.take("s"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("shots"))) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 100u);
    for (size_t i = 0; i < names.size(); ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%03zu_s.png", i + 1);
        EXPECT_EQ(names[i], expected);
        EXPECT_EQ(shots.entries()[i].path, dir.file("shots/") + expected);  // what the sheet reads
    }
    EXPECT_EQ(shots.entries()[0].label, "001 s");
    EXPECT_EQ(shots.failures(), 0);
    engine::setLogToStderr(true);
}

// A key moment's name fits its tile's label whole ("123 " and the name), so
// the sheet does not cut it; the short form keeps the words that tell it.
TEST(Shots, AMomentsNameFitsItsTileLabel) {
    const struct {
        int level;
        const char* moment;
        const char* name;
    } cases[] = {
        {7, "start", "L07_start"},
        {2, "dryer from the left", "L02_dryer_from_the_left"},
        {6, "pattern half rubbed in", "L06_pattern_half_rubbed_in"},
        {12, "the photo half developed", "L12_photo_half_developed"},
        {11, "the boy and the side panel are in", "L11_boy_side_panel_in"},
        {11, "the last item flies: the level is complete before it lands", "L11_last_item_flies_level"},
        {1, "Step 3 done!", "L01_step_3_done"},
        {3, "averyveryveryverylongwordthatnevercomestoanend", "L03_averyveryveryverylongw"},
    };
    for (const auto& c : cases) {
        const std::string name = levelShotName(c.level, c.moment);
        EXPECT_EQ(name, c.name) << c.moment;
        EXPECT_TRUE(isSafeShotName(name)) << name;
        EXPECT_LE(textWidth("123 " + name, 1), kSheetTileWidth) << name;
    }
}

}  // namespace
}  // namespace headless
