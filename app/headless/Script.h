// The headless runner's script format: JSON lines, one command per line, run
// in order. Points are engine coordinates (visible area in design units,
// origin bottom-left, y up).
//
//   {"wait": S}                        S seconds of game time
//   {"began": [X, Y]} / {"moved": ...} / {"ended": ...}
//                                      one touch event, then one frame
//   {"tap": [X, Y]}                    began, one frame, ended, one frame
//   {"drag": [[X1, Y1], ..., [Xn, Yn]], "step": D}
//                                      began at the first point, a moved event
//                                      every D units along the path (the last
//                                      one on the end point), ended at the
//                                      end point; one frame per event
//   {"key": "back"}                    the device's back key
//   {"frame": [{"moved": [X, Y]}, {"moved": [X, Y]}, {"key": "back"}, ...]}
//                                      several touch events and back keys
//                                      (1 to 1000, in order) that reach the
//                                      game together, then one frame: what a
//                                      desktop recording writes when the
//                                      mouse moved more than once in a frame
//   {"shot": "NAME"}                   a screenshot named NAME
//   {"native": "NAME", "args": [...]}  a native called as the host would
//   {"network": true|false}            the host's answer to the network check
//   {"plugin": "EVENT", "name": "ADVERT"[, "state": "completed"]}
//                                      an advert plugin reports EVENT
//   {"exit": "yes"|"no"}               the player answers the exit dialog;
//                                      "yes" quits the game, which ends the run
//   {"app": "background"|"foreground"} the app leaves the screen or comes back
//
// Blank lines are skipped. Anything else that is not one of these commands,
// or has a value of the wrong kind, is an error naming the line.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

namespace headless {

struct WaitCommand {
    double seconds = 0;
};
struct TouchCommand {
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 point;
};
struct TapCommand {
    engine::Vec2 point;
};
struct DragCommand {
    std::vector<engine::Vec2> points;
    float step = 10;  // design units between two moved events
};
struct KeyCommand {
    std::string key;  // "back"
};
// One event of a frame command: a touch event or the back key.
using FrameEvent = std::variant<TouchCommand, KeyCommand>;
struct FrameCommand {
    std::vector<FrameEvent> events;
};
struct ShotCommand {
    std::string name;
};
struct NativeCommand {
    std::string name;
    std::vector<double> args;
};
struct NetworkCommand {
    bool connected = true;
};
struct PluginCommand {
    std::string event;
    std::string name;
    std::string state;  // Unity finish state: "completed" (default), "skipped", "error"
};

struct ExitAnswerCommand {
    bool quit = false;  // "yes"
};
struct AppCommand {
    bool background = false;  // "background"; else "foreground"
};

using ScriptCommand =
    std::variant<WaitCommand, TouchCommand, TapCommand, DragCommand, KeyCommand, ShotCommand, NativeCommand,
                 NetworkCommand, PluginCommand, ExitAnswerCommand, AppCommand, FrameCommand>;

struct ScriptLine {
    int number = 0;  // 1-based line number in the file
    ScriptCommand command;
};

struct ScriptError {
    int line = 0;
    std::string text;     // the offending line as quoteScriptLine shows it
    std::string message;  // what is wrong with it
    // "script line N: MESSAGE: TEXT"
    std::string describe() const;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// Parses one line. Returns the error instead when the line is malformed
// (not JSON, a number too large for a double, a NUL byte, not an object, an
// unknown command, a value of the wrong kind).
std::variant<ScriptCommand, std::string> parseScriptCommand(const std::string& line);

// Text as an error message shows it: control bytes (which would move the
// cursor or ring the bell on the terminal) written as \xNN.
std::string escapeControlBytes(const std::string& text);
// A bad line as its error quotes it: cut to 120 bytes (at a character's
// start) with "..." after a cut, control bytes escaped.
std::string quoteScriptLine(const std::string& line);

// Parses a whole script; stops at the first bad line.
std::variant<Script, ScriptError> parseScript(std::istream& in);

// One touch event of an expanded command.
struct TouchStep {
    engine::TouchPhase phase;
    engine::Vec2 point;
};
// The events a drag sends, in order: began at the first point, moved every
// `step` units of path length (the last moved event lies on the end point),
// ended at the end point. A path of one point is a press and release there.
std::vector<TouchStep> expandDrag(const std::vector<engine::Vec2>& points, float step);

// The native names a script may call.
const std::vector<std::string>& knownNatives();
// The advert plugin events a script may deliver.
const std::vector<std::string>& knownPluginEvents();

// A shot name becomes part of a file name: letters, digits, '-', '_' and
// '.' only, 1 to 64 characters, not starting with '.'.
bool isSafeShotName(const std::string& name);

}  // namespace headless
