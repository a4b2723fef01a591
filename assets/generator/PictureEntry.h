// Reads one picture entry of the manifest into what the looks draw:
// "look", "color" ([r, g, b], 0..255), "label" (the short role name
// printed on it; "{1}", "{2}", "{3}" stand for the numbers its pattern
// was filled with), "glyph" (a button's icon) and "head" (a character's
// head: [cx, cy, rx, ry] in the picture's unit square).
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "assets/generator/Looks.h"
#include "assets/generator/ManifestNames.h"

namespace assets {

inline PictureSpec pictureSpecOf(const nlohmann::json& entry, const manifest::Named& named, int w, int h) {
    auto refuse = [&](const std::string& why) { throw std::runtime_error(named.name + ": " + why); };
    PictureSpec spec;
    spec.width = w, spec.height = h;
    spec.look = entry.value("look", std::string("shape"));
    spec.colour = colourFor(named.name);
    if (entry.contains("color")) {
        const auto& c = entry["color"];
        if (!c.is_array() || c.size() != 3) refuse("\"color\" wants [r, g, b]");
        int v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = c.at(i).get<int>();
            if (v[i] < 0 || v[i] > 255) refuse("\"color\" channels are 0 to 255");
        }
        spec.colour = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
    }
    std::string label = entry.value("label", named.name.substr(0, named.name.rfind('.')));
    for (size_t i = 0; i < named.numbers.size(); ++i) {
        const std::string key = "{" + std::to_string(i + 1) + "}";
        for (size_t at = label.find(key); at != std::string::npos; at = label.find(key, at))
            label.replace(at, key.size(), std::to_string(named.numbers[i]));
    }
    if (label.find('{') != std::string::npos) refuse("label \"" + label + "\" has a number its pattern lacks");
    spec.label = label;
    spec.glyph = entry.value("glyph", std::string());
    if (entry.contains("head")) {
        const auto& v = entry["head"];
        if (!v.is_array() || v.size() != 4) refuse("\"head\" wants [cx, cy, rx, ry]");
        spec.head = std::array<float, 4>{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }
    return spec;
}

}  // namespace assets
