// Plays a parsed script on a headless session, command by command.
#pragma once

#include <string>

#include "app/headless/Script.h"

namespace headless {

class HeadlessSession;
class Shots;

struct PlayResult {
    bool ok = true;
    std::string error;         // names the line that failed
    bool refusedLine = false;  // the line is a mistake where it stands (the run exits 2), not a failure
    size_t commandsRun = 0;
    int quitAtLine = 0;  // the line whose exit answer quit the game; 0: it did not
};

// Plays every line, or up to the line that quits the game (the lines after
// it are not run, as nothing is left to play them on). `shots` takes the
// screenshots of "shot" commands; without it a shot command is an error
// (nowhere to write).
PlayResult playScript(const Script& script, HeadlessSession& session, Shots* shots);

// Runs one command; false with `error` set when it cannot be carried out.
// `refused` (when given) is set when the command makes no sense in the
// game's state: a yes to an exit dialog that is not open.
bool runCommand(const ScriptCommand& command, HeadlessSession& session, Shots* shots, std::string& error,
                bool* refused = nullptr);

}  // namespace headless
