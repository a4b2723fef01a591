// Reads one picture entry of the manifest into what the looks draw:
// "look", "color" ([r, g, b], 0..255), "label" (the short role name
// printed on it, required wherever the picture shows; "{1}", "{2}", "{3}"
// stand for the numbers its pattern was filled with), "glyph" (a button's
// icon) and "head" (a character's head: [cx, cy, rx, ry] in the picture's
// unit square). "look", "label" and "glyph" may also be lists with one
// value per number of the pattern's first range (one per category).
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "assets/generator/Looks.h"
#include "assets/generator/ManifestNames.h"

namespace assets {

inline PictureSpec pictureSpecOf(const nlohmann::json& entry, const manifest::Named& named, int w, int h) {
    auto refuse = [&](const std::string& why) { throw std::runtime_error(named.name + ": " + why); };
    // A text field, or its value for this name's first number.
    auto text = [&](const char* key, const std::string& otherwise) -> std::string {
        if (!entry.contains(key)) return otherwise;
        const auto& v = entry[key];
        if (v.is_string()) return v.get<std::string>();
        if (!v.is_array() || named.numbers.empty()) refuse(std::string("\"") + key + "\" wants a text");
        const int first = entry.at("ranges").at(0).at(0).get<int>();
        const size_t i = size_t(named.numbers[0] - first);
        if (i >= v.size()) refuse(std::string("\"") + key + "\" has no value for " + std::to_string(named.numbers[0]));
        return v[i].get<std::string>();
    };
    PictureSpec spec;
    spec.width = w, spec.height = h;
    spec.look = text("look", "shape");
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
    const bool shows = spec.look != "invisible" && spec.look != "brush" && spec.look != "dot";
    if (shows && !entry.contains("label")) refuse("no \"label\": say what the picture is (\"\" for nothing)");
    std::string label = text("label", "");
    for (size_t i = 0; i < named.numbers.size(); ++i) {
        const std::string key = "{" + std::to_string(i + 1) + "}";
        for (size_t at = label.find(key); at != std::string::npos; at = label.find(key, at))
            label.replace(at, key.size(), std::to_string(named.numbers[i]));
    }
    if (label.find('{') != std::string::npos) refuse("label \"" + label + "\" has a number its pattern lacks");
    spec.label = label;
    spec.glyph = text("glyph", "");
    if (entry.contains("head")) {
        const auto& v = entry["head"];
        if (!v.is_array() || v.size() != 4) refuse("\"head\" wants [cx, cy, rx, ry]");
        spec.head = std::array<float, 4>{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }
    return spec;
}

}  // namespace assets
