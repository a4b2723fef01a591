/*
 * Reads the manifests in a fixed order and gives each picture's size to the test textures under
 * every name its entry yields; a repeated name takes the size read last.
 */
#include "tests/support/ManifestSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "assets/generator/ManifestNames.h"

namespace pmtest {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> manifestFiles() {
    const fs::path assets = fs::path(PM_SOURCE_DIR) / "assets";
    std::vector<fs::path> files{assets / "manifest.json"};
    std::vector<fs::path> parts;
    std::error_code ec;
    // Through the error code, a folder that cannot be opened gives no parts instead of throwing.
    for (const auto& e : fs::directory_iterator(assets / "manifest.d", ec))
        if (e.path().extension() == ".json") parts.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the winner of a repeated name stable.
    std::sort(parts.begin(), parts.end());
    files.insert(files.end(), parts.begin(), parts.end());
    return files;
}

}  // namespace

void applyManifestPictureSizes(TestTextures& textures) {
    for (const fs::path& file : manifestFiles()) {
        std::ifstream in(file);
        // A failure returns from this function, keeping sizes already set.
        ASSERT_TRUE(in) << "cannot read " << file;
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
        for (const auto& entry : doc.value("pictures", nlohmann::json::array())) {
            const int w = entry.at("size").at(0).get<int>(), h = entry.at("size").at(1).get<int>();
            for (const std::string& name : manifest::namesOf(entry)) textures.setSize(name, w, h);
        }
    }
}

}  // namespace pmtest
