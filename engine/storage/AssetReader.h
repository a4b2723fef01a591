// Where packaged assets come from when they are not files in a search
// directory: the phone's app package, read through the host. FileUtils asks
// the installed reader for every asset name it is given (already checked: no
// "..", no NUL, not absolute) and reports what the reader cannot give as a
// file that is missing or unreadable, so the game cannot tell the two apart.
//
// Called from any thread that loads assets (the main thread, the audio and
// picture-decoding threads), never with a FileUtils lock held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetReader {
public:
    virtual ~AssetReader() = default;
    // Whether the package holds `name`.
    virtual bool contains(const std::string& name) = 0;
    // The asset's bytes, or nothing when it cannot be opened or read.
    virtual std::optional<std::vector<uint8_t>> read(const std::string& name) = 0;
};

}  // namespace engine
