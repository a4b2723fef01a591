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
    bool toStderr = true;
    LogSink output;  // empty: stderr
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void log(const char* tag, const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    std::string text(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
    LogState& s = state();
    std::vector<std::pair<int, LogSink>> sinks;
    LogSink output;
    {
        std::lock_guard lock(s.mutex);
        output = s.output;
        if (!output && s.toStderr) std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
        sinks = s.sinks;  // a sink may log or remove itself
    }
    if (output) output(tag, text);
    for (auto& [id, sink] : sinks) sink(tag, text);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void removeLogSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void setLogToStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void setLogOutput(LogSink output) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.output = std::move(output);
}

}  // namespace engine
