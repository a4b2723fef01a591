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

// One name with the numbers its pattern was filled with (none for a plain name).
struct Named {
    std::string name;
    std::vector<int> numbers;
};

// The pattern may hold exactly one "%d" per range and no other conversion
// ("%%" is a percent sign): anything else would read arguments that are
// not there.
inline void checkPattern(const std::string& pattern, size_t ranges) {
    size_t conversions = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        if (i + 1 >= pattern.size() || pattern[i + 1] != 'd')
            throw std::runtime_error("pattern '" + pattern + "' may only hold %d conversions");
        ++conversions, ++i;
    }
    if (conversions != ranges)
        throw std::runtime_error("pattern '" + pattern + "' has " + std::to_string(conversions) + " %d for " +
                                 std::to_string(ranges) + " ranges");
}

inline std::vector<Named> namedOf(const nlohmann::json& entry) {
    if (entry.contains("name")) return {{entry["name"].get<std::string>(), {}}};
    const std::string pattern = entry.at("pattern").get<std::string>();
    const auto& ranges = entry.at("ranges");
    if (ranges.empty() || ranges.size() > 3) throw std::runtime_error("pattern '" + pattern + "' needs 1 to 3 ranges");
    checkPattern(pattern, ranges.size());
    std::vector<Named> out;
    std::vector<int> at(ranges.size());
    std::function<void(size_t)> expand = [&](size_t level) {
        if (level == ranges.size()) {
            char buf[512];
            if (at.size() == 1) std::snprintf(buf, sizeof buf, pattern.c_str(), at[0]);
            if (at.size() == 2) std::snprintf(buf, sizeof buf, pattern.c_str(), at[0], at[1]);
            if (at.size() == 3) std::snprintf(buf, sizeof buf, pattern.c_str(), at[0], at[1], at[2]);
            out.push_back({buf, at});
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

inline std::vector<std::string> namesOf(const nlohmann::json& entry) {
    std::vector<std::string> names;
    for (Named& n : namedOf(entry)) names.push_back(std::move(n.name));
    return names;
}

}  // namespace manifest
