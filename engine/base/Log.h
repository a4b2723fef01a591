// One-line logging with a tag and a level. Lines go to any sinks the front
// ends add (the headless trace records them) and to one output: stderr
// unless a front end puts another in its place (the phone's host log, which
// takes every line with its level, so the app logs it as such). On stderr
// the echo setting filters: information lines only when asked for
// (--verbose), warnings (something the player or developer should fix: a
// missing asset, a refused value, a file that cannot be written) and errors
// (the game cannot go on: its launch failed) unless every echo is off.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(const char* tag, const std::string& text)>;
// The output also hears each line's level.
using LogOutput = std::function<void(LogLevel level, const char* tag, const std::string& text)>;

// An information line: what the game or a front end is doing.
void log(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A warning: something went wrong that the run survives.
void warn(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// An error: what the game cannot go on after.
void error(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
enum class LogEcho {
    All,           // every line on stderr (the default)
    WarningsOnly,  // the game executable without --verbose
    None,          // tests keep their output quiet
};
void setLogEcho(LogEcho echo);
LogEcho logEcho();
// All (true) or None (false).
void setLogToStderr(bool on);
// Where every line goes instead of stderr; null puts stderr back. The output is
// called with no lock held and may be called from any thread.
void setLogOutput(LogOutput output);

}  // namespace engine
