#include "engine/storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

}  // namespace

std::string atomicTempPrefix(const std::string& path) {
    return path + ".tmp-";
}

bool writeFileAtomically(const std::string& path, std::string_view data, std::string* error) {
    std::string tmpl = atomicTempPrefix(path) + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(error, "create temporary file", errno);
    const char* tmp = name.data();

    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(tmp);
        return fail(error, step, err);
    };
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
    const std::string dir = directoryOf(path);
    const std::string prefix = atomicTempPrefix(baseNameOf(path));
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        if (::unlink((dir + "/" + e->d_name).c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace engine
