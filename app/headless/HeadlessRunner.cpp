#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/headless/HeadlessSession.h"
#include "app/headless/Monkey.h"
#include "app/headless/ScriptPlayer.h"
#include "app/headless/Shots.h"
#include "app/headless/Trace.h"
#include "app/headless/autopilot/Autopilot.h"
#include "engine/base/Log.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace headless {
namespace {

std::optional<Script> loadScript(const std::string& path, std::ostream& err, int& status) {
    std::ifstream in(path);
    if (!in) {
        err << "cannot read the script " << path << "\n";
        status = kExitFailed;
        return std::nullopt;
    }
    auto parsed = parseScript(in);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        err << path << ": " << bad->describe() << "\n";
        status = kExitBadScript;
        return std::nullopt;
    }
    return std::get<Script>(std::move(parsed));
}

}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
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

    engine::TextureCache::install();
    SessionConfig config;
    config.devicePixels = options.device;
    config.writableDir = options.dataDir;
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
    if (!shotsDir.empty()) shots = std::make_unique<Shots>(shotsDir, [](const std::string& path) {
        return engine::saveScreenshot(path);
    });

    if (!session.launch()) {
        err << "the game's launch routine failed\n";
        return kExitFailed;
    }
    session.frame();  // the first scene starts

    const auto wallStart = std::chrono::steady_clock::now();
    std::string failure;
    if (script) {
        PlayResult played = playScript(*script, session, shots.get());
        out << "script: " << played.commandsRun << " of " << script->lines.size() << " commands, "
            << session.gameTime() << " game s";
        if (played.quitAtLine) out << "; the player quit the game at line " << played.quitAtLine;
        out << "\n";
        if (!played.ok) failure = played.error;
    } else if (options.monkeySeconds > 0) {
        MonkeyReport monkey = runMonkey(session, {options.seed, options.monkeySeconds, options.monkeyLevel});
        out << "monkey " << monkey.summary() << "\n";
        if (!monkey.ok) failure = monkey.failure;
    } else {
        AutopilotReport pilot = runAutopilot(session, options.levels, shots.get(), out);
        if (!pilot.ok) failure = pilot.failure;
    }
    // Picture files the game is still writing finish before the run ends.
    engine::PictureSaver::getInstance()->waitForAll();
    if (!session.gameClosed()) session.frame();  // a quit game runs no further frame, as on the desktop
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (shots && !shots->entries().empty()) {
        std::string sheet;
        if (shots->writeContactSheet(&sheet)) {
            out << "shots: " << shots->entries().size() << " in " << shots->dir() << ", contact sheet " << sheet
                << "\n";
        } else if (failure.empty()) {
            failure = "the contact sheet could not be written";
        }
    }
    const auto& missing = engine::FileUtils::getInstance()->missingAssets();
    if (!missing.empty() && failure.empty()) {
        failure = std::to_string(missing.size()) + " missing asset(s), first \"" + missing.front() + "\"";
    }
    out << "ran " << session.gameTime() << " game s in " << wall << " wall s (" << session.framesRun()
        << " frames)\n";
    if (trace) {
        trace->removeEngineHooks();
        out << "trace: " << trace->eventsWritten() << " events appended to " << trace->path() << "\n";
    }
    if (!failure.empty()) {
        err << "FAILED: " << failure << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace headless
