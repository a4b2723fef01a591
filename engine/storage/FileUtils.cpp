/*
 * Turns asset names into paths, reads the bytes behind those paths and records the names that
 * failed. A lookup goes through resolve, which answers from the hit cache, the search directories
 * or the installed reader; fullPathForFilename adds the reporting, and readFile takes the
 * resulting path. One mutex guards the shared state, and it is released before calls into the
 * reader, the problem hook or the log, since these may come back into this class. Methods ending
 * in Locked expect the caller to hold it already.
 */
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/AssetReader.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";

// Lets callers join directory and name by plain concatenation; an empty directory becomes the
// current one.
std::string withTrailingSlash(std::string dir) {
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares whole steps between slashes, so "a/../b" is caught at its second step while "a..b"
// passes.
bool hasParentStep(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// A variable that is unset or not absolute falls through to the next choice, so the result is an
// absolute path ending in '/'.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withTrailingSlash(std::string(xdg) + "/party-makeover");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withTrailingSlash(std::string(home) + "/.local/share/party-makeover");
    return "/tmp/party-makeover/";
}

}  // namespace

FileUtils::FileUtils() = default;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::addSearchPath(const std::string& dir) {
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(withTrailingSlash(dir));
    foundCache_.clear();
}

void FileUtils::setSearchPaths(std::vector<std::string> dirs) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (auto& d : dirs) searchPaths_.push_back(withTrailingSlash(std::move(d)));
    // Cached hits may point into directories that are no longer listed, or that now come later in
    // the order.
    foundCache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

// A plain prefix test that relies on the trailing '/' of the stored directories: "/data/" covers
// "/data/a.png" but not "/database/a.png". Relative search directories never match, nor does a
// directory itself. Call with mutex_ held.
bool FileUtils::insideKnownDirLocked(const std::string& path) const {
    auto under = [&path](const std::string& dir) {
        return !dir.empty() && dir[0] == '/' && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0;
    };
    if (under(writablePath_.empty() ? defaultWritablePath() : writablePath_)) return true;
    for (const auto& dir : searchPaths_)
        if (under(dir)) return true;
    return false;
}

// Returns "" both for a refused name and for one not found; `refused` tells them apart. Call with
// mutex_ held.
std::string FileUtils::resolveLocked(const std::string& name, bool& refused) {
    refused = name.empty() || name.find('\0') != std::string::npos || hasParentStep(name);
    if (!refused && name[0] == '/') refused = !insideKnownDirLocked(name);
    if (refused) return "";

    // A hit is returned without looking at the disk again, so a file deleted since still resolves
    // until the cache is cleared.
    if (auto it = foundCache_.find(name); it != foundCache_.end()) return it->second;
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            foundCache_.emplace(name, candidate);
            return candidate;
        }
    }
    return "";
}

std::string FileUtils::resolve(const std::string& name, bool& refused) {
    std::shared_ptr<AssetReader> reader;
    {
        std::lock_guard lock(mutex_);
        // The shared copy keeps the reader alive through the unlocked call below, even if
        // setAssetReader replaces it meanwhile.
        reader = reader_;
        // Names the reader does not handle: refused ones, absolute paths (a
        // picture the game saved) and, without a reader, everything.
        if (!reader || name.empty() || name[0] == '/' || foundCache_.count(name)) return resolveLocked(name, refused);
        refused = name.find('\0') != std::string::npos || hasParentStep(name);
        if (refused) return "";
    }
    // The reader may call into the host: no lock held.
    if (!reader->contains(name)) return "";
    std::lock_guard lock(mutex_);
    // The reader may have been swapped while the lock was released; its answer must not enter the
    // cache that setAssetReader has just cleared for the new one.
    if (reader_ == reader) foundCache_.emplace(name, name);
    return name;
}

void FileUtils::setAssetReader(std::shared_ptr<AssetReader> reader) {
    std::lock_guard lock(mutex_);
    reader_ = std::move(reader);
    foundCache_.clear();
}

bool FileUtils::hasAssetReader() const {
    std::lock_guard lock(mutex_);
    return reader_ != nullptr;
}

const char* assetProblemName(AssetProblem problem) {
    switch (problem) {
        case AssetProblem::Missing: return "missing";
        case AssetProblem::Unreadable: return "unreadable";
        case AssetProblem::Damaged: return "damaged";
    }
    // Reached only by a value outside the enum.
    return "missing";
}

void FileUtils::noteProblem(const std::string& name, AssetProblem problem, bool refused) {
    std::function<void(const std::string&, AssetProblem)> hook;
    {
        std::lock_guard lock(mutex_);
        // The key is name and problem together, so one asset can be recorded once as missing and
        // again as damaged. clearMissingAssets empties the set, after which the same problem is
        // reported anew.
        if (!problemsSeen_.insert({name, problem}).second) return;
        if (problem == AssetProblem::Missing) missing_.push_back(name);
        problems_.push_back({name, problem});
        // Copied so that it can run without the lock and call back into this class. A report
        // already under way may therefore still use the old hook after setAssetProblemHook has
        // replaced it.
        hook = problemHook_;
    }
    // Logged outside the lock: a log sink may ask for paths itself.
    if (refused)
        warn(kTag, "refused asset name: %s", name.c_str());
    else
        warn(kTag, "%s asset: %s", assetProblemName(problem), name.c_str());
    if (hook) hook(name, problem);
}

void FileUtils::reportAssetProblem(const std::string& name, AssetProblem problem) { noteProblem(name, problem, false); }

std::string FileUtils::fullPathForFilename(const std::string& name) {
    bool refused = false;
    const std::string path = resolve(name, refused);
    // A refused name is recorded as Missing as well; the flag changes only the wording of the log
    // line.
    if (path.empty()) noteProblem(name, AssetProblem::Missing, refused);
    return path;
}

bool FileUtils::isFileExist(const std::string& name) {
    bool refused = false;
    return !resolve(name, refused).empty();
}

std::string FileUtils::getWritablePath() {
    std::string path;
    std::error_code ec;
    {
        // Created under the lock so that no thread is handed the path of a
        // directory that does not exist yet.
        std::lock_guard lock(mutex_);
        if (writablePath_.empty()) writablePath_ = defaultWritablePath();
        path = writablePath_;
        if (!writableReady_) {
            // Set before the attempt, so a failed creation is warned about once and not retried
            // until setWritablePath resets the flag. The path is returned either way.
            writableReady_ = true;
            std::filesystem::create_directories(path, ec);
        }
    }
    if (ec) warn(kTag, "cannot create writable directory %s: %s", path.c_str(), ec.message().c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard lock(mutex_);
    writablePath_ = dir.empty() ? std::string() : withTrailingSlash(dir);
    // Makes the next getWritablePath create the new directory.
    writableReady_ = false;
}

std::string FileUtils::writablePathSetting() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

const std::vector<std::string>& FileUtils::missingAssets() const { return missing_; }

const std::vector<AssetIssue>& FileUtils::assetProblems() const { return problems_; }

void FileUtils::clearMissingAssets() {
    std::lock_guard lock(mutex_);
    missing_.clear();
    problems_.clear();
    problemsSeen_.clear();
}

void FileUtils::setAssetProblemHook(std::function<void(const std::string&, AssetProblem)> hook) {
    std::lock_guard lock(mutex_);
    problemHook_ = std::move(hook);
}

// The leading '/' decides the source: absolute paths go to the disk even when a reader is
// installed.
std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::shared_ptr<AssetReader> reader;
    {
        std::lock_guard lock(mutex_);
        if (path[0] != '/') reader = reader_;
        if (reader) {
            ++reads_.fromReader;
        } else if (path[0] != '/' || std::any_of(searchPaths_.begin(), searchPaths_.end(), [&](const std::string& d) {
                       return path.compare(0, d.size(), d) == 0;
                   })) {
            ++reads_.fromFiles;
        }
    }
    // Reading happens without the lock, so a slow asset does not hold up lookups on other threads.
    if (reader) return reader->read(path);
    return readFromDisk(path);
}

FileUtils::ReadCounts FileUtils::readCounts() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

std::optional<std::vector<uint8_t>> FileUtils::readFromDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor rather than the path, so type and size belong to the very
    // file being read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The size is fixed here: bytes appended later are not read, and an empty file gives an empty
    // vector, not nullopt.
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < data.size()) {
        // One read may return less than asked: for 1000 bytes, a first read of 600 leaves the next
        // to fetch 400 at offset 600.
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // an error, or the file shrank while we read it
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // A partial file counts as a failure, so callers never receive truncated data.
    if (got < data.size()) return std::nullopt;
    return data;
}

}  // namespace engine
