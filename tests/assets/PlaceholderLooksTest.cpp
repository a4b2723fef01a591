// The placeholder looks: cut-outs with clear surroundings and soft rims,
// opaque backgrounds, buttons told apart by their glyphs, and the role
// name printed on each.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "assets/generator/Looks.h"

namespace {

using assets::drawPicture;
using assets::PictureSpec;

int alphaAt(const engine::Image& img, int x, int y) { return img.data()[(size_t(y) * img.getWidth() + x) * 4 + 3]; }

PictureSpec spec(const std::string& look, int w, int h, const std::string& label = "", const std::string& glyph = "") {
    PictureSpec s;
    s.width = w, s.height = h, s.look = look, s.label = label, s.glyph = glyph;
    s.colour = {200, 120, 160};
    return s;
}

struct Counts {
    int clear = 0, soft = 0, solid = 0;
};

Counts countAlpha(const engine::Image& img) {
    Counts c;
    for (size_t i = 3; i < img.dataSize(); i += 4) {
        const int a = img.data()[i];
        (a == 0 ? c.clear : a == 255 ? c.solid : c.soft) += 1;
    }
    return c;
}

// Everything a scene lays over something else is a cut-out: its corners
// are clear, its middle part solid, and its rim passes through partial
// alpha (antialiased) rather than jumping from clear to solid.
TEST(PlaceholderLooks, CutOutsHaveClearSurroundingsAndSoftRims) {
    const PictureSpec cases[] = {
        spec("shape", 120, 80, "ITEM"),
        spec("circle", 90, 90, "THUMB"),
        spec("dress", 230, 250, "DRESS"),
        spec("figure", 318, 844, "GIRL"),
        spec("bust", 600, 930, "GIRL"),
        spec("hand", 600, 960, "HAND"),
        spec("button", 100, 100, "HOME", "home"),
        spec("bubble", 56, 56),
        spec("soap", 110, 80, "SOAP"),
        spec("frame", 440, 560, "HAIR"),
        spec("shape", 14, 22),
        spec("gem", 40, 40),
        spec("arm", 70, 220),
    };
    for (const PictureSpec& s : cases) {
        SCOPED_TRACE(s.look + " " + std::to_string(s.width) + "x" + std::to_string(s.height));
        const engine::Image img = drawPicture(s);
        ASSERT_EQ(img.getWidth(), s.width);
        ASSERT_EQ(img.getHeight(), s.height);
        for (auto [x, y] : {std::pair{0, 0}, {s.width - 1, 0}, {0, s.height - 1}, {s.width - 1, s.height - 1}})
            EXPECT_EQ(alphaAt(img, x, y), 0) << "corner " << x << "," << y;
        const Counts c = countAlpha(img);
        EXPECT_GT(c.solid, 0);
        EXPECT_GT(c.soft, 0) << "no antialiased rim";
        EXPECT_FALSE(img.isOpaque());
    }
}

// The girl of the dress-ups is laid together from pictures: the body's left
// arm is its own picture over the clothes, and the slip she wears under
// nothing else starts below her chin. Each pair differs just there.
TEST(PlaceholderLooks, TheDressedGirlsPartsLeaveRoomForEachOther) {
    const struct {
        PictureSpec whole, apart;
        float x, y;  // of the picture's width and height
        const char* where;
    } cases[] = {
        {spec("figure", 318, 844), spec("figure_arm_apart", 318, 844), 0.2f, 0.42f, "the left arm"},
        {spec("dress", 250, 430), spec("slip", 250, 430), 0.5f, 0.08f, "the top of the bodice, at the chin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const engine::Image whole = drawPicture(c.whole), apart = drawPicture(c.apart);
        const int x = int(c.x * c.whole.width), y = int(c.y * c.whole.height);
        EXPECT_EQ(alphaAt(whole, x, y), 255) << c.whole.look;
        EXPECT_EQ(alphaAt(apart, x, y), 0) << c.apart.look;
    }
}

// The rim is soft across a couple of pixels: walking into a circle from
// its clear side, alpha climbs through at least one partial step and
// never falls back.
TEST(PlaceholderLooks, TheRimRampsUpWithoutAJump) {
    const engine::Image img = drawPicture(spec("circle", 64, 64));
    int previous = 0, partial = 0;
    for (int x = 0; x < 32; ++x) {
        const int a = alphaAt(img, x, 32);
        EXPECT_GE(a, previous) << "x " << x;
        partial += a > 0 && a < 255;
        previous = a;
    }
    EXPECT_GE(partial, 1);
    EXPECT_EQ(previous, 255);
}

// Shapes made of several pieces are one colour inside: no darker rim
// where two pieces meet. Each case is a stretch of the middle column of a
// 120 x 120 picture that crosses such a join (the star's tips and its core,
// the heart's lobes and point, a tie's knot).
TEST(PlaceholderLooks, PiecesJoinWithoutASeam) {
    const struct {
        const char* look;
        int top, bottom;  // rows, inclusive
    } cases[] = {{"star", 30, 60}, {"heart", 30, 80}, {"tie", 12, 60}};
    for (const auto& c : cases) {
        const engine::Image img = drawPicture(spec(c.look, 120, 120));
        for (int y = c.top; y <= c.bottom; ++y) {
            const uint8_t* p = img.data() + (y * 120 + 60) * 4;
            EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{200, 120, 160, 255}))
                << c.look << " row " << y;
        }
    }
}

TEST(PlaceholderLooks, BackgroundsAndOpaqueSheetsCoverEveryPixel) {
    for (const char* look : {"background", "opaque"}) {
        const engine::Image img = drawPicture(spec(look, 920, 1500, "FACE SPA"));
        const Counts c = countAlpha(img);
        EXPECT_EQ(c.clear + c.soft, 0) << look;
    }
}

TEST(PlaceholderLooks, AFootprintShowsNothingAndABrushFallsOffFromItsCentre) {
    const Counts footprint = countAlpha(drawPicture(spec("invisible", 16, 16)));
    EXPECT_EQ(footprint.soft + footprint.solid, 0);
    // The erasing brush's falloff decides a stroke's width: alpha is
    // 255 (1 - d^2)^2 at distance d (of the radius) from the centre.
    const engine::Image brush = drawPicture(spec("brush", 64, 64));
    EXPECT_GE(alphaAt(brush, 32, 32), 254);
    EXPECT_NEAR(alphaAt(brush, 32 + 16, 32), 255 * (1 - 0.266f) * (1 - 0.266f), 2);  // d^2 = 0.266
    EXPECT_EQ(alphaAt(brush, 63, 32), 0);
}

// Buttons are one round shape told apart by the glyph they carry.
TEST(PlaceholderLooks, ButtonsDifferByTheirGlyph) {
    // The icons, and category buttons that carry their items' shape.
    const std::vector<std::string> glyphs = {"home",   "sound", "mute",  "settings", "next",     "close",
                                             "done",   "play",  "share", "rate",     "more",     "list",
                                             "camera", "top",   "dress", "shoes",    "trousers", "flower"};
    std::vector<engine::Image> drawn;
    for (const std::string& g : glyphs) drawn.push_back(drawPicture(spec("button", 100, 100, "", g)));
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_TRUE(drawn[i].pixels() != drawn[j].pixels())
                << glyphs[i] << " and " << glyphs[j] << " look the same";
}

TEST(PlaceholderLooks, TheLabelIsPrinted) {
    const engine::Image bare = drawPicture(spec("shape", 200, 100));
    const engine::Image soap = drawPicture(spec("shape", 200, 100, "SOAP"));
    const engine::Image towel = drawPicture(spec("shape", 200, 100, "TOWEL"));
    EXPECT_TRUE(bare.pixels() != soap.pixels());
    EXPECT_TRUE(soap.pixels() != towel.pixels());
}

TEST(PlaceholderLooks, AnUnknownLookOrGlyphIsRefused) {
    EXPECT_THROW(drawPicture(spec("sparkly", 10, 10)), std::invalid_argument);
    EXPECT_THROW(drawPicture(spec("button", 100, 100, "", "teapot")), std::invalid_argument);
    EXPECT_THROW(drawPicture(spec("button", 100, 100)), std::invalid_argument);
}

}  // namespace
