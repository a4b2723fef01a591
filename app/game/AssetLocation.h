// Where the game finds its placeholder pictures, particle files and sounds
// when --assets names none: beside the executable, so that a build that is
// moved or installed keeps finding them. Only paths relative to the
// executable are built in, never the build's own folder.
#pragma once

#include <string>
#include <vector>

// The directory holding the running executable (from /proc/self/exe), or ""
// when it cannot be read.
std::string executableDirectory();

// The first of the candidate directories, relative to `exeDir`, that holds
// the generated assets: the installed layout (bin/../share/party-makeover/
// assets) first, then the build tree's. Empty when none does (the game then
// reports every asset as missing, which names the problem).
std::vector<std::string> defaultAssetDirs(const std::string& exeDir);
