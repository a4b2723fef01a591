// Writes a desktop session's touches as a headless script (JSON lines), so
// that what a person played can be replayed by the headless runner: each
// touch event becomes a "began"/"moved"/"ended" line in engine coordinates,
// with "wait" lines for the game time in between.
#pragma once

#include <fstream>
#include <string>

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

namespace desktop {

class TouchRecorder {
public:
    explicit TouchRecorder(const std::string& path);
    bool ok() const { return static_cast<bool>(out_); }
    // A line could not be written (a full disk): said once on stderr, and
    // the desktop run ends with a failure instead of a silent loss.
    bool writeFailed() const { return writeFailed_; }
    // A touch at game time `seconds`. A cancelled touch is written as
    // "ended", which is how the game treats it.
    void touch(double seconds, engine::TouchPhase phase, engine::Vec2 point);
    void backKey(double seconds);

private:
    void waitUntil(double seconds);
    void checkWritten();

    std::string path_;
    std::ofstream out_;
    bool writeFailed_ = false;
    double last_ = -1;  // game time of the previous event
};

}  // namespace desktop
