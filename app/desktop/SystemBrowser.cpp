#include "app/desktop/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace desktop {

bool openInSystemBrowser(const std::string& address, const char* opener) {
    // posix_spawnp rather than fork + exec: the process has audio and
    // picture threads, and a forked child of a threaded process may only
    // call what is safe after fork until it execs.
    std::vector<char> program(opener, opener + std::strlen(opener) + 1);
    std::vector<char> argument(address.begin(), address.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (err != 0) {
        engine::warn("desktop", "cannot start %s for %s: %s", opener, address.c_str(), std::strerror(err));
        return false;
    }
    // xdg-open returns once the browser has been asked; reap it quietly.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace desktop
