// Every picture the manifests list: its look exists, it says what it is,
// and it blends as art would (cut-outs clear round the shape, backgrounds
// opaque). One picture per entry is drawn at its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "assets/generator/Looks.h"
#include "assets/generator/ManifestNames.h"
#include "assets/generator/PictureEntry.h"
#include "game/activities/cake/CakeDecorationTables.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Entry {
    std::string file;
    json value;
};

std::vector<Entry> pictureEntries() {
    const fs::path assets = fs::path(PM_SOURCE_DIR) / "assets";
    std::vector<fs::path> files{assets / "manifest.json"};
    for (const auto& e : fs::directory_iterator(assets / "manifest.d"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::vector<Entry> out;
    for (const fs::path& f : files) {
        std::ifstream in(f);
        const json doc = json::parse(in, nullptr, true, true);
        for (const json& e : doc.value("pictures", json::array())) out.push_back({f.filename().string(), e});
    }
    return out;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Looks that show no shape of their own: nothing to name.
bool unnamed(const std::string& look) { return look == "invisible" || look == "brush" || look == "dot"; }

TEST(ManifestLooks, EveryPictureHasAKnownLookAndSaysWhatItIs) {
    const auto entries = pictureEntries();
    ASSERT_GT(entries.size(), 200u);
    for (const Entry& e : entries) {
        const manifest::Named first = manifest::namedOf(e.value).front();
        SCOPED_TRACE(e.file + ": " + first.name);
        const int w = e.value.at("size").at(0), h = e.value.at("size").at(1);
        const assets::PictureSpec spec = assets::pictureSpecOf(e.value, first, w, h);
        EXPECT_TRUE(has(assets::lookNames(), spec.look)) << spec.look;
        EXPECT_EQ(spec.look == "button", !spec.glyph.empty()) << "a glyph goes with a button, and only with one";
        if (!spec.glyph.empty()) {
            EXPECT_TRUE(has(assets::glyphNames(), spec.glyph)) << spec.glyph;
        }
        if (unnamed(spec.look)) continue;
        ASSERT_TRUE(e.value.contains("label")) << "no role name";
        const std::string stem = first.name.substr(0, first.name.rfind('.'));
        EXPECT_NE(spec.label, stem) << "the label is the asset's name, not its role";
        EXPECT_LE(spec.label.size(), 14u) << "a short role name: " << spec.label;
    }
}

TEST(ManifestLooks, CutOutsAreClearRoundTheirShapeAndBackgroundsOpaque) {
    for (const Entry& e : pictureEntries()) {
        const manifest::Named first = manifest::namedOf(e.value).front();
        SCOPED_TRACE(e.file + ": " + first.name);
        const int w = e.value.at("size").at(0), h = e.value.at("size").at(1);
        const assets::PictureSpec spec = assets::pictureSpecOf(e.value, first, w, h);
        if (spec.look == "invisible") continue;
        const engine::Image img = assets::drawPicture(spec);
        ASSERT_EQ(img.getWidth(), w);
        ASSERT_EQ(img.getHeight(), h);
        const uint8_t* px = img.data();
        const int corner = px[3];
        if (spec.look == "background" || spec.look == "opaque") {
            bool allOpaque = true;
            for (size_t i = 3; i < img.dataSize() && allOpaque; i += 4) allOpaque = px[i] == 255;
            EXPECT_TRUE(allOpaque);
        } else {
            EXPECT_EQ(corner, 0) << spec.look << " is not a cut-out";
        }
    }
}

// A cut-out's name is printed on the shape itself, never over the clear
// pixels round it (a station's name spilling past its circle), and a
// shape large enough to carry it shows it.
TEST(ManifestLooks, NamesStayOnTheirShapes) {
    std::set<std::string> seen;
    int named = 0;
    std::vector<std::string> unlabelled;
    for (const Entry& e : pictureEntries()) {
        for (const manifest::Named& n : manifest::namedOf(e.value)) {
            const int w = e.value.at("size").at(0), h = e.value.at("size").at(1);
            const assets::PictureSpec spec = assets::pictureSpecOf(e.value, n, w, h);
            if (spec.label.empty() || unnamed(spec.look) || spec.look == "background" || spec.look == "opaque")
                continue;
            if (!seen.insert(spec.look + "/" + spec.label + "/" + std::to_string(w) + "x" + std::to_string(h)).second)
                continue;
            SCOPED_TRACE(e.file + ": " + n.name + " (" + spec.look + ", \"" + spec.label + "\")");
            assets::PictureSpec bareSpec = spec;
            bareSpec.label.clear();
            const engine::Image img = assets::drawPicture(spec), bare = assets::drawPicture(bareSpec);
            // The body: as opaque as the picture gets (a see-through blush
            // too), not the soft rim.
            int most = 0;
            for (size_t i = 3; i < bare.dataSize(); i += 4) most = std::max<int>(most, bare.data()[i]);
            int ink = 0, offShape = 0;
            for (size_t i = 0; i < img.dataSize(); i += 4) {
                if (std::equal(img.data() + i, img.data() + i + 4, bare.data() + i)) continue;
                ++ink;
                if (bare.data()[i + 3] < most * 0.98f) ++offShape;
            }
            EXPECT_EQ(offShape, 0) << "of " << ink << " ink pixels";
            // A button smaller than 70 pixels shows its glyph only.
            const bool roomy = spec.look != "button" || std::min(w, h) >= 70;
            if (ink == 0 && roomy) unlabelled.push_back(n.name + " " + std::to_string(w) + "x" + std::to_string(h));
            if (ink > 0) ++named;
        }
    }
    std::string list;
    for (const auto& u : unlabelled) list += u + "\n";
    EXPECT_TRUE(unlabelled.empty()) << named << " named, " << unlabelled.size() << " without a name:\n" << list;
}

// The manifest's picture called `name`, drawn at its size.
engine::Image drawNamed(const std::string& name) {
    for (const Entry& e : pictureEntries())
        for (const manifest::Named& n : manifest::namedOf(e.value))
            if (n.name == name)
                return assets::drawPicture(
                    assets::pictureSpecOf(e.value, n, e.value.at("size").at(0), e.value.at("size").at(1)));
    ADD_FAILURE() << "no picture " << name;
    return engine::Image(1, 1);
}

float alphaAt(const engine::Image& img, int x, int y) { return img.data()[(size_t(y) * img.getWidth() + x) * 4 + 3]; }

// At their places in the cake scene (both centred there), the topping's
// lowest opaque point lies on the cake, within its top: it rests on the
// cake instead of floating above it or sinking into its middle.
TEST(ManifestLooks, TheToppingRestsOnTheCakesTop) {
    const engine::Image cake = drawNamed("CakeD_UseCake_1.png");
    const engine::Image topping = drawNamed("CakeD_CakeTopping_1.png");
    // Design coordinates (y up) of a picture's pixel row, centred at `at`.
    auto rowY = [](const engine::Image& img, engine::Vec2 at, int row) { return at.y + img.getHeight() / 2.0f - row; };
    auto columnOf = [](const engine::Image& img, engine::Vec2 at, float x) {
        return int(x - at.x + img.getWidth() / 2.0f);
    };

    int lowest = -1, lowestColumn = -1;
    for (int y = topping.getHeight() - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < topping.getWidth(); ++x)
            if (alphaAt(topping, x, y) == 255) {
                lowest = y, lowestColumn = x;
                break;
            }
    ASSERT_GE(lowest, 0) << "the topping shows nothing";
    const float bottomY = rowY(topping, cake::kTopping, lowest);
    const float x = cake::kTopping.x - topping.getWidth() / 2.0f + lowestColumn;

    const int column = columnOf(cake, cake::kCake, x);
    ASSERT_TRUE(column >= 0 && column < cake.getWidth()) << "the topping is not over the cake";
    int top = -1;
    for (int y = 0; y < cake.getHeight() && top < 0; ++y)
        if (alphaAt(cake, column, y) == 255) top = y;
    ASSERT_GE(top, 0);
    const float cakeTopY = rowY(cake, cake::kCake, top);
    EXPECT_LE(bottomY, cakeTopY) << "the topping floats " << bottomY - cakeTopY << " above the cake";
    EXPECT_GE(bottomY, cakeTopY - 30) << "the topping sinks " << cakeTopY - bottomY << " into the cake";
}

}  // namespace
