// Every picture the manifests list: its look exists, it says what it is,
// and it blends as art would (cut-outs clear round the shape, backgrounds
// opaque). One picture per entry is drawn at its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "assets/generator/Looks.h"
#include "assets/generator/ManifestNames.h"
#include "assets/generator/PictureEntry.h"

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

}  // namespace
