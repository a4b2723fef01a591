#include "engine/storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool fail(std::string* error, const char* step, int err) {
    if (error) *error = std::string(step) + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The process's umask, read without changing it (/proc), else by the
// set-and-restore that every other way needs, once.
mode_t currentUmask() {
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        const mode_t old = ::umask(022);
        ::umask(old);
        return old;
    }();
    return mask;
}

// The writer's process id in a temporary name "<prefix><pid>-XXXXXX", or 0.
pid_t writerOf(const char* name, size_t prefixLength) {
    const char* p = name + prefixLength;
    char* end = nullptr;
    const long pid = std::strtol(p, &end, 10);
    return end != p && *end == '-' && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// The temporary files this process is writing at this moment: another
// thread of ours (the preference writer) may be between creating one and
// renaming it while a load tidies the same directory.
struct InFlight {
    std::mutex mutex;
    std::set<std::string> names;  // base names
};
InFlight& inFlight() {
    static InFlight* registry = new InFlight;  // never destroyed: writers may run during exit
    return *registry;
}

// Creates the temporary file from `name`'s template and marks it in flight
// in one step, so that no tidy-up sees it unmarked; unmarks it when done.
class InFlightFile {
public:
    explicit InFlightFile(std::vector<char>& name) {
        std::lock_guard lock(inFlight().mutex);
        fd_ = ::mkstemp(name.data());
        err_ = errno;
        if (fd_ >= 0) inFlight().names.insert(name_ = baseNameOf(name.data()));
    }
    ~InFlightFile() {
        if (fd_ < 0) return;
        std::lock_guard lock(inFlight().mutex);
        inFlight().names.erase(name_);
    }
    InFlightFile(const InFlightFile&) = delete;
    InFlightFile& operator=(const InFlightFile&) = delete;
    int fd() const { return fd_; }
    int error() const { return err_; }  // errno of a failed creation

private:
    int fd_ = -1;
    int err_ = 0;
    std::string name_;
};

// A leftover may go when its writer no longer exists, or is this process
// and no longer writing it (a write of ours that failed half-way). Names
// without a process id come from older builds and are always leftovers.
bool writerIsGone(pid_t pid, const std::string& name) {
    if (pid == 0) return true;
    if (pid == ::getpid()) {
        std::lock_guard lock(inFlight().mutex);
        return inFlight().names.count(name) == 0;
    }
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

int removeLeftovers(const std::string& dir, const std::function<bool(const std::string&, size_t&)>& matches) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        size_t prefixLength = 0;
        if (!matches(e->d_name, prefixLength)) continue;
        if (!writerIsGone(writerOf(e->d_name, prefixLength), e->d_name)) continue;
        if (::unlink((dir + "/" + e->d_name).c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace

std::string atomicTempPrefix(const std::string& path) { return path + ".tmp-"; }

bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error, FileMode mode) {
    std::string tmpl = atomicTempPrefix(path) + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const InFlightFile created(name);
    const int fd = created.fd();
    if (fd < 0) return fail(error, "create temporary file", created.error());
    const char* tmp = name.data();
    const mode_t wanted = mode == FileMode::Private ? 0600 : (0666 & ~currentUmask());

    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(tmp);
        return fail(error, step, err);
    };
    // mkstemp makes every file 0600, whatever the umask says.
    if (::fchmod(fd, wanted) != 0) return abandon("set mode", errno);
    if (!writeAll(fd, data)) return abandon("write", errno);
    if (::fsync(fd) != 0) return abandon("sync", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp);
        return fail(error, "close", err);
    }
    if (::rename(tmp, path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp);
        return fail(error, "rename", err);
    }
    // The rename is only durable once the directory entry is on disk.
    const int dirFd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail(error, "open directory", errno);
    const int syncResult = ::fsync(dirFd);
    const int syncErr = errno;
    ::close(dirFd);
    // Some file systems cannot sync a directory at all (EINVAL); the rename
    // itself has happened.
    if (syncResult != 0 && syncErr != EINVAL) return fail(error, "sync directory", syncErr);
    return true;
}

int removeAtomicLeftovers(const std::string& path) {
    const std::string prefix = atomicTempPrefix(baseNameOf(path));
    return removeLeftovers(directoryOf(path), [&prefix](const std::string& name, size_t& prefixLength) {
        prefixLength = prefix.size();
        return name.compare(0, prefix.size(), prefix) == 0;
    });
}

int removeAtomicLeftoversIn(const std::string& dir, const std::string& suffix) {
    const std::string marker = atomicTempPrefix(suffix);  // ".png.tmp-"
    return removeLeftovers(dir, [&marker](const std::string& name, size_t& prefixLength) {
        const size_t at = name.find(marker);
        if (at == std::string::npos || at == 0) return false;
        prefixLength = at + marker.size();
        return true;
    });
}

}  // namespace engine
