// The game as the phone's host view sees it: a surface of so many pixels,
// frames drawn into a picture the host owns, one finger, the back key, the
// activity's pause and resume, and its end. The view natives (ViewNatives.cpp)
// are a thin JNI layer over one instance of this class.
//
// Threads. The thread that calls frame() is the game's main thread; frames
// never overlap (a second caller waits). Every other call may come from any
// thread: it is checked at once (the answer says whether it was taken) and
// its work is queued, in arrival order, for the start of the next frame,
// before that frame's step. So a touch sent before a frame is delivered in
// it, and pause takes effect at the next frame: the host draws one more
// frame after pause (it shows the still picture and applies the background
// routine). Only destroy works at once, on the calling thread, after any
// running frame has finished.
//
// Bounds. At most kMostQueued calls wait for a frame; more are refused and
// the next frame logs how many, in one line. Finger moves that follow one
// another between two frames coalesce into the last (a flood of moves costs
// one), every other call keeps its place and order.
//
// Refusals. Before the first surfaceCreated only setDirectories,
// setServices and setDrawThreads are taken (destroy too is refused: there
// is no game yet);
// after destroy nothing is, nor after a launch that failed (which ends the
// game and removes the phone's services as destroy does, and says so in
// the log as an error). A refused call changes nothing and answers
// false; so does a call made from inside a frame (a host method that calls
// back into the view), which could otherwise deadlock or reenter the game.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "game/core/Services.h"

class GameView {
public:
    // The surface's size is refused beyond this on either side.
    static constexpr int kMaxSide = 8192;  // pixels
    // A longer gap between frames (a stall, the first frame after a long
    // pause) advances the game by this much only, so timers do not all fire at once.
    static constexpr float kLongestFrame = 0.1f;  // seconds
    // Calls waiting for the next frame, at most.
    static constexpr size_t kMostQueued = 512;
    // Android's MotionEvent action codes, so the host passes getActionMasked().
    enum TouchAction { Down = 0, Up = 1, Move = 2, Cancel = 3 };

    GameView() = default;
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Where preferences and saved pictures go, and where the packaged assets
    // are; empty keeps the engine's default. Taken only before the first surface.
    bool setDirectories(std::string writableDir, std::string assetDir);
    // How many threads draw each frame (1 to kMaxDrawThreads, the frame
    // thread counted); from the next frame on, or from the launch when set
    // before the first surface. Without it the game uses the phone's cores,
    // up to kDefaultDrawThreads.
    bool setDrawThreads(int threads);
    static constexpr int kMaxDrawThreads = 16;
    static constexpr int kDefaultDrawThreads = 4;
    // What the phone serves, put into the game's services at launch after
    // the directories and the pictures: the host activity, the app's sound,
    // package, adverts, analytics, addresses and log. They are installed for
    // as long as the game runs, and the defaults are back after destroy or
    // a launch that failed.
    // Taken only before the first surface.
    using ServicesFiller = std::function<void(Services&)>;
    bool setServices(ServicesFiller fill);
    // The first call launches the game laid out for this surface (at the next
    // frame); later calls (a surface made anew after the app came back) set
    // the size as surfaceChanged does. Density (pixels per dp) is checked and
    // logged: the game lays itself out from pixels alone.
    bool surfaceCreated(int widthPixels, int heightPixels, float density);
    // The game keeps the layout it launched with; a new size changes what
    // the frame shows and where touches land, consistently.
    bool surfaceChanged(int widthPixels, int heightPixels, float density);

    // One frame: queued calls, then `seconds` of game time (at most
    // kLongestFrame), then the running scene drawn into `pixels`: RGBA8,
    // premultiplied (opaque here), top row first, width * 4 bytes a row,
    // the size of the surface. Refused without a surface, after destroy,
    // with no picture or one smaller than the surface, or with a time that
    // is negative or not a number.
    bool frame(uint8_t* pixels, size_t capacityBytes, float seconds);
    // The same into a picture whose rows are `strideBytes` apart (a window
    // buffer's rows are often longer than its width): the bytes past each
    // row's width are left as they are. The stride must hold a row and be a
    // multiple of 4; the capacity must reach the last row's end.
    bool frame(uint8_t* pixels, size_t capacityBytes, size_t strideBytes, float seconds);
    // The same frame without drawing: for a host that shows fewer pictures
    // than the game steps (a slow display, a frame it has to drop), so the
    // game's clock keeps its pace. Refused as frame() is, but for the picture.
    bool step(float seconds);

    // The finger, in surface pixels (origin top-left). Other actions
    // (a second finger) and points that are not numbers are refused.
    bool touch(int action, float xPixels, float yPixels);
    bool backKey();
    // The activity leaves and returns to the foreground.
    bool pause();
    bool resume();
    // Ends the game: pictures still being written are finished, the game
    // and its scenes are released. Everything after it is refused.
    bool destroy();

    // The surface's current size as the calls gave it (0 x 0 before one).
    int surfaceWidth() const;
    int surfaceHeight() const;

private:
    enum class State { NoSurface, Running, Destroyed };
    struct Launch {
        int width, height;
    };
    struct Resize {
        int width, height;
    };
    struct Touch {
        int action;
        float x, y;
    };
    struct Back {};
    struct Pause {};
    struct Resume {};
    struct DrawThreads {
        int threads;
    };
    using Event = std::variant<Launch, Resize, Touch, Back, Pause, Resume, DrawThreads>;

    // Queues `event` if the view is running; false otherwise.
    bool queue(Event event);
    bool queueLocked(Event event);  // stateMutex_ held
    bool acceptSize(int width, int height, float density, const char* what);
    void apply(const Event& event);
    void launchGame(int width, int height);
    // Both frame kinds; a null `pixels` draws nothing.
    bool runFrame(uint8_t* pixels, size_t capacityBytes, size_t strideBytes, float seconds);
    void draw(uint8_t* pixels, int width, int height, size_t strideBytes);

    mutable std::mutex stateMutex_;  // everything below but the frame lock
    State state_ = State::NoSurface;
    std::vector<Event> inbox_;
    size_t dropped_ = 0;  // calls refused since the last frame, inbox full
    ServicesFiller fillServices_;
    int width_ = 0, height_ = 0;
    std::string writableDir_, assetDir_;
    int drawThreads_ = 0;  // asked for before the launch; 0: the default
    // The game's launch routine ran (written by the frame thread; pause reads it).
    std::atomic<bool> launched_ = false;
    std::unique_ptr<ServicesInstall> services_;  // frame thread, while launched

    std::mutex frameMutex_;  // held by a frame and by destroy
};
