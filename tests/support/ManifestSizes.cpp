#include "tests/support/ManifestSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pmtest {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> manifestFiles() {
    const fs::path assets = fs::path(__FILE__).parent_path() / "../../assets";
    std::vector<fs::path> files{assets / "manifest.json"};
    std::vector<fs::path> parts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(assets / "manifest.d", ec))
        if (e.path().extension() == ".json") parts.push_back(e.path());
    std::sort(parts.begin(), parts.end());
    files.insert(files.end(), parts.begin(), parts.end());
    return files;
}

// Every name a manifest entry stands for: its "name", or its "pattern"
// with one to three numbers from the inclusive "ranges".
std::vector<std::string> namesOf(const nlohmann::json& entry) {
    if (entry.contains("name")) return {entry["name"].get<std::string>()};
    const std::string pattern = entry.at("pattern").get<std::string>();
    const auto& ranges = entry.at("ranges");
    std::vector<std::string> out;
    std::vector<int> at(ranges.size());
    std::function<void(size_t)> expand = [&](size_t level) {
        if (level == ranges.size()) {
            char buf[256];
            if (at.size() == 1) std::snprintf(buf, sizeof buf, pattern.c_str(), at[0]);
            if (at.size() == 2) std::snprintf(buf, sizeof buf, pattern.c_str(), at[0], at[1]);
            if (at.size() == 3) std::snprintf(buf, sizeof buf, pattern.c_str(), at[0], at[1], at[2]);
            out.emplace_back(buf);
            return;
        }
        for (int v = ranges[level].at(0).get<int>(); v <= ranges[level].at(1).get<int>(); ++v) {
            at[level] = v;
            expand(level + 1);
        }
    };
    if (!ranges.empty() && ranges.size() <= 3) expand(0);
    return out;
}

}  // namespace

void applyManifestPictureSizes(TestTextures& textures) {
    for (const fs::path& file : manifestFiles()) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << "cannot read " << file;
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
        for (const auto& entry : doc.value("pictures", nlohmann::json::array())) {
            const int w = entry.at("size").at(0).get<int>(), h = entry.at("size").at(1).get<int>();
            for (const std::string& name : namesOf(entry)) textures.setSize(name, w, h);
        }
    }
}

}  // namespace pmtest
