// The generator program on small manifests: what it writes, and what it
// refuses before writing anything unsafe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "assets/generator/ManifestNames.h"
#include "assets/generator/PictureEntry.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// Runs the generator executable as a child process on a small manifest and judges it by its exit
// status, its error output and the pictures it leaves on disk. Each test gets a fresh temporary
// directory, where run() puts the manifest, the captured errors and the "out" directory that the
// tests then read. The final test needs neither process nor directory: it calls the manifest
// functions directly.
class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string and is
        // copied to dir_ only after the call.
        std::string pattern = (fs::temp_directory_path() / "pm_generator_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the generator on `manifest`; its exit status, its error output in `err`.
    int run(const std::string& manifest, std::string& err) {
        { std::ofstream(dir_ / "manifest.json") << manifest; }
        // The manifest's stream was a temporary, already closed and flushed here, so the child
        // process reads the whole text.
        const std::string cmd = std::string(PM_GENERATOR_EXE) + " " + (dir_ / "manifest.json").string() + " " +
                                (dir_ / "out").string() + " > /dev/null 2> " + (dir_ / "err.txt").string();
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir_ / "err.txt");
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. A run
        // ended by a signal gives -1, which matches neither the 0 nor the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(Generator, WritesEachPictureAtItsSizeWithItsLook) {
    std::string err;
    ASSERT_EQ(run(R"({"pictures": [
        {"name": "BG.png", "size": [40, 60], "look": "background", "label": "ROOM"},
        {"pattern": "Thumb_%d.png", "ranges": [[1, 3]], "size": [30, 20], "look": "dress", "label": "DRESS {1}"},
        {"name": "Home.png", "size": [50, 50], "look": "button", "glyph": "home", "label": "HOME"}]})",
                  err),
              0)
        << err;
    // Ranges include both ends: [1, 3] must give Thumb_1 and Thumb_3.
    for (const char* name : {"BG.png", "Thumb_1.png", "Thumb_3.png", "Home.png"}) {
        engine::Image img;
        ASSERT_TRUE(img.initWithImageFile((dir_ / "out" / name).string())) << name;
        EXPECT_EQ(img.isOpaque(), std::string(name) == "BG.png") << name;
    }
    engine::Image thumb;
    ASSERT_TRUE(thumb.initWithImageFile((dir_ / "out/Thumb_2.png").string()));
    EXPECT_EQ(thumb.getWidth(), 30);
    EXPECT_EQ(thumb.getHeight(), 20);
}

TEST_F(Generator, RefusesWhatItCannotWriteSafely) {
    const struct {
        const char* manifest;
        const char* message;
    } cases[] = {
        {R"({"pictures": [{"name": "../up.png", "size": [4, 4]}]})", "not a plain file name"},
        {R"({"pictures": [{"pattern": "X_%s.png", "ranges": [[1, 2]], "size": [4, 4]}]})", "only hold %d"},
        {R"({"pictures": [{"pattern": "X_%d_%d.png", "ranges": [[1, 2]], "size": [4, 4]}]})", "2 %d for 1 ranges"},
        {R"({"pictures": [{"name": "A.png", "size": [4, 4], "look": "sparkly", "label": ""}]})", "no look \"sparkly\""},
        {R"({"pictures": [{"name": "A.png", "size": [4, 4], "label": "", "color": [0, 300, 0]}]})", "0 to 255"},
        {R"({"pictures": [{"name": "A.png", "size": [4, 4]}]})", "no \"label\""},
        {R"({"pictures": [{"pattern": "A%d.png", "ranges": [[1, 3]], "size": [4, 4], "label": ["A", "B"]}]})",
         "no value for 3"},
        {R"({"pictures": [{"name": "A.png", "size": [4, 4], "label": "A {2}"}]})", "lacks"},
    };
    // Exactly 1 is required, so a crash (-1) does not pass for a refusal.
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.manifest, err), 1) << c.manifest;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.manifest << "\n" << err;
    }
    // "../up.png" taken relative to "out" would land here, beside the manifest.
    EXPECT_FALSE(fs::exists(dir_ / "up.png"));
}

// Labels take the pattern's numbers; lists give each category (the
// first number) its own look, label and glyph.
TEST(PictureEntry, LabelsTakeThePatternsNumbersAndListsGoByCategory) {
    const auto entry = nlohmann::json::parse(R"({"pattern": "T_%d_%d.png", "ranges": [[2, 3], [7, 8]],
        "look": ["top", "skirt"], "label": ["TOP {2} / {1}", "SKIRT {2}"]})");
    const auto named = manifest::namedOf(entry);
    // Two ranges of two numbers give four names, the last number changing fastest: 2_7, 2_8, 3_7,
    // 3_8.
    ASSERT_EQ(named.size(), 4u);
    EXPECT_EQ(named[1].name, "T_2_8.png");
    // First number 2 opens its range, so it takes the first look and label; {2} becomes 8 and {1}
    // becomes 2.
    const auto top = assets::pictureSpecOf(entry, named[1], 1, 1);
    EXPECT_EQ(top.label, "TOP 8 / 2");
    EXPECT_EQ(top.look, "top");
    // Index 2 is T_3_7, whose first number selects the second list items.
    const auto skirt = assets::pictureSpecOf(entry, named[2], 1, 1);
    EXPECT_EQ(skirt.label, "SKIRT 7");
    EXPECT_EQ(skirt.look, "skirt");
}

}  // namespace
