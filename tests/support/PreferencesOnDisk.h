// The preference file as it is on disk right now (not the store in
// memory): what a process killed at this moment would leave. Null when the
// file is missing or does not parse.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/UserDefault.h"

inline nlohmann::json preferencesOnDisk() {
    std::ifstream in(engine::UserDefault::getInstance()->filePath(), std::ios::binary);
    if (!in) return nullptr;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}
