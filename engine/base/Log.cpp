/*
 * Formats each log line once into a bounded buffer, then passes it to one output and to the
 * registered sinks. The three level functions share a single path, which copies the settings under
 * the mutex and runs the callbacks after releasing it. The setters change that same state under
 * the same mutex.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    LogEcho echo = LogEcho::All;
    LogOutput output;  // empty: stderr, filtered by the echo setting
};
LogState& state() {
    // Built on first use, so code that logs during static initialisation still finds a constructed
    // state.
    static LogState s;
    return s;
}

void emit(LogLevel level, const char* tag, const char* fmt, va_list args) {
    char buf[1024];
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    // vsnprintf returns the length the whole text needed, so it is capped: a 2000-character line
    // keeps its first 1023, and a formatting error gives an empty line.
    std::string text(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
    LogState& s = state();
    std::vector<std::pair<int, LogSink>> sinks;
    LogOutput output;
    const bool warning = level != LogLevel::Info;
    {
        std::lock_guard lock(s.mutex);
        output = s.output;
        if (!output && (s.echo == LogEcho::All || (warning && s.echo == LogEcho::WarningsOnly)))
            std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
        sinks = s.sinks;  // a sink may log or remove itself
    }
    if (output) output(level, tag, text);
    // The loop walks the copy, so a sink removed after the lock was released can still receive
    // this line.
    for (auto& [id, sink] : sinks) sink(tag, text);
}

}  // namespace

void log(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Info, tag, fmt, args);
    va_end(args);
}

void warn(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Warning, tag, fmt, args);
    va_end(args);
}

void error(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Error, tag, fmt, args);
    va_end(args);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1 and are not reused after a removal.
    return s.nextId++;
}

void removeLogSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void setLogEcho(LogEcho echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void setLogOutput(LogOutput output) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.output = std::move(output);
}

LogEcho logEcho() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

void setLogToStderr(bool on) { setLogEcho(on ? LogEcho::All : LogEcho::None); }

}  // namespace engine
