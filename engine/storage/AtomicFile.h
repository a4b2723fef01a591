// Replacing a file so that a crash or power cut at any moment leaves either
// the old or the new contents under its name, never a mix.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes `data` to a temporary file beside `path`, syncs it, renames it over
// `path` and syncs the directory. On failure the temporary file is removed,
// `path` is untouched, and `error` (when given) says which step failed.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

// The prefix of the temporary files writeFileAtomically leaves behind when
// the process dies mid-write: `path` + ".tmp-".
std::string atomicTempPrefix(const std::string& path);

// Removes such leftovers of earlier crashes; returns how many were removed.
int removeAtomicLeftovers(const std::string& path);

}  // namespace engine
