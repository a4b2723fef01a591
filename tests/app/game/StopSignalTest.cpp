// A headless game stopped from outside (Ctrl-C, a kill) while it plays:
// its temporary data directory goes unless --keep-data keeps it, and the
// exit status is the shell's 128 + the signal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The run's directory, once the game has made it in `tmp`.
fs::path waitForDataDir(const fs::path& tmp, pid_t child) {
    for (int i = 0; i < 400; ++i) {
        for (const auto& entry : fs::directory_iterator(tmp))
            if (entry.path().filename().string().rfind("party-makeover-", 0) == 0) return entry.path();
        if (::waitpid(child, nullptr, WNOHANG) == child) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return {};
}

// The child's wait status, or -1 when it is still running after 30 s (it
// is killed then).
int waitForExit(pid_t child) {
    for (int i = 0; i < 1200; ++i) {
        int raw = 0;
        if (::waitpid(child, &raw, WNOHANG) == child) return raw;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

TEST(StopSignal, AStoppedHeadlessRunRemovesItsTemporaryDirectory) {
    const struct {
        int signal;
        const char* args;
        int status;
        bool kept;
    } cases[] = {
        {SIGINT, "", 130, false},
        {SIGTERM, "", 143, false},
        {SIGINT, " --keep-data", 130, true},
    };
    const fs::path root = fs::temp_directory_path() / ("pm-stop-" + std::to_string(::getpid()));
    struct Tidy {
        fs::path dir;
        ~Tidy() { fs::remove_all(dir); }
    } tidy{root};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + c.args);
        fs::remove_all(root);
        fs::create_directories(root / "tmp");
        fs::create_directories(root / "home");
        // A monkey run far longer than the test: only the signal ends it.
        const std::string command = "exec env -u XDG_DATA_HOME HOME=" + (root / "home").string() +
                                    " TMPDIR=" + (root / "tmp").string() + " " + PM_GAME_EXE +
                                    " --headless --monkey 86400" + c.args + " >" + (root / "out").string() + " 2>" +
                                    (root / "err").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const fs::path data = waitForDataDir(root / "tmp", child);
        if (data.empty()) ::kill(child, SIGKILL);
        ASSERT_FALSE(data.empty()) << "no temporary directory appeared; " << readAll(root / "err");
        // Well into the game: the preferences are there.
        for (int i = 0; i < 400 && !fs::exists(data / "UserDefault.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_TRUE(fs::exists(data / "UserDefault.json"));

        ASSERT_EQ(::kill(child, c.signal), 0);
        const int raw = waitForExit(child);
        ASSERT_TRUE(WIFEXITED(raw)) << "the game did not exit by itself (wait status " << raw << ")";
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        EXPECT_EQ(fs::exists(data), c.kept) << data;
        const std::string out = readAll(root / "out"), err = readAll(root / "err");
        EXPECT_NE(out.find("data: " + data.string()), std::string::npos) << out;
        EXPECT_NE(err.find(std::string("interrupted by SIG") + (c.signal == SIGINT ? "INT" : "TERM")),
                  std::string::npos)
            << err;
        if (c.kept) {
            EXPECT_TRUE(fs::exists(data / "UserDefault.json"));
        }
        EXPECT_TRUE(fs::is_empty(root / "home"));
    }
}

}  // namespace
