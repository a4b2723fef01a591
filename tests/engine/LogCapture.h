// Collects every log line while alive ("tag: text") and keeps stderr quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink(
            [this](const char* tag, const std::string& text) { lines.push_back(std::string(tag) + ": " + text); });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `needle`.
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};
