/*
 * Opens an address through a small script that takes the place of the system's opener and records
 * its arguments in a file, which the test then compares with the address it sent. A second call
 * names an opener that does not exist and must return false.
 */
#include "app/desktop/SystemBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/base/Log.h"

namespace {

// A file that does not exist yet reads as an empty string, which the polling loop below relies on.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SystemBrowserTest, TheAddressIsOneArgumentAndNoShellSeesIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("pm-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "args").string();
    const std::string opener = (dir / "fake-xdg-open").string();
    // Stands in for xdg-open: writes how many arguments it got, then each.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << "'\n";
    ::chmod(opener.c_str(), 0755);

    const std::string pwned = (dir / "pwned").string();
    // A shell would split this at the space and run the touch commands, creating the marker file
    // checked below.
    const std::string address = "https://example.com/a b?x=1&y=$(touch " + pwned + ");`touch " + pwned + "`";
    ASSERT_TRUE(desktop::openInSystemBrowser(address, opener.c_str()));
    // The script may still be running when the call returns, so wait up to 200 x 10 ms, 2 seconds.
    for (int i = 0; i < 200 && readAll(out).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readAll(out), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));

    engine::setLogToStderr(false);
    EXPECT_FALSE(desktop::openInSystemBrowser("https://example.com/", "/nonexistent/opener"));
    engine::setLogToStderr(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
