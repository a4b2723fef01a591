#include "app/game/AssetLocation.h"

#include <unistd.h>

#include <filesystem>

namespace {

// Relative to the executable's directory, in the order they are tried, as
// the build sets them: the installed folder ("../share/party-makeover/
// assets") and the build tree's ("../../assets/files").
#ifndef PM_INSTALLED_ASSETS
#define PM_INSTALLED_ASSETS "../share/party-makeover/assets"
#endif
#ifndef PM_BUILD_TREE_ASSETS
#define PM_BUILD_TREE_ASSETS "assets"
#endif
constexpr const char* kCandidates[] = {PM_INSTALLED_ASSETS, PM_BUILD_TREE_ASSETS};

// The generator leaves this file once every asset is written.
constexpr const char* kGeneratedMark = ".generated";

}  // namespace

std::string executableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::vector<std::string> defaultAssetDirs(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    for (const char* relative : kCandidates) {
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::path(exeDir) / relative;
        if (std::filesystem::exists(dir / kGeneratedMark, ec))
            return {std::filesystem::weakly_canonical(dir, ec).string()};
    }
    return {};
}
