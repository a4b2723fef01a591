/*
 * Turns the command line into a `GameOptions`, or into an exit status when the run should end at
 * once. `parseGameOptions` lets CLI11 fill the plain fields and keeps the values with stricter
 * rules in locals, which are checked by the small parsers here before they are copied into
 * `options`. The choice between desktop and headless comes last, because it depends on the other
 * options and on `displayAvailable`. `drawThreadsFor` reads that choice, so it belongs after
 * parsing. The help text is partly built from the activity registry and the level guide, so it
 * follows what this build can play.
 */
#include "app/game/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/render/Compositor.h"
#include "engine/render/Renderer.h"
#include "game/activities/ActivityRegistry.h"
#include "game/activities/LevelGuide.h"

namespace {

constexpr int kMinSide = 16, kMaxSide = 16384;  // window pixels
constexpr double kMaxMonkeySeconds = 86400;     // game seconds: one day of play

// The whole string has to be the number: "12a", " 12", "+12" and "" give nothing, as does a value
// too large for an int. A minus sign is accepted, so callers check the range themselves.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// --help in the usual layout: the option and its value, then what it does,
// wrapped under a column; what it needs or excludes comes last.
class HelpFormatter : public CLI::Formatter {
public:
    // `wrap` takes its width from this column, so the two stay in step: 79 - 24 leaves 55
    // characters for each line of description.
    HelpFormatter() { column_width(24); }
    // An explicit `option_text` such as "WxH" wins. A flag takes no value (type size 0) and shows
    // nothing after its name; what remains falls back to the type name CLI11 gives.
    std::string make_option_opts(const CLI::Option* opt) const override {
        if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
        if (opt->get_type_size() == 0) return "";
        return " " + opt->get_type_name();
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        std::string text = opt->get_description();
        auto names = [](const std::set<CLI::Option*>& options) {
            std::string list;
            for (const CLI::Option* o : options) list += (list.empty() ? "" : ", ") + o->get_name();
            return list;
        };
        // These sentences come from the `needs` and `excludes` links set in `parseGameOptions`, so
        // the help follows the rules the parser enforces.
        if (!opt->get_needs().empty()) text += " Needs " + names(opt->get_needs()) + ".";
        if (!opt->get_excludes().empty()) text += " Not with " + names(opt->get_excludes()) + ".";
        return wrap(text);
    }

private:
    static constexpr size_t kLineWidth = 79;
    // Breaks at spaces so that no line passes kLineWidth; the formatter
    // indents each continuation line under the description column.
    std::string wrap(const std::string& text) const {
        const size_t width = kLineWidth - get_column_width();
        std::string out, word;
        size_t lineLength = 0;
        std::istringstream words(text);
        while (words >> word) {
            // The 1 is the space before the word. With a width of 55, a line of 50 takes a word of
            // 4 (50 + 1 + 4 = 55) but breaks before one of 5. Testing `lineLength > 0` keeps a
            // word longer than the width from leaving an empty line before it; such a word is
            // never split.
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                out += "\n";
                lineLength = 0;
            } else if (lineLength > 0) {
                out += " ";
                ++lineLength;
            }
            out += word;
            lineLength += word.size();
        }
        return out;
    }
};

}  // namespace

std::string versionText() {
#ifndef PM_VERSION
// The fallback lets the file compile when the build passes no version.
#define PM_VERSION "unknown"
#endif
#ifndef PM_BUILD_TYPE
#define PM_BUILD_TYPE "unknown"
#endif
    return std::string("Party Makeover ") + PM_VERSION + " (" + PM_BUILD_TYPE +
           " build)\nrenderer: " + engine::describeCompositorPath() + "\n";
}

std::string desktopKeysText() {
    return "Desktop keys (the mouse is the finger):\n"
           "  Escape, Backspace  the device's back key\n"
           "  Y or Enter         exit dialog: yes, quit the game (or click YES)\n"
           "  N, Escape          exit dialog: no, keep playing (or click NO)\n"
           "  any key            close a full-screen advert (or click CLOSE)\n"
           "  S                  skip a Unity advert, the only kind that can be skipped\n"
           "                     (or click SKIP)\n"
           "  N                  the network on or off (what the game's network check hears)\n"
           "  H                  the next banner height: 150, 234, 300 device pixels\n"
           "  F                  the banner fails (the squeeze is undone), or comes back\n"
           "  M                  minimise the window (the game goes to the background)\n";
}

// Levels come in registry order. A row whose activity is not built is left out here, and
// `checkMonkeyLevel` refuses it by the same test.
std::vector<int> playableLevels() {
    std::vector<int> levels;
    for (const ActivityRow& row : activityRows())
        if (row.isBuilt()) levels.push_back(row.level);
    return levels;
}

std::string playableLevelsText() {
    const auto levels = playableLevels();
    if (levels.empty()) return "Playable levels in this build: none. The stations of the map only log their name.\n";
    // Per level: its number, station and class, then what it asks,
    // indented under it and wrapped like the options above.
    constexpr size_t kWidth = 79, kIndent = 7;
    std::string text = "Playable levels in this build, and what each asks of the player:\n";
    for (int level : levels) {
        // Both the guide and the registry row are used directly, so a level marked as built needs
        // an entry in each. This text is also the help footer, which is put together on every
        // start.
        const LevelGuide* guide = levelGuide(level);
        // One-digit levels get an extra space so that the names line up with those of levels 10 to
        // 12.
        text += "  " + std::string(level < 10 ? " " : "") + std::to_string(level) + " " + guide->name + " (" +
                activityRow(level)->className + ")\n";
        std::istringstream words(guide->whatToDo);
        std::string word, line;
        while (words >> word) {
            // The indent counts towards the 79 columns, leaving 72 for words: a line of 66 takes a
            // word of 5 (7 + 66 + 1 + 5 = 79), while one of 6 starts a new line.
            if (!line.empty() && kIndent + line.size() + 1 + word.size() > kWidth) {
                text += std::string(kIndent, ' ') + line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        // The loop writes a line only when the next word does not fit, so the last one is still
        // pending here.
        if (!line.empty()) text += std::string(kIndent, ' ') + line + "\n";
    }
    if (levels.size() < activityRows().size()) text += "The other stations of the map only log their name.\n";
    return text;
}

std::optional<engine::Size> parseDevice(const std::string& text) {
    // Only the first x splits the text. In "10x20x30" the height part is "20x30", which `parseInt`
    // refuses, and a missing side is an empty string, refused too.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = parseInt(text.substr(0, x)), h = parseInt(text.substr(x + 1));
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

// An empty list and nothing mean different things: the list stands for every built level, while
// nothing is an error. Whether a listed level is built is not checked here.
std::optional<std::vector<int>> parseLevels(const std::string& text) {
    std::vector<int> levels;
    if (text.empty() || text == "all") return levels;
    if (text.back() == ',') return std::nullopt;  // getline would drop the empty last part
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // For "3-5" the dash is at 1, giving "3" and "5". Without a dash `substr` takes the whole
        // part and the range is that one level. "-3" fails on its empty start and "1-2-3" on its
        // end "2-3".
        const auto dash = part.find('-');
        auto lo = parseInt(part.substr(0, dash));
        auto hi = dash == std::string::npos ? lo : parseInt(part.substr(dash + 1));
        // With `lo` at least 1, `hi` at most 12 and `lo` not above `hi`, both ends are in range,
        // which also bounds the loop below.
        if (!lo || !hi || *lo < 1 || *hi > 12 || *lo > *hi) return std::nullopt;
        for (int k = *lo; k <= *hi; ++k) {
            // Overlapping ranges count as duplicates, so "1-3,2" is refused as a whole.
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

// Values already in `options` act as defaults, so the caller fills in its own before the call.
// After a returned status `options` may be partly filled and should not be used.
std::optional<int> parseGameOptions(int argc, const char* const* argv, GameOptions& options, std::ostream& out,
                                    std::ostream& err) {
    CLI::App app{
        "Party Makeover: a children's party-makeover game. With a display it opens a\n"
        "phone-shaped window; without one, or with --headless, it runs headless (the\n"
        "autopilot unless a script or the monkey is given)."};
    std::string device = "1080x2340";
    std::string levels;
    // Kept apart from `options.run.assetDirs` so that the caller's default folders survive when
    // --assets is absent and are replaced, not extended, when it is given.
    std::vector<std::string> assetDirs;
    uint32_t seed = options.run.seed;
    app.formatter(std::make_shared<HelpFormatter>());
    app.add_flag("--headless", options.headless, "Run without a window, even where there is a display.");
    app.add_option("--device", device, "The phone's screen in pixels (default 1080x2340; 16 to 16384 a side).")
        ->option_text("WxH");
    app.add_option("--data", options.run.dataDir,
                   "Writable directory: preferences and the pictures the game saves. Default: the desktop keeps "
                   "~/.local/share/party-makeover; a headless run uses a fresh temporary directory, removed at "
                   "the end.")
        ->option_text("DIR");
    app.add_flag("--keep-data", options.run.keepData,
                 "Headless without --data: keep the temporary directory (its path is the last line printed).");
    app.add_option("--assets", assetDirs,
                   "Where pictures, particle files and sounds are found (repeatable, searched in order). Default: "
                   "the placeholders installed beside the game, else those the build generated.")
        ->option_text("DIR");
    auto* script = app.add_option("--script", options.run.scriptPath, "Headless: play this script of JSON lines.")
                       ->option_text("FILE");
    app.add_option("--trace", options.run.tracePath, "Append a JSON-lines trace of what happens (desktop or headless).")
        ->option_text("FILE");
    // The value is optional: a bare --autopilot leaves `levels` empty, which `parseLevels` reads
    // as every built level. Whether the option was given is therefore taken from `count()`, not
    // from the text.
    auto* autopilot = app.add_option("--autopilot", levels,
                                     "Headless: play these levels from launch to completion: a list like 1,3-5, "
                                     "or all (the default: every built level).")
                          ->expected(0, 1)
                          ->option_text("[LEVELS]");
    app.add_option("--shots", options.run.shotsDir,
                   "Headless: write numbered screenshots and a contact sheet into this directory (made if needed).")
        ->option_text("DIR");
    app.add_option("--record", options.recordPath,
                   "Desktop: record the session as a script to replay headless (touches, keys, clicks, host and "
                   "advert reports).")
        ->option_text("FILE");
    auto* monkey = app.add_option("--monkey", options.run.monkeySeconds,
                                  "Headless: random touches for this many game seconds (above 0, at most 86400).")
                       ->option_text("SECONDS");
    app.add_flag("--strict-assets", options.run.strictAssets,
                 "Headless: a missing, unreadable or damaged asset fails a script run too (the autopilot and "
                 "the monkey always fail on one).");
    int level = 0;
    auto* levelOption = app.add_option("--level", level,
                                       "Headless: go from launch through the title and the map into this level "
                                       "(1 to 12, built) and run the monkey there.")
                            ->option_text("N");
    app.add_option("--seed", seed, "Seed of the random sources and the monkey (default 1).")->option_text("N");
    auto* drawThreads = app.add_option("--draw-threads", options.drawThreads,
                                       "Threads that draw each frame, 1 to 16 (default: 1 headless, the cores up "
                                       "to 4 on the desktop); the pictures are the same for any count.")
                            ->option_text("N");
    app.add_flag("--verbose", options.verbose,
                 "The game's log lines on the terminal too (they always go to the trace; warnings and errors "
                 "always show).");
    app.set_version_flag(
        "--version", [] { return versionText(); }, "Name, version, build type and renderer.");
    app.set_help_flag("-h,--help", "This help.");
    app.footer("\n" + desktopKeysText() + "\n" + playableLevelsText());
    // A run is driven by at most one of script, autopilot and monkey. CLI11 applies an exclusion
    // in both directions, so one call per pair is enough.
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
    // 0 in `drawThreads` means that none was asked for, so the range is tested only when the
    // option was given; an explicit --draw-threads 0 is refused.
    if (drawThreads->count() > 0 &&
        (options.drawThreads < 1 || options.drawThreads > engine::Renderer::kMaxDrawThreads)) {
        err << "--draw-threads wants 1 to " << engine::Renderer::kMaxDrawThreads << " threads; got \""
            << drawThreads->as<std::string>() << "\"\n";
        return 2;
    }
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
        // `needs(monkey)` has already refused --level without --monkey, so only the level itself
        // is left to check.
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
    // This has to follow the lines that settle `headless`: --record is refused not only beside
    // --headless but also beside --script or when there is no display.
    if (options.headless && !options.recordPath.empty()) {
        err << "--record records a desktop session; it has no meaning headless\n";
        return 2;
    }
    return std::nullopt;
}

int drawThreadsFor(const GameOptions& options) {
    if (options.drawThreads > 0) return options.drawThreads;
    if (options.headless) return 1;
    // `hardware_concurrency` may return 0 when the count is unknown; the clamp turns that into 1,
    // and 8 cores into 4.
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
}

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (v && *v) return true;
    }
    return false;
}
