// The names one manifest entry stands for: its "name", or its printf
// "pattern" ("X_%d_%d.png") expanded over its inclusive "ranges", in order.
// Shared by the placeholder generator and the tests that read the manifest.
#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace manifest {

inline std::vector<std::string> namesOf(const nlohmann::json& entry) {
    if (entry.contains("name")) return {entry["name"].get<std::string>()};
    const std::string pattern = entry.at("pattern").get<std::string>();
    const auto& ranges = entry.at("ranges");
    if (ranges.empty() || ranges.size() > 3) throw std::runtime_error("pattern '" + pattern + "' needs 1 to 3 ranges");
    std::vector<std::string> out;
    std::vector<int> at(ranges.size());
    std::function<void(size_t)> expand = [&](size_t level) {
        if (level == ranges.size()) {
            char buf[512];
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
    expand(0);
    return out;
}

}  // namespace manifest
