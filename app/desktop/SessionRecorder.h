// Writes a desktop session as a headless script (JSON lines), so that what a
// person played can be replayed by the headless runner and reach the same
// state: the touches and the back key, what the simulated host and advert
// networks reported to the game (banner height, advert closes, plugin
// events), the network switch, the answers to the exit dialog and the app
// going to the background and back, with "wait" lines for the game time in
// between. Points are engine coordinates.
//
// Times: every call gives the game time of the frame in which the event
// reaches the game (the frame that starts at that time). Touch events and
// back keys of one frame are held until the frame is over and written as
// one line: a single event, or a "frame" line with all of them when the
// mouse moved more than once in that frame. What takes effect at once (a
// host or plugin report, the network switch, an exit answer, the app going
// away) is written when it comes, before the touches of its frame, which
// the game only sees when the frame runs. A replay runs one frame before
// its first line, one frame for each touch, back key or frame line, and
// whole frames of 1/60 s for each wait; the waits are chosen so that each
// event lands in the frame nearest to its recorded time.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

namespace desktop {

class SessionRecorder {
public:
    explicit SessionRecorder(const std::string& path);
    // Writes the events of a frame still held (finish() does too).
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    bool ok() const { return static_cast<bool>(out_); }
    // A line could not be written (a full disk): said once on stderr, and
    // the desktop run ends with a failure instead of a silent loss.
    bool writeFailed() const { return writeFailed_; }

    // A cancelled touch is written as "ended", which is how the game treats it.
    void touch(double seconds, engine::TouchPhase phase, engine::Vec2 point);
    void backKey(double seconds);
    // A host native ("bannerAdScaleGet" with the height in pixels, ...).
    void native(double seconds, const std::string& name, const std::vector<double>& args = {});
    // An advert plugin listener call; `state` only for a Unity finish.
    void plugin(double seconds, const std::string& event, const std::string& advert, const std::string& state = "");
    void network(double seconds, bool connected);
    void exitAnswer(double seconds, bool quit);
    void appVisibility(double seconds, bool background);
    // The session ended at `seconds`: the replay plays on to then.
    void finish(double seconds);

private:
    // An event that the game sees in the frame starting at `seconds`.
    void inFrame(double seconds, nlohmann::ordered_json event);
    // An event that takes effect at once, before the frame at `seconds`.
    void atOnce(double seconds, const nlohmann::ordered_json& line);
    void writeHeldFrame();
    static bool sameFrame(double a, double b);
    void waitUntil(double seconds);
    void write(const nlohmann::ordered_json& line, bool runsAFrame);
    void checkWritten();

    std::string path_;
    std::ofstream out_;
    bool writeFailed_ = false;
    double replayed_;                           // game time the replay has reached after the lines so far
    std::vector<nlohmann::ordered_json> held_;  // the touches and back keys of the frame at heldAt_
    double heldAt_ = 0;
};

}  // namespace desktop
