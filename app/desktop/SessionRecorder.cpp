/*
 * Writes a play session as a script, one JSON object per line, for the headless runner to replay.
 * replayed_ tracks how far the replay's clock will have come, and waits are written to bring it up
 * to the next event. Touches and the back key are held so that those of one frame go out together;
 * other events are written directly and run no frame. finish() writes what is held and the closing
 * wait.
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

SessionRecorder::~SessionRecorder() {
    // Events held since the last line would otherwise be lost when finish() was not called.
    if (out_) writeHeldFrame();
}

void SessionRecorder::checkWritten() {
    // Reports the failure once; writeFailed_ keeps it quiet afterwards.
    if (out_ || writeFailed_) return;
    writeFailed_ = true;
    std::cerr << "cannot write the recording " << path_ << "; the session after this is lost\n";
}

void SessionRecorder::waitUntil(double seconds) {
    // From 1/60 s to 0.5 s is 29 frames, or 483.33 ms, written as 0.483. Less than half a frame
    // rounds to zero and writes nothing.
    const long frames = std::lround((seconds - replayed_) / kFrame);
    if (frames < 1) return;
    // Written a little short (whole milliseconds, rounded down): a wait runs
    // the frames that cover it, so a hair too long would add a frame.
    const double wait = std::floor(frames * kFrame * 1000) / 1000;
    out_ << nlohmann::ordered_json{{"wait", wait}}.dump() << "\n";
    // Advances by the whole frames the replay runs, not by the shortened number, so the rounding
    // does not add up over a session.
    replayed_ += frames * kFrame;
}

void SessionRecorder::write(const nlohmann::ordered_json& line, bool runsAFrame) {
    out_ << line.dump() << "\n";
    // Flushed line by line, so a session that ends abruptly keeps what was written so far.
    out_.flush();
    checkWritten();
    // Input lines take one frame of the replay's time; leaving that out would make every later
    // wait too long.
    if (runsAFrame) replayed_ += kFrame;
}

bool SessionRecorder::sameFrame(double a, double b) { return std::fabs(a - b) < kFrame / 2; }

void SessionRecorder::inFrame(double seconds, nlohmann::ordered_json event) {
    if (!out_) return;
    // Compared with the first held event, not the latest, so a steady stream of moves cannot
    // stretch one frame indefinitely.
    if (!held_.empty() && !sameFrame(seconds, heldAt_)) writeHeldFrame();
    if (held_.empty()) heldAt_ = seconds;
    held_.push_back(std::move(event));
}

void SessionRecorder::atOnce(double seconds, const nlohmann::ordered_json& line) {
    if (!out_) return;
    // Held input from an earlier frame goes first to keep the order. Input of the same frame stays
    // held, so this line comes before it.
    if (!held_.empty() && !sameFrame(seconds, heldAt_)) writeHeldFrame();
    waitUntil(seconds);
    write(line, false);
}

void SessionRecorder::writeHeldFrame() {
    if (held_.empty()) return;
    waitUntil(heldAt_);
    // One event is written bare, several are wrapped in one "frame" line; either way the replay is
    // charged a single frame.
    if (held_.size() == 1) {
        write(held_.front(), true);
    } else {
        write({{"frame", held_}}, true);
    }
    held_.clear();
}

void SessionRecorder::touch(double seconds, engine::TouchPhase phase, engine::Vec2 point) {
    // A cancelled touch is recorded as "ended" too.
    const char* name = phase == engine::TouchPhase::Began   ? "began"
                       : phase == engine::TouchPhase::Moved ? "moved"
                                                            : "ended";
    // Tenths of a unit are finer than a finger.
    const auto round = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    inFrame(seconds, {{name, {round(point.x), round(point.y)}}});
}

void SessionRecorder::backKey(double seconds) { inFrame(seconds, {{"key", "back"}}); }

void SessionRecorder::native(double seconds, const std::string& name, const std::vector<double>& args) {
    nlohmann::ordered_json line{{"native", name}};
    if (!args.empty()) line["args"] = args;
    atOnce(seconds, line);
}

void SessionRecorder::plugin(double seconds, const std::string& event, const std::string& advert,
                             const std::string& state) {
    nlohmann::ordered_json line{{"plugin", event}, {"name", advert}};
    if (!state.empty()) line["state"] = state;
    atOnce(seconds, line);
}

void SessionRecorder::network(double seconds, bool connected) { atOnce(seconds, {{"network", connected}}); }

void SessionRecorder::exitAnswer(double seconds, bool quit) { atOnce(seconds, {{"exit", quit ? "yes" : "no"}}); }

void SessionRecorder::appVisibility(double seconds, bool background) {
    atOnce(seconds, {{"app", background ? "background" : "foreground"}});
}

void SessionRecorder::finish(double seconds) {
    if (!out_) return;
    writeHeldFrame();
    // Keeps the quiet time after the last event, so the replay lasts as long as the session.
    waitUntil(seconds);
    out_.flush();
    checkWritten();
}

}  // namespace desktop
