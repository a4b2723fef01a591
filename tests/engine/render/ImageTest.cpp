/*
 * Checks how Image decodes PNG bytes, refuses bad ones and writes pictures back to disk. Input is
 * built in memory: a PngPlan goes through pngtest::build, and the bytes go to initWithImageData.
 * Damage cases instead edit a finished PNG, repairing the header checksum where the header value
 * itself is under test. Decoded pixels are compared in premultiplied RGBA form, and refusals are
 * also judged by the captured log lines. The saving tests work in fresh temporary directories.
 */
#include "engine/render/Image.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "PngBytes.h"
#include "tests/engine/LogCapture.h"

using engine::Image;

namespace {

// Rows are taken as tightly packed, four bytes a pixel: in a 2-wide picture (0, 1) starts at byte
// 8. Nothing is bounds-checked, so the image must be loaded and the point inside it.
std::vector<uint8_t> pixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.data() + (size_t(y) * img.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// 2x2 straight-alpha picture: opaque red, half-transparent green, clear, opaque white.
const std::vector<uint8_t> kStraight = {255, 0, 0, 255, 0, 255, 0, 128, 10, 20, 30, 0, 255, 255, 255, 255};

// Only the rows are set, so this relies on the plan's defaults describing a 2x2 RGBA picture.
std::vector<uint8_t> goodPng() {
    pngtest::PngPlan s;
    s.rows = pngtest::rgbaRows(2, 2, kStraight);
    return pngtest::build(s);
}

// Byte offset of the first byte after the IHDR chunk's type.
constexpr size_t kIhdrData = 16;

// A chunk's CRC covers its type and data: 4 + 13 bytes for IHDR, from offset 12. It is stored
// big-endian right after them, at 29. Without this an edited header could be refused for its
// checksum, not for the edited value.
void fixIhdrCrc(std::vector<uint8_t>& png) {
    const uint32_t crc = pngtest::crc32(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
}

}  // namespace

TEST(Image, LoadsRgbaIntoPremultipliedStorage) {
    Image img;
    const auto png = goodPng();
    ASSERT_TRUE(img.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(img.getWidth(), 2);
    EXPECT_EQ(img.getHeight(), 2);
    EXPECT_FALSE(img.isOpaque());
    EXPECT_EQ(pixelAt(img, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Green 255 at alpha 128 is stored as 255 * 128 / 255 = 128.
    EXPECT_EQ(pixelAt(img, 1, 0), (std::vector<uint8_t>{0, 128, 0, 128}));
    EXPECT_EQ(pixelAt(img, 0, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(Image, ExpandsOtherColourTypesToRgba) {
    struct Case {
        const char* name;
        pngtest::PngPlan plan;
        std::vector<uint8_t> firstPixel;
    };
    pngtest::PngPlan gray;  // 8-bit grey
    gray.width = 1;
    gray.height = 1;
    gray.colorType = 0;
    // Each row starts with its filter byte, 0 for none; the samples follow.
    gray.rows = {0, 77};
    pngtest::PngPlan gray1 = gray;  // 1-bit grey: a set bit is white
    gray1.bitDepth = 1;
    gray1.rows = {0, 0x80};
    pngtest::PngPlan palette = gray;  // palette with a half-transparent entry
    palette.colorType = 3;
    palette.palette = {200, 100, 50};
    // Alpha for palette entry 0. Premultiplied, 200, 100, 50 become 100, 50, 25 after rounding.
    palette.trns = {128};
    palette.rows = {0, 0};
    pngtest::PngPlan grayAlpha = gray;
    grayAlpha.colorType = 4;
    grayAlpha.rows = {0, 255, 0};
    pngtest::PngPlan rgb16 = gray;  // 16-bit RGB keeps the high bytes
    rgb16.colorType = 2;
    rgb16.bitDepth = 16;
    // PNG samples are big-endian, so the high bytes kept are 0x12, 0x56 and 0x9A.
    rgb16.rows = {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    const Case cases[] = {
        {"grey", gray, {77, 77, 77, 255}},
        {"grey 1-bit", gray1, {255, 255, 255, 255}},
        {"palette + tRNS", palette, {100, 50, 25, 128}},
        {"grey + alpha, clear", grayAlpha, {0, 0, 0, 0}},
        {"rgb 16-bit", rgb16, {0x12, 0x56, 0x9A, 255}},
    };
    for (const Case& c : cases) {
        Image img;
        const auto png = pngtest::build(c.plan);
        ASSERT_TRUE(img.initWithImageData(png.data(), png.size())) << c.name;
        EXPECT_EQ(pixelAt(img, 0, 0), c.firstPixel) << c.name;
    }
}

TEST(Image, RefusesDamagedOrAbsurdPicturesWithOneLogLine) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}});
    auto truncated = goodPng();
    // IEND takes the last 12 bytes; the other 8 are the IDAT checksum and the last 4 bytes of its
    // data.
    truncated.resize(truncated.size() - 20);
    cases.push_back({"cut inside the pixel data", truncated});
    auto noEnd = goodPng();
    noEnd.resize(noEnd.size() - 12);
    cases.push_back({"cut before IEND", noEnd});
    auto badCrc = goodPng();
    // The stored checksum is left alone so that it no longer matches.
    badCrc[50] ^= 0x55;  // a pixel byte inside IDAT
    cases.push_back({"bad CRC", badCrc});
    auto zeroWide = goodPng();
    // Width is big-endian in the first four bytes, so clearing the lowest turns 2 into 0.
    zeroWide[kIhdrData + 3] = 0;
    fixIhdrCrc(zeroWide);
    cases.push_back({"zero width", zeroWide});
    auto huge = goodPng();
    // This byte counts 256s: with the low byte still 2, the width is 35 * 256 + 2 = 8962.
    huge[kIhdrData + 2] = 0x23;  // 8994 pixels wide
    fixIhdrCrc(huge);
    cases.push_back({"over 8192 wide", huge});
    auto badType = goodPng();
    badType[kIhdrData + 9] = 5;  // no such colour type
    fixIhdrCrc(badType);
    cases.push_back({"unknown colour type", badType});

    for (const Case& c : cases) {
        // A new capture for each case, so the count below belongs to this load alone.
        LogCapture logs;
        Image img;
        // For the empty case data() may be null, with size 0.
        EXPECT_FALSE(img.initWithImageData(c.bytes.data(), c.bytes.size(), "pic.png")) << c.name;
        EXPECT_TRUE(img.empty()) << c.name;
        ASSERT_EQ(logs.lines.size(), 1u) << c.name;
        EXPECT_NE(logs.lines[0].find("pic.png"), std::string::npos) << logs.lines[0];
    }
}

TEST(Image, SavedPictureLoadsBackEqual) {
    Image img;
    const auto png = goodPng();
    ASSERT_TRUE(img.initWithImageData(png.data(), png.size()));
    std::string tmpl = (std::filesystem::temp_directory_path() / "pm-image-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the path is taken from tmpl only
    // afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::string withAlpha = (dir / "alpha.png").string();
    const std::string opaque = (dir / "opaque.png").string();
    ASSERT_TRUE(img.saveToFile(withAlpha, true));
    ASSERT_TRUE(img.saveToFile(opaque, false));

    Image back;
    ASSERT_TRUE(back.initWithImageFile(withAlpha));
    EXPECT_EQ(back.pixels(), img.pixels());
    // Without alpha the picture is kept as it looks over black.
    Image flat;
    ASSERT_TRUE(flat.initWithImageFile(opaque));
    EXPECT_TRUE(flat.isOpaque());
    // Premultiplied colour is already the colour over black, so green stays 128 and only alpha
    // becomes 255.
    EXPECT_EQ(pixelAt(flat, 1, 0), (std::vector<uint8_t>{0, 128, 0, 255}));
    for (const auto& file : std::filesystem::directory_iterator(dir))  // no temporary file is left behind
        EXPECT_TRUE(file.path() == withAlpha || file.path() == opaque) << file.path();
    std::filesystem::remove_all(dir);
}

// The header-edited case above fails on its short pixel data as well; this
// one is whole, so only the side limit can refuse it.
TEST(Image, AWholePictureWiderThanTheSideLimitIsRefusedByTheSizeCheck) {
    // The widest accepted picture and one a pixel wider pin the limit from both sides.
    for (const uint32_t width : {uint32_t(Image::kMaxSide), uint32_t(Image::kMaxSide) + 1}) {
        pngtest::PngPlan plan;
        plan.width = width;
        plan.height = 1;
        plan.rows.assign(1 + size_t(width) * 4, 0x7f);
        // The fill value 0x7f is not a valid filter type, so it must be replaced here.
        plan.rows[0] = 0;  // filter: none
        const auto png = pngtest::build(plan);
        LogCapture logs;
        Image img;
        const bool loaded = img.initWithImageData(png.data(), png.size(), "wide.png");
        EXPECT_EQ(loaded, width <= uint32_t(Image::kMaxSide)) << width;
        if (!loaded) {
            ASSERT_EQ(logs.lines.size(), 1u);
            // The wording shows which check refused the picture.
            EXPECT_NE(logs.lines[0].find("limit"), std::string::npos) << logs.lines[0];
        }
    }
}

// A PNG saved under another name could replace the preferences.
TEST(Image, PicturesAreSavedOnlyUnderAPngNameAndReadableByOthers) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pm-image-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    Image img(2, 2);
    // A foreign extension, none at all, .png not at the end, and .png with no name before it.
    for (const char* refused : {"UserDefault.json", "shot", "x.png.tmp", ".png"}) {
        LogCapture logs;
        EXPECT_FALSE(img.saveToFile((dir / refused).string(), true)) << refused;
        EXPECT_FALSE(std::filesystem::exists(dir / refused)) << refused;
        EXPECT_EQ(logs.count("must end in .png"), 1) << refused;
    }
    // The extension is matched whatever its case.
    ASSERT_TRUE(img.saveToFile((dir / "BGS.PNG").string(), true));
    // Ordinary mode under the umask, not mkstemp's 0600: another user of the
    // same build can read the placeholders it generated.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "BGS.PNG").c_str(), &st), 0);
    // The mask drops the file type bits; a umask of 022, for example, gives 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    std::filesystem::remove_all(dir);
}

TEST(Image, SavingIntoAMissingDirectoryFailsAndSaysSo) {
    Image img(4, 4);
    LogCapture logs;
    // The name itself is acceptable, so the failure comes from the missing directory.
    EXPECT_FALSE(img.saveToFile("/nonexistent-dir/x/pic.png", true));
    EXPECT_EQ(logs.lines.size(), 1u);
}
