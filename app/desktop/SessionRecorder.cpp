/*
 * Writes a play session as a script of JSON objects, one per line, that the headless runner can
 * replay. Event methods first call waitUntil() to bring the script up to the event's time, then
 * write() the event; finish() adds only the closing wait. replayed_ tracks how far a replay of the
 * lines so far would have come, so calls must arrive in time order.
 */
#include "app/desktop/SessionRecorder.h"

#include <cmath>
#include <iostream>

namespace desktop {
namespace {
constexpr double kFrame = 1.0 / 60;  // seconds: the replay's clock
}

// The headless runner starts the first scene with one frame before the script.
SessionRecorder::SessionRecorder(const std::string& path)
    : path_(path), out_(path, std::ios::trunc), replayed_(kFrame) {}

void SessionRecorder::checkWritten() {
    // The flag limits the message to one; once the stream has failed, the event methods return
    // early.
    if (out_ || writeFailed_) return;
    writeFailed_ = true;
    std::cerr << "cannot write the recording " << path_ << "; the session after this is lost\n";
}

void SessionRecorder::waitUntil(double seconds) {
    // Rounds to whole frames, so under half a frame gives no wait. At 0.1 s with one frame
    // replayed, 5 frames are due and 0.083 is written.
    const long frames = std::lround((seconds - replayed_) / kFrame);
    if (frames < 1) return;
    // Written a little short (whole milliseconds, rounded down): a wait runs
    // the frames that cover it, so a hair too long would add a frame.
    const double wait = std::floor(frames * kFrame * 1000) / 1000;
    out_ << nlohmann::ordered_json{{"wait", wait}}.dump() << "\n";
    // Advances by the exact frames, not the shortened wait, or the rounding would add up.
    replayed_ += frames * kFrame;
}

void SessionRecorder::write(const nlohmann::ordered_json& line, bool runsAFrame) {
    out_ << line.dump() << "\n";
    // Flushed line by line, so a crash keeps the session up to that point.
    out_.flush();
    checkWritten();
    // Several touches within one game frame push replayed_ ahead of the game's time; waitUntil()
    // then writes no wait until the game catches up.
    if (runsAFrame) replayed_ += kFrame;
}

void SessionRecorder::touch(double seconds, engine::TouchPhase phase, engine::Vec2 point) {
    if (!out_) return;
    waitUntil(seconds);
    // A cancelled touch is written as ended too.
    const char* name = phase == engine::TouchPhase::Began   ? "began"
                       : phase == engine::TouchPhase::Moved ? "moved"
                                                            : "ended";
    // Tenths of a unit are finer than a finger.
    const auto round = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    write({{name, {round(point.x), round(point.y)}}}, true);
}

void SessionRecorder::backKey(double seconds) {
    if (!out_) return;
    waitUntil(seconds);
    write({{"key", "back"}}, true);
}

void SessionRecorder::native(double seconds, const std::string& name, const std::vector<double>& args) {
    if (!out_) return;
    waitUntil(seconds);
    nlohmann::ordered_json line{{"native", name}};
    if (!args.empty()) line["args"] = args;
    write(line, false);
}

void SessionRecorder::plugin(double seconds, const std::string& event, const std::string& advert,
                             const std::string& state) {
    if (!out_) return;
    waitUntil(seconds);
    nlohmann::ordered_json line{{"plugin", event}, {"name", advert}};
    if (!state.empty()) line["state"] = state;
    write(line, false);
}

void SessionRecorder::network(double seconds, bool connected) {
    if (!out_) return;
    waitUntil(seconds);
    write({{"network", connected}}, false);
}

void SessionRecorder::exitAnswer(double seconds, bool quit) {
    if (!out_) return;
    waitUntil(seconds);
    write({{"exit", quit ? "yes" : "no"}}, false);
}

void SessionRecorder::finish(double seconds) {
    if (!out_) return;
    waitUntil(seconds);
    // The closing wait did not go through write(), so it is flushed and checked here.
    out_.flush();
    checkWritten();
}

void SessionRecorder::appVisibility(double seconds, bool background) {
    if (!out_) return;
    waitUntil(seconds);
    write({{"app", background ? "background" : "foreground"}}, false);
}

}  // namespace desktop
