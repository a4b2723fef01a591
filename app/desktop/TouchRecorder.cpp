/*
 * Each event goes out as an optional wait line and then its own line, flushed at once so that a
 * full disk shows at that event and not later.
 */
#include "app/desktop/TouchRecorder.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

namespace desktop {
namespace {
constexpr double kFrame = 1.0 / 60;  // every replayed event runs one frame
}

TouchRecorder::TouchRecorder(const std::string& path) : path_(path), out_(path, std::ios::trunc) {}

void TouchRecorder::checkWritten() {
    if (out_ || writeFailed_) return;
    writeFailed_ = true;
    std::cerr << "cannot write the recording " << path_ << "; the touches after this are lost\n";
}

void TouchRecorder::waitUntil(double seconds) {
    // The frame that the previous event runs is taken off: events at 1.0 and 1.5 s give a wait of
    // 0.483. A gap under one frame writes no line.
    const double gap = last_ < 0 ? seconds : seconds - last_ - kFrame;
    if (gap >= kFrame) out_ << nlohmann::json{{"wait", std::round(gap * 1000) / 1000}}.dump() << "\n";
    last_ = seconds;
}

void TouchRecorder::touch(double seconds, engine::TouchPhase phase, engine::Vec2 point) {
    // A file that never opened returns here, before checkWritten, so only ok() tells of it.
    if (!out_) return;
    waitUntil(seconds);
    const char* name = phase == engine::TouchPhase::Began ? "began" : phase == engine::TouchPhase::Moved ? "moved" : "ended";
    // Tenths of a unit are finer than a finger.
    const auto round = [](float v) { return std::round(v * 10) / 10; };
    out_ << nlohmann::json{{name, {round(point.x), round(point.y)}}}.dump() << "\n";
    out_.flush();
    checkWritten();
}

void TouchRecorder::backKey(double seconds) {
    if (!out_) return;
    waitUntil(seconds);
    out_ << R"({"key":"back"})" << "\n";
    out_.flush();
    checkWritten();
}

}  // namespace desktop
