// Finds packaged assets by name through an ordered list of search
// directories, or through an AssetReader (the phone's package), owns the writable directory (preferences, captured pictures)
// and keeps the list of assets that were asked for but not found, so that
// tests and the autopilot can fail on a missing picture or sound.
//
// Thread-safe: the audio and picture-decoding threads may ask for paths
// while the main thread changes the search paths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetReader;

// What can be wrong with an asset the game asked for.
enum class AssetProblem {
    Missing,     // no search directory holds it (or the name was refused)
    Unreadable,  // it is there but cannot be opened or read (permissions)
    Damaged,     // it was read but does not decode or parse
};
// "missing", "unreadable", "damaged": the trace's event names.
const char* assetProblemName(AssetProblem problem);

struct AssetIssue {
    std::string name;
    AssetProblem problem;
};

class FileUtils {
public:
    static FileUtils* getInstance();

    // Directories are searched in the order given; each gets a trailing '/'.
    void addSearchPath(const std::string& dir);
    void setSearchPaths(std::vector<std::string> dirs);
    std::vector<std::string> getSearchPaths() const;

    // Packaged assets come from `reader` instead of the search directories
    // (which are then not consulted); null goes back to the directories.
    // With a reader, an asset's path is its name.
    void setAssetReader(std::shared_ptr<AssetReader> reader);
    bool hasAssetReader() const;

    // The path of the first search directory holding `name`, or "" when no
    // directory holds it. A miss is logged as "missing asset: NAME" once per
    // name and recorded in missingAssets(). Asset names are packaged names:
    // a name with "..", a NUL or a leading '/' is refused, except an
    // absolute path that already lies inside a search directory or the
    // writable directory (a picture the game saved itself).
    std::string fullPathForFilename(const std::string& name);
    // Same lookup without logging or recording anything.
    bool isFileExist(const std::string& name);

    // Ends with '/'. Created (with its parents) the first time it is asked
    // for. Default: $XDG_DATA_HOME/party-makeover/, else
    // ~/.local/share/party-makeover/.
    std::string getWritablePath();
    // An empty `dir` goes back to the default.
    void setWritablePath(const std::string& dir);
    // As set (with its trailing '/'); empty while the default was neither
    // set nor asked for.
    std::string writablePathSetting() const;

    // A loader found `name` but could not read or decode it: logged as
    // "unreadable asset: NAME" or "damaged asset: NAME" once per name and
    // recorded in assetProblems(), like a missing one.
    void reportAssetProblem(const std::string& name, AssetProblem problem);

    // Read them on the main thread (tests, the autopilot) while nothing else
    // is loading assets. missingAssets() holds the missing names only,
    // assetProblems() every problem in the order they were met.
    const std::vector<std::string>& missingAssets() const;
    const std::vector<AssetIssue>& assetProblems() const;
    void clearMissingAssets();  // clears every recorded problem
    // Called once per newly recorded problem (outside any lock): the trace,
    // the strict-assets mode of the runner.
    void setAssetProblemHook(std::function<void(const std::string& name, AssetProblem problem)> hook);

    // The whole file, or nothing when it cannot be opened or read. `path`
    // is what fullPathForFilename gave: a name is read through the asset
    // reader when one is installed, anything else (an absolute path, a
    // search directory's file) from the disk.
    std::optional<std::vector<uint8_t>> readFile(const std::string& path);

    // Assets read so far through the reader and from the search
    // directories (preferences and saved pictures are not counted).
    struct ReadCounts {
        uint64_t fromReader = 0, fromFiles = 0;
    };
    ReadCounts readCounts() const;

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

private:
    FileUtils();
    std::string resolve(const std::string& name, bool& refused);
    std::string resolveLocked(const std::string& name, bool& refused);
    static std::optional<std::vector<uint8_t>> readFromDisk(const std::string& path);
    bool insideKnownDirLocked(const std::string& path) const;
    void noteProblem(const std::string& name, AssetProblem problem, bool refused);

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> foundCache_;  // hits only: a file may appear later
    std::string writablePath_;
    bool writableReady_ = false;
    std::vector<std::string> missing_;
    std::vector<AssetIssue> problems_;
    std::set<std::pair<std::string, AssetProblem>> problemsSeen_;
    std::function<void(const std::string&, AssetProblem)> problemHook_;
    std::shared_ptr<AssetReader> reader_;
    ReadCounts reads_;
};

}  // namespace engine
