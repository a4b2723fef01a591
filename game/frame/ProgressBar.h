// The progress bar the tool activities show while a tool works: a frame
// sprite ("progressFrame") holding a left-to-right bar ("progressBar", a
// progress indicator at the frame's centre, z 1). The frame waits above the
// screen, slides in when a tool is picked up and out when it is put back;
// the percentage is the bar's own and survives the slides.
//
// Positions are in the frame's parent's space (the content layer). The
// nodes belong to the scene graph; ProgressBar only points at them.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace engine {
class ProgressTimer;
}

namespace frame {

// The frame sliding in from above the screen and out again.
class ProgressSlide {
public:
    ProgressSlide() = default;
    // `shownPosition`: where the frame rests on screen; it leaves to
    // `hiddenOffset` from there.
    ProgressSlide(engine::Node* frame, engine::Vec2 shownPosition, engine::Vec2 hiddenOffset = {0, 500})
        : frame_(frame), shown_(shownPosition), hiddenOffset_(hiddenOffset) {}
    // Back-out glide to the shown position in 0.3 s.
    void enter();
    // Plays the panel sound and glides out with back-in easing in 0.3 s.
    void exit();
    engine::Vec2 hiddenPosition() const { return shown_ + hiddenOffset_; }
    engine::Vec2 shownPosition() const { return shown_; }
    engine::Node* frame() const { return frame_; }

private:
    engine::Node* frame_ = nullptr;
    engine::Vec2 shown_;
    engine::Vec2 hiddenOffset_{0, 500};
};

// A percentage plus an increment, summed in double precision and stored
// back as a float (the indicator keeps floats), as the bars count.
float addPercent(float current, double increment);

struct ProgressBarLook {
    std::string framePicture = "MK_ProgressBar_1.png";
    std::string barPicture = "MK_ProgressBar_2.png";
    engine::Vec2 start{320, 1586};      // where the frame is built, above the screen
    engine::Vec2 shown{320, 1086};      // where it rests while shown (the activity places it with fromTop())
    engine::Vec2 hiddenOffset{0, 500};  // from `shown` to where exit() sends it
    int z = 15;
};

class ProgressBar {
public:
    ProgressBar() = default;
    // Builds the frame and its bar in `parent` at look.start, 0 %.
    void build(engine::Node* parent, const ProgressBarLook& look = {});

    void enter() { slide_.enter(); }
    void exit() { slide_.exit(); }

    // Adds percentage points (see addPercent); no clamp: a step's own
    // counts decide where the bar ends before it is filled or reset.
    void add(double percent);
    void fill() { setPercent(100); }
    void reset() { setPercent(0); }
    // 0 % after `seconds`, on the bar's own actions (other actions on the
    // bar keep running; the frame's slides cannot cancel it).
    void resetAfter(float seconds);
    void setPercent(float percent);
    float percent() const;

    engine::Sprite* frame() const { return frame_; }
    engine::ProgressTimer* bar() const { return bar_; }
    const ProgressSlide& slide() const { return slide_; }

private:
    engine::Sprite* frame_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    ProgressSlide slide_;
};

}  // namespace frame
