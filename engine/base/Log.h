// One-line logging with a tag. Each line goes to one output (stderr unless a
// front end puts another in its place: the phone's host log) and to any
// sinks the front ends add (the headless trace records them).
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const char* tag, const std::string& text)>;

void log(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Turns the stderr copy on or off (tests keep their output quiet).
void setLogToStderr(bool on);
// Where lines go instead of stderr; null puts stderr back. The output is
// called with no lock held and may be called from any thread.
void setLogOutput(LogSink output);

}  // namespace engine
