// The command line: device sizes, level lists, which mode a run takes, and
// the executable's exit status as a shell sees it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include "app/game/GameOptions.h"
#include "game/activities/ActivityRegistry.h"
#include "game/activities/LevelGuide.h"

namespace {

// Checks the command line at two levels. The parsers are called directly with good and bad text: a
// refused device size or level list comes back as an empty optional, while a refused command line
// gives status 2 and a message. The later tests start the built programs through a shell and judge
// them by exit status and printed text. Those runs keep their files in a temporary directory named
// after the process id, which each test removes at its end.
TEST(GameOptions, DeviceSizes) {
    EXPECT_EQ(parseDevice("1080x2340"), engine::Size(1080, 2340));
    EXPECT_EQ(parseDevice("640X1136"), engine::Size(640, 1136));
    // A side of 10 is refused here, while the 16x16 run further down is accepted, so the smallest
    // side allowed lies between 11 and 16.
    for (const char* bad : {"", "1080", "1080x", "x2340", "10x2340", "1080x99999", "-5x100", "1080x2340x1", "axb"})
        EXPECT_FALSE(parseDevice(bad).has_value()) << bad;
}

TEST(GameOptions, LevelLists) {
    // No text and "all" both give a list that is present but empty; bad text gives no list at all,
    // so callers must tell the two apart.
    EXPECT_EQ(parseLevels(""), std::vector<int>{});
    EXPECT_EQ(parseLevels("all"), std::vector<int>{});
    EXPECT_EQ(parseLevels("1"), std::vector<int>{1});
    // Order is kept and a range opens up in place: 3, then 1-2 as 1 and 2, then 12.
    EXPECT_EQ(parseLevels("3,1-2,12"), (std::vector<int>{3, 1, 2, 12}));
    // A level may appear once only, also when a range brings it in: 1-3,2 names level 2 twice.
    for (const char* bad : {"0", "13", "1-13", "3-1", "1,1", "1-3,2", "one", "1,", ",1", "1--2"})
        EXPECT_FALSE(parseLevels(bad).has_value()) << bad;
}

struct Parsed {
    // Empty when the program should go on and run; otherwise the exit status to end with, 0 after
    // help and 2 after a bad command line.
    std::optional<int> status;
    GameOptions options;
    std::string out, err;
};

Parsed parse(std::vector<const char*> args) {
    // The parser expects the program's name first, as in main. The vector has no closing null
    // pointer, so argc alone marks the end.
    args.insert(args.begin(), "party_makeover");
    Parsed p;
    std::ostringstream out, err;
    p.status = parseGameOptions(static_cast<int>(args.size()), args.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(GameOptions, HeadlessOptionsAreReadAndImplyHeadless) {
    Parsed p = parse({"--device", "640x1136", "--data", "/tmp/d", "--autopilot", "1", "--shots", "s", "--trace",
                      "t.jsonl", "--seed", "9"});
    ASSERT_FALSE(p.status.has_value()) << p.err;
    // The arguments never say --headless; the other options switch it on.
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.run.device, engine::Size(640, 1136));
    EXPECT_EQ(p.options.run.dataDir, "/tmp/d");
    EXPECT_TRUE(p.options.run.autopilot);
    EXPECT_EQ(p.options.run.levels, std::vector<int>{1});
    EXPECT_EQ(p.options.run.shotsDir, "s");
    EXPECT_EQ(p.options.run.tracePath, "t.jsonl");
    EXPECT_EQ(p.options.run.seed, 9u);

    // 86400 seconds, one day, is the longest run accepted; 86401 is among the bad values below.
    Parsed monkey = parse({"--monkey", "86400", "--strict-assets"});
    ASSERT_FALSE(monkey.status.has_value()) << monkey.err;
    EXPECT_EQ(monkey.options.run.monkeySeconds, 86400);
    EXPECT_TRUE(monkey.options.run.strictAssets);

    // The level list after --autopilot may be left out, which leaves the list empty just as "all"
    // does.
    Parsed bare = parse({"--autopilot"});
    ASSERT_FALSE(bare.status.has_value()) << bare.err;
    EXPECT_TRUE(bare.options.run.autopilot);
    EXPECT_TRUE(bare.options.run.levels.empty());
}

TEST(GameOptions, HelpAndBadCommandLines) {
    Parsed help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--device", "--data", "--script", "--trace", "--autopilot", "--shots",
                               "--record", "--monkey", "--level", "--seed", "--assets", "--strict-assets"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const std::vector<std::vector<const char*>> bad = {
        {"--device", "huge"},
        {"--autopilot", "0"},
        {"--frobnicate"},
        {"--script", "s", "--autopilot"},
        {"--headless", "--record", "r.jsonl"},
        {"--monkey", "-3"},
        // Zero and NaN once ran the autopilot instead, infinity never ended.
        {"--monkey", "0"},
        {"--monkey", "nan"},
        {"--monkey", "inf"},
        {"--monkey", "86401"}};
    for (const auto& args : bad) {
        Parsed p = parse(args);
        EXPECT_EQ(p.status, 2) << args.front();
        EXPECT_FALSE(p.err.empty()) << args.front();
    }
}

// Drawing threads: 1 headless unless asked, 1..16 taken, the rest refused
// with a message (0 would once have meant "the default" silently).
TEST(GameOptions, DrawThreads) {
    Parsed headlessRun = parse({"--headless"});
    ASSERT_FALSE(headlessRun.status.has_value()) << headlessRun.err;
    EXPECT_EQ(drawThreadsFor(headlessRun.options), 1);
    for (const char* taken : {"1", "4", "16"}) {
        Parsed p = parse({"--headless", "--draw-threads", taken});
        ASSERT_FALSE(p.status.has_value()) << taken << ": " << p.err;
        EXPECT_EQ(drawThreadsFor(p.options), std::stoi(taken));
    }
    GameOptions desktop;
    EXPECT_GE(drawThreadsFor(desktop), 1);
    EXPECT_LE(drawThreadsFor(desktop), 4);
    for (const char* refused : {"0", "17", "-2", "two"}) {
        Parsed p = parse({"--headless", "--draw-threads", refused});
        EXPECT_EQ(p.status, 2) << refused;
        EXPECT_NE(p.err.find("--draw-threads"), std::string::npos) << refused << ": " << p.err;
    }
}

// --level starts the monkey inside a built level; every other use is a bad
// command line that names the reason.
TEST(GameOptions, MonkeyStartLevel) {
    Parsed inLevel = parse({"--monkey", "30", "--level", "1"});
    ASSERT_FALSE(inLevel.status.has_value()) << inLevel.err;
    EXPECT_EQ(inLevel.options.run.monkeyLevel, 1);
    EXPECT_TRUE(inLevel.options.headless);
    EXPECT_EQ(parse({"--monkey", "30"}).options.run.monkeyLevel, 0);

    struct Bad {
        std::vector<const char*> args;
        std::string because;
    };
    std::vector<Bad> bad = {
        {{"--monkey", "30", "--level", "0"}, "1 to 12"},    {{"--monkey", "30", "--level", "13"}, "1 to 12"},
        {{"--monkey", "30", "--level", "one"}, "--level"},  {{"--level", "1"}, "--monkey"},
        {{"--autopilot", "1", "--level", "1"}, "--monkey"},
    };
    int unbuilt = 12;  // the last level still to be built, while there is one
    while (unbuilt >= 1 && activityRow(unbuilt)->isBuilt()) --unbuilt;
    const std::string unbuiltLevel = std::to_string(unbuilt);
    if (unbuilt >= 1)
        bad.push_back(
            {{"--monkey", "30", "--level", unbuiltLevel.c_str()},
             "level " + unbuiltLevel + " (" + activityRow(unbuilt)->className + ") is not part of this build"});
    for (const Bad& b : bad) {
        Parsed p = parse(b.args);
        EXPECT_EQ(p.status, 2) << b.because;
        EXPECT_NE(p.err.find(b.because), std::string::npos) << p.err;
    }
}

int runGame(const std::string& args) {
    const int raw = std::system((std::string(PM_GAME_EXE) + " " + args + " >/dev/null 2>&1").c_str());
    // system() returns a wait status, not the exit code itself. The -1 for anything but a normal
    // exit matches no status the tests expect.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(GameExecutable, ExitStatusOfHeadlessRuns) {
    const auto dir = std::filesystem::temp_directory_path() / ("pm-game-exe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the game reads it.
    std::ofstream(dir / "ok.jsonl") << "{\"wait\": 0.2}\n";
    std::ofstream(dir / "bad.jsonl") << "{\"wait\": 0.2}\n{\"wiggle\": 1}\n";
    const std::string data = " --data " + (dir / "data").string();
    EXPECT_EQ(runGame("--headless --script " + (dir / "ok.jsonl").string() + data), 0);
    // A script with an unknown command ends like a bad command line, with 2; a script that is
    // absent ends with 1.
    EXPECT_EQ(runGame("--headless --script " + (dir / "bad.jsonl").string() + data), 2);
    EXPECT_EQ(runGame("--headless --script " + (dir / "absent.jsonl").string() + data), 1);
    EXPECT_EQ(runGame("--device nonsense"), 2);
    std::filesystem::remove_all(dir);
}

// What a program prints on stdout for `args`, with its exit status.
std::pair<int, std::string> stdoutOf(const std::string& program, const std::string& args) {
    std::string text;
    FILE* pipe = ::popen((program + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {-1, ""};
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // pclose waits for the program to end and returns its wait status, so it comes after the
    // output has been read to its end.
    const int raw = ::pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text};
}

TEST(GameExecutable, EveryProgramAnswersHelpOnStdoutAndTheGameItsVersion) {
    for (const char* program : {PM_GAME_EXE, PM_DEMO_EXE, PM_GENERATOR_EXE}) {
        auto [status, text] = stdoutOf(program, "--help");
        EXPECT_EQ(status, 0) << program;
        // Leaving out the first letter matches both "Usage" and "usage".
        EXPECT_NE(text.find("sage"), std::string::npos) << program << " printed: " << text;
    }
    auto [status, help] = stdoutOf(PM_GAME_EXE, "--help");
    for (const char* key : {"Escape", "exit dialog", "advert", "network", "banner", "minimise", "Playable levels"})
        EXPECT_NE(help.find(key), std::string::npos) << key;

    auto [versionStatus, version] = stdoutOf(PM_GAME_EXE, "--version");
    EXPECT_EQ(versionStatus, 0);
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(version.rfind("Party Makeover ", 0), 0u) << version;
    EXPECT_NE(version.find(" build)"), std::string::npos) << version;
    EXPECT_NE(version.find("renderer: software"), std::string::npos) << version;
}

// A headless run without --data leaves the player's saved game alone: with
// a fresh home, nothing appears under it; the run writes into a temporary
// directory of its own, names it on its last line and removes it, unless
// --keep-data keeps it (holding this run's completion). Nothing is said on
// stderr without --verbose; with it, the game's log lines show.
TEST(GameExecutable, AHeadlessRunWithoutDataUsesATemporaryDirectoryAndIsQuiet) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pm-game-home-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "tmp");
    const std::string env =
        "env -u XDG_DATA_HOME HOME=" + (dir / "home").string() + " TMPDIR=" + (dir / "tmp").string();
    const fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto run = [&](const std::string& args) {
        const int raw = std::system((env + " " + PM_GAME_EXE + " --headless --autopilot 1 " + args + " >" +
                                     outFile.string() + " 2>" + errFile.string())
                                        .c_str());
        return std::tuple{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(outFile), read(errFile)};
    };
    // The directory named on the last line: "data: DIR (...)".
    auto lastLineDir = [](const std::string& out) -> fs::path {
        const size_t start = out.rfind('\n', out.size() - 2);
        const std::string last = out.substr(start == std::string::npos ? 0 : start + 1);
        if (last.rfind("data: ", 0) != 0) return {};
        return last.substr(6, last.find(" (") - 6);
    };

    auto [status, out, err] = run("");
    ASSERT_EQ(status, 0) << out << err;
    EXPECT_EQ(err, "");
    EXPECT_TRUE(fs::is_empty(dir / "home")) << "the run wrote under HOME";
    const fs::path used = lastLineDir(out);
    ASSERT_FALSE(used.empty()) << out;
    EXPECT_EQ(used.parent_path(), dir / "tmp") << out;
    EXPECT_FALSE(fs::exists(used)) << used << " was left behind";

    auto [keptStatus, keptOut, keptErr] = run("--keep-data --verbose");
    ASSERT_EQ(keptStatus, 0) << keptOut << keptErr;
    EXPECT_NE(keptErr.find("[main] native entry"), std::string::npos) << keptErr;
    const fs::path kept = lastLineDir(keptOut);
    std::ifstream prefs(kept / "UserDefault.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("\"LevelComplate_1\""), std::string::npos) << kept << ": " << stored;
    EXPECT_TRUE(fs::is_empty(dir / "home"));
    fs::remove_all(dir);
}

// Odd screens the option accepts still play the level to its end: a
// landscape one lays the game out the other way.
TEST(GameExecutable, TheAutopilotFinishesOnOddScreens) {
    const auto dir = std::filesystem::temp_directory_path() / ("pm-game-odd-" + std::to_string(::getpid()));
    for (const char* device : {"2340x1080", "16x16"}) {
        // Each device gets a data directory of its own, so the second run doesn't start from what
        // the first one saved.
        const std::string data = " --data " + (dir / device).string();
        EXPECT_EQ(runGame(std::string("--headless --autopilot 1 --device ") + device + data), 0) << device;
    }
    // Too tall for the face copy's render target: the level plays, but the
    // run says the picture could not be made instead of passing.
    EXPECT_EQ(runGame("--headless --autopilot 1 --device 100x4000 --data " + (dir / "tall").string()), 1);
    std::filesystem::remove_all(dir);
}

// The help's level list says what each playable level asks of the
// player, under the level's name, wrapped within the help's width.
TEST(GameOptions, TheHelpSaysWhatEachPlayableLevelAsks) {
    const std::string levels = playableLevelsText();
    std::istringstream lines(levels);
    std::string line, flowing;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 79u) << line;
        flowing += (line.rfind("       ", 0) == 0 ? line.substr(6) : "\n" + line);
    }
    flowing += "\n";
    for (int level : playableLevels()) {
        const LevelGuide* guide = levelGuide(level);
        const std::string head = std::to_string(level) + " " + guide->name + " (" + activityRow(level)->className + ")";
        EXPECT_NE(flowing.find(head + " " + guide->whatToDo + "\n"), std::string::npos) << head << "\n" << flowing;
    }
}

}  // namespace
