// Command-line flags of our own for the benchmark programs, taken out
// before Google Benchmark reads the rest.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Removes every `flag` from `args`; true if there was one.
inline bool takeFlag(std::vector<char*>& args, const std::string& flag) {
    bool found = false;
    for (auto it = args.begin(); it != args.end();) {
        if (*it && flag == *it) {
            it = args.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

// --smoke: every benchmark once, as briefly as it goes. Under an emulator
// (the arm64 run under qemu) the figures mean nothing; the run shows that
// the program works and which instruction set it names.
constexpr const char* kSmokeFlag = "--smoke";

}  // namespace bench
