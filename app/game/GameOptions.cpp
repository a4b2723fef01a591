#include "app/game/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/render/Compositor.h"
#include "game/activities/ActivityRegistry.h"
#include "game/activities/LevelGuide.h"

namespace {

constexpr int kMinSide = 16, kMaxSide = 16384;  // window pixels
constexpr double kMaxMonkeySeconds = 86400;     // game seconds: one day of play

std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::string versionText() {
#ifndef PM_VERSION
#define PM_VERSION "unknown"
#endif
#ifndef PM_BUILD_TYPE
#define PM_BUILD_TYPE "unknown"
#endif
    return std::string("Party Makeover ") + PM_VERSION + " (" + PM_BUILD_TYPE + " build)\nrenderer: " +
           engine::describeCompositorPath() + "\n";
}

std::string desktopKeysText() {
    return "Desktop keys (the mouse is the finger):\n"
           "  Escape, Backspace  the device's back key\n"
           "  Y or Enter         exit dialog: yes, quit the game\n"
           "  N, Escape          exit dialog: no, keep playing\n"
           "  click or any key   close a full-screen advert (S skips a Unity advert)\n"
           "  N                  the network on or off (what the game's network check hears)\n"
           "  H                  the next banner height: 150, 234, 300 device pixels\n"
           "  F                  the banner fails (the squeeze is undone), or comes back\n"
           "  M                  minimise the window (the game goes to the background)\n";
}

std::vector<int> playableLevels() {
    std::vector<int> levels;
    for (const ActivityRow& row : activityRows())
        if (row.isBuilt()) levels.push_back(row.level);
    return levels;
}

std::string playableLevelsText() {
    const auto levels = playableLevels();
    if (levels.empty()) return "Playable levels in this build: none. The stations of the map only log their name.\n";
    // One line per level: its number, station and class, then what it asks.
    auto head = [](int level) {
        return "  " + std::string(level < 10 ? " " : "") + std::to_string(level) + " " + levelGuide(level)->name +
               " (" + activityRow(level)->className + ")";
    };
    size_t width = 0;
    for (int level : levels) width = std::max(width, head(level).size());
    std::string text = "Playable levels in this build, and what each asks of the player:\n";
    for (int level : levels) {
        std::string line = head(level);
        line.resize(width + 2, ' ');
        text += line + levelGuide(level)->whatToDo + "\n";
    }
    if (levels.size() < activityRows().size()) text += "The other stations of the map only log their name.\n";
    return text;
}

std::optional<engine::Size> parseDevice(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = parseInt(text.substr(0, x)), h = parseInt(text.substr(x + 1));
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<std::vector<int>> parseLevels(const std::string& text) {
    std::vector<int> levels;
    if (text.empty() || text == "all") return levels;
    if (text.back() == ',') return std::nullopt;  // getline would drop the empty last part
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-');
        auto lo = parseInt(part.substr(0, dash));
        auto hi = dash == std::string::npos ? lo : parseInt(part.substr(dash + 1));
        if (!lo || !hi || *lo < 1 || *hi > 12 || *lo > *hi) return std::nullopt;
        for (int k = *lo; k <= *hi; ++k) {
            if (std::find(levels.begin(), levels.end(), k) != levels.end()) return std::nullopt;
            levels.push_back(k);
        }
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

std::optional<std::string> checkMonkeyLevel(int level) {
    const ActivityRow* row = activityRow(level);
    if (!row) return "--level wants a level from 1 to 12; got " + std::to_string(level);
    if (!row->isBuilt())
        return "--level " + std::to_string(level) + ": level " + std::to_string(level) + " (" + row->className +
               ") is not part of this build yet";
    return std::nullopt;
}

std::optional<int> parseGameOptions(int argc, const char* const* argv, GameOptions& options, std::ostream& out,
                                    std::ostream& err) {
    CLI::App app{"Party Makeover: a children's party-makeover game. With a display it opens a phone-shaped "
                 "window; without one, or with --headless, it runs headless (the autopilot unless a script or "
                 "the monkey is given)."};
    std::string device = "1080x2340";
    std::string levels;
    std::vector<std::string> assetDirs;
    uint32_t seed = options.run.seed;
    app.add_flag("--headless", options.headless, "Run without a window, even where there is a display");
    app.add_option("--device", device, "Device screen in pixels, WxH (default 1080x2340)");
    app.add_option("--data", options.run.dataDir,
                   "Writable directory: preferences and the pictures the game saves (default "
                   "~/.local/share/party-makeover)");
    app.add_option("--assets", assetDirs, "Directory of pictures, particle files and sounds (repeatable; "
                                          "default: the placeholders generated by the build)");
    auto* script = app.add_option("--script", options.run.scriptPath, "Headless: play this script of JSON lines");
    app.add_option("--trace", options.run.tracePath, "Append a JSON-lines trace of what happens (desktop or headless)");
    auto* autopilot = app.add_option("--autopilot", levels,
                                     "Headless: play these levels from launch to completion, e.g. 1,3-5 "
                                     "(default: every built level)")
                          ->expected(0, 1);
    app.add_option("--shots", options.run.shotsDir, "Headless: write numbered screenshots and a contact sheet here");
    app.add_option("--record", options.recordPath,
                   "Desktop: record the session as a script to replay headless (touches, keys, host and advert "
                   "reports)");
    auto* monkey = app.add_option("--monkey", options.run.monkeySeconds,
                                  "Headless: random touches for this many game seconds (above 0, at most 86400)");
    app.add_flag("--strict-assets", options.run.strictAssets,
                 "Headless: a missing, unreadable or damaged asset fails a script run too (the autopilot and "
                 "the monkey always fail on one)");
    int level = 0;
    auto* levelOption = app.add_option("--level", level,
                                       "Headless, with --monkey: go from launch through the title and the map "
                                       "into this level (1 to 12, built) and run the monkey there");
    app.add_option("--seed", seed, "Seed of the random sources and the monkey (default 1)");
    app.set_version_flag("--version", [] { return versionText(); }, "Name, version, build type and renderer");
    app.footer("\n" + desktopKeysText() + "\n" + playableLevelsText());
    script->excludes(autopilot);
    script->excludes(monkey);
    autopilot->excludes(monkey);
    levelOption->needs(monkey);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    auto size = parseDevice(device);
    if (!size) {
        err << "--device wants WxH in pixels (16 to 16384 a side), e.g. 1080x2340; got \"" << device << "\"\n";
        return 2;
    }
    options.run.device = *size;
    auto parsedLevels = parseLevels(levels);
    if (!parsedLevels) {
        err << "--autopilot wants levels 1 to 12 like 1,3-5 or all; got \"" << levels << "\"\n";
        return 2;
    }
    options.run.levels = *parsedLevels;
    options.run.autopilot = autopilot->count() > 0;
    options.run.seed = seed;
    if (!assetDirs.empty()) options.run.assetDirs = assetDirs;
    // NaN fails every comparison, so the test is written to let only a
    // finite number in (0, max] through.
    const double monkeySeconds = options.run.monkeySeconds;
    if (monkey->count() > 0 && !(monkeySeconds > 0 && monkeySeconds <= kMaxMonkeySeconds)) {
        err << "--monkey wants game seconds above 0 and at most " << kMaxMonkeySeconds << "; got \""
            << monkey->as<std::string>() << "\"\n";
        return 2;
    }
    if (levelOption->count() > 0) {
        if (auto refused = checkMonkeyLevel(level)) {
            err << *refused << "\n";
            return 2;
        }
        options.run.monkeyLevel = level;
    }
    // Headless-only options make the run headless.
    if (!options.run.scriptPath.empty() || options.run.autopilot || options.run.monkeySeconds > 0 ||
        !options.run.shotsDir.empty())
        options.headless = true;
    if (!displayAvailable()) options.headless = true;
    if (options.headless && !options.recordPath.empty()) {
        err << "--record records a desktop session; it has no meaning headless\n";
        return 2;
    }
    return std::nullopt;
}

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}
