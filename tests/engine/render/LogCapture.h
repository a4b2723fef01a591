// Records log lines for the lifetime of the object and keeps stderr quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() {
        engine::setLogToStderr(false);
        id = engine::addLogSink([this](const char* tag, const std::string& text) {
            lines.push_back(std::string(tag) + ": " + text);
        });
    }
    ~LogCapture() {
        engine::removeLogSink(id);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};
