#include "app/headless/HeadlessRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/headless/HeadlessSession.h"
#include "app/headless/Monkey.h"
#include "app/headless/ScriptPlayer.h"
#include "app/headless/Shots.h"
#include "app/headless/StopSignals.h"
#include "app/headless/Trace.h"
#include "app/headless/autopilot/Autopilot.h"
#include "engine/base/Log.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace headless {
namespace {

std::optional<Script> loadScript(const std::string& path, std::ostream& err, int& status) {
    // A directory opens as a stream that reads as empty: refuse anything
    // that is not a plain file before it runs as an empty script.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path);
    if (!in.is_open() || !in) {
        err << "cannot read the script " << path << "\n";
        status = kExitFailed;
        return std::nullopt;
    }
    auto parsed = parseScript(in);
    if (in.bad()) {
        err << "cannot read the script " << path << "\n";
        status = kExitFailed;
        return std::nullopt;
    }
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        err << path << ": " << bad->describe() << "\n";
        status = kExitBadScript;
        return std::nullopt;
    }
    return std::get<Script>(std::move(parsed));
}

// "" when a file can be created in `dir` (created first, with its
// parents), else why not. Every preference write and screenshot would
// fail otherwise, each on its own.
std::string unusableDirectory(const std::string& dir) {
    std::error_code made, ec;
    std::filesystem::create_directories(dir, made);
    if (!std::filesystem::is_directory(dir, ec)) {
        if (std::filesystem::exists(dir, ec)) return dir + " is not a directory";
        return "cannot create " + dir + ": " + (made ? made.message() : std::string("no such directory"));
    }
    std::string probe = (std::filesystem::path(dir) / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot write in " + dir + ": " + std::strerror(errno);
    const bool wrote = ::write(fd, "x", 1) == 1;
    const int writeErr = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote ? "" : "cannot write in " + dir + ": " + std::strerror(writeErr);
}

// A fresh directory of the run's own, so that a headless run never reads or
// writes the player's saved game; removed when the run ends unless kept.
class TemporaryDataDir {
public:
    TemporaryDataDir() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "party-makeover-XXXXXX").string();
        if (ec) pattern = "/tmp/party-makeover-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        else
            error_ = std::string("cannot create a temporary directory like ") + pattern + ": " + std::strerror(errno);
    }
    ~TemporaryDataDir() {
        if (path_.empty() || kept_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    void keep() { kept_ = true; }
    bool kept() const { return kept_; }

private:
    std::string path_, error_;
    bool kept_ = false;
};

// The levels the autopilot says it completed, checked in the preference
// file itself at the end of the run: a store that never reached the disk is
// a lost completion. Every lost level is named, not only the first.
std::string completionsOnDisk(const AutopilotReport& report) {
    std::string lost;
    int count = 0;
    for (const LevelOutcome& level : report.levels) {
        if (!level.stored || completionOnDisk(level.level)) continue;
        lost += (count++ ? ", " : "") + std::to_string(level.level);
    }
    if (count == 0) return "";
    return std::string(count == 1 ? "level " : "levels ") + lost + (count == 1 ? "'s completion" : "' completions") +
           " did not reach the disk in " + engine::FileUtils::getInstance()->getWritablePath();
}

std::string describeAssetProblems(const std::vector<engine::AssetIssue>& problems) {
    return std::to_string(problems.size()) + " asset problem(s), first " +
           engine::assetProblemName(problems.front().problem) + " \"" + problems.front().name + "\"";
}

int runSession(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // A bad script is refused before anything starts.
    int status = kExitOk;
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = loadScript(options.scriptPath, err, status);
        if (!script) return status;
    }

    std::unique_ptr<Trace> trace;
    if (!options.tracePath.empty()) {
        trace = std::make_unique<Trace>(options.tracePath);
        if (!trace->ok()) {
            err << "cannot open the trace " << options.tracePath << " for appending\n";
            return kExitFailed;
        }
    }

    // Where the run writes must be usable before it starts: one line naming
    // the directory instead of a failure per write.
    std::optional<TemporaryDataDir> temporary;
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        temporary.emplace();
        if (temporary->path().empty()) {
            err << temporary->error() << "\n";
            return kExitFailed;
        }
        dataDir = temporary->path();
        if (options.keepData) temporary->keep();
    }
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    if (const std::string why = unusableDirectory(dataDir); !why.empty()) {
        err << "cannot write to the data directory " << dataDir << ": " << why << "\n";
        return kExitFailed;
    }
    if (!options.shotsDir.empty()) {
        if (const std::string why = unusableDirectory(options.shotsDir); !why.empty()) {
            err << "cannot write screenshots to " << options.shotsDir << ": " << why << "\n";
            return kExitFailed;
        }
    }
    // The last line says where the run's data went.
    auto sayWhereTheDataWent = [&] {
        if (!temporary) return;
        out << "data: " << dataDir
            << (temporary->kept() ? " (a temporary directory, kept)\n"
                                  : " (a temporary directory, removed; --keep-data keeps it)\n");
    };

    engine::TextureCache::install();
    SessionConfig config;
    config.devicePixels = options.device;
    config.writableDir = dataDir;
    config.assetDirs = options.assetDirs;
    config.seed = options.seed;
    config.trace = trace.get();
    HeadlessSession session(config);
    if (trace) trace->installEngineHooks();

    // Shots go where asked; a script's shots without --shots go beside the
    // preferences, in the writable directory.
    std::unique_ptr<Shots> shots;
    std::string shotsDir = options.shotsDir;
    if (shotsDir.empty() && script) shotsDir = engine::FileUtils::getInstance()->getWritablePath() + "shots";
    if (!shotsDir.empty())
        shots = std::make_unique<Shots>(shotsDir, [](const std::string& path) { return engine::saveScreenshot(path); });

    if (!session.launch()) {
        err << "the game's launch routine failed\n";
        sayWhereTheDataWent();
        return kExitFailed;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const int renderTargetFailuresBefore = engine::RenderTexture::failedCreationCount();
    std::string failure;
    try {
        session.frame();  // the first scene starts
        if (script) {
            PlayResult played = playScript(*script, session, shots.get());
            out << "script: " << played.commandsRun << " of " << script->lines.size() << " commands, "
                << session.gameTime() << " game s";
            if (played.quitAtLine) out << "; the player quit the game at line " << played.quitAtLine;
            out << "\n";
            if (!played.ok) failure = played.error;
            if (played.refusedLine) status = kExitBadScript;
        } else if (options.monkeySeconds > 0) {
            MonkeyReport monkey = runMonkey(session, {options.seed, options.monkeySeconds, options.monkeyLevel});
            out << "monkey " << monkey.summary() << "\n";
            if (!monkey.ok) failure = monkey.failure;
        } else {
            AutopilotReport pilot = runAutopilot(session, options.levels, shots.get(), out);
            if (!pilot.ok) failure = pilot.failure;
            if (failure.empty()) failure = completionsOnDisk(pilot);
        }
        // Picture files the game is still writing finish before the run ends.
        engine::PictureSaver::getInstance()->waitForAll();
        if (!session.gameClosed()) session.frame();  // a quit game runs no further frame, as on the desktop
    } catch (const RunInterrupted& stop) {
        // Stopped from outside (Ctrl-C): nothing more is checked or drawn;
        // the game and the temporary directory go as at any end.
        err << "interrupted by " << stopSignalName(stop.signal) << " at " << session.gameTime() << " game s\n";
        if (trace) trace->removeEngineHooks();
        if (temporary && shots && options.shotsDir.empty() && !shots->entries().empty()) temporary->keep();
        sayWhereTheDataWent();
        return exitStatusForSignal(stop.signal);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (shots && shots->failures() > 0 && failure.empty())
        failure = std::to_string(shots->failures()) + " screenshot(s) could not be written to " + shots->dir();
    if (shots && !shots->entries().empty()) {
        std::vector<std::string> sheets;
        if (shots->writeContactSheet(&sheets)) {
            out << "shots: " << shots->entries().size() << " in " << shots->dir() << ", contact sheet";
            for (const std::string& sheet : sheets) out << " " << sheet;
            out << "\n";
        } else if (failure.empty()) {
            failure = "the contact sheet could not be written";
        }
    }
    // The autopilot and the monkey are checks: any asset problem fails them.
    // A script fails on one only in strict mode; otherwise it is said once.
    const auto& problems = engine::FileUtils::getInstance()->assetProblems();
    const bool strict = options.strictAssets || !script;
    if (!problems.empty() && failure.empty()) {
        if (strict)
            failure = describeAssetProblems(problems);
        else
            err << "warning: " << describeAssetProblems(problems) << "\n";
    }
    if (engine::RenderTexture::failedCreationCount() > renderTargetFailuresBefore && failure.empty()) {
        failure = "a render target could not be made for the " + std::to_string(int(options.device.width)) + "x" +
                  std::to_string(int(options.device.height)) + " screen";
    }
    if (trace && trace->writeFailed() && failure.empty())
        failure = "the trace " + trace->path() + " could not be written";
    out << "ran " << session.gameTime() << " game s in " << wall << " wall s (" << session.framesRun() << " frames)\n";
    if (trace) {
        trace->removeEngineHooks();
        out << "trace: " << trace->eventsWritten() << " events appended to " << trace->path() << "\n";
    }
    // A script's screenshots without --shots went into the data directory:
    // they are what the run was for, so the directory stays.
    if (temporary && shots && options.shotsDir.empty() && !shots->entries().empty()) temporary->keep();
    sayWhereTheDataWent();
    if (!failure.empty()) {
        err << "FAILED: " << failure << "\n";
        return status == kExitBadScript ? kExitBadScript : kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    StopSignals stopSignals;
    const int status = runSession(options, out, err);
    // A signal that came between frames (the launch, the contact sheet)
    // still ends the run as stopped.
    const int signal = stopSignalReceived();
    if (signal == 0) return status;
    if (status != exitStatusForSignal(signal)) err << "interrupted by " << stopSignalName(signal) << "\n";
    return exitStatusForSignal(signal);
}

}  // namespace headless
