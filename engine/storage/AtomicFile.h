// Replacing a file so that a crash or power cut at any moment leaves either
// the old or the new contents under its name, never a mix.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Who may read the file written: Ordinary is 0666 less the umask (what any
// program's new file gets, so another user of the same build can read a
// generated picture); Private is 0600 (the player's own preferences).
enum class FileMode { Ordinary, Private };

// Writes `data` to a temporary file beside `path`, syncs it, renames it over
// `path` and syncs the directory. On failure the temporary file is removed,
// `path` is untouched, and `error` (when given) says which step failed.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr,
                         FileMode mode = FileMode::Ordinary);

// The prefix of the temporary files writeFileAtomically leaves behind when
// the process dies mid-write: `path` + ".tmp-". The full name goes on with
// the writing process's id and a unique part: `path`.tmp-<pid>-XXXXXX.
std::string atomicTempPrefix(const std::string& path);

// Removes leftovers of processes that are gone (crashed or killed), never
// the temporary file of a live process writing the same file at this
// moment; returns how many were removed.
int removeAtomicLeftovers(const std::string& path);

// The same for every file in `dir` whose name ends in `suffix` (".png"):
// the leftovers of picture saves that a killed run left behind.
int removeAtomicLeftoversIn(const std::string& dir, const std::string& suffix);

}  // namespace engine
