// A phone-shaped SDL2 window that shows the engine's software framebuffer
// and turns the mouse into the finger.
//
// The device (e.g. 1080 x 2340 pixels) keeps its aspect ratio and opens
// shrunk to fit the usable area of the screen the pointer is on. The window
// can be resized: the phone's picture keeps its shape, as large as fits,
// centred with black bars beside or above it. Mouse positions are window
// points; they are converted to device pixels through the same placement
// the picture is drawn with and handed to the Director, whose view maps
// device pixels to engine space, exactly as a phone's touch screen. A press
// on a bar touches nothing; a finger dragged onto a bar stays on the
// phone's edge. Escape, Backspace and the Android back key are the
// device's back key.
//
// Main thread only; one window per process.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

namespace desktop {

// Where the phone's picture sits in a window: `origin` is its top-left
// corner in window points, `scale` window points per device pixel.
struct Placement {
    engine::Vec2 origin;
    float scale = 1;

    // The largest picture of the device's shape that fits in `window`
    // (points), centred.
    static Placement fit(engine::Size device, engine::Size window);
    engine::Vec2 windowToDevice(engine::Vec2 windowPoint) const { return (windowPoint - origin) * (1.0f / scale); }
    engine::Vec2 deviceToWindow(engine::Vec2 devicePixel) const { return origin + devicePixel * scale; }
};

// The window size (points) a device opens at on a screen whose usable area
// is `usable` points: the device's shape, no larger than the device itself,
// shrunk to leave room for panels and a title bar.
engine::Size openingSize(engine::Size device, engine::Size usable);

struct WindowConfig {
    engine::Size device{1080, 2340};  // the phone's screen, pixels
    std::string title = "Party Makeover";
    bool fitToMonitor = true;        // shrink to the monitor's usable area
    double frameSeconds = 1.0 / 60;  // pacing where vsync is not available
};

// What the window reports besides the finger and the back key. Every hook
// may be empty.
struct WindowHooks {
    std::function<void()> background;  // minimised
    std::function<void()> foreground;  // restored
    // A key press (not a repeat), before the back key is considered; answer
    // true when the front end used it.
    std::function<bool(SDL_Keycode)> key;
    // A mouse press at a device pixel (top-left origin); answer true to keep
    // it from the game (an overlay took it).
    std::function<bool(engine::Vec2)> press;
    // Every touch event queued for the game, in engine coordinates.
    std::function<void(engine::TouchPhase, engine::Vec2)> touched;
    // The back key's release was queued for the game (the game acts on the
    // release, so that is when the back key counts).
    std::function<void()> backKey;
};

class DesktopWindow {
public:
    // Null (and one log line) when no window can be opened.
    static std::unique_ptr<DesktopWindow> open(const WindowConfig& config);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every pending event. False once the window has been closed.
    bool pumpEvents(const WindowHooks& hooks);
    // Shows `rgba` (premultiplied, opaque, top row first) stretched over the
    // whole window and waits for the next frame: vsync where there is one,
    // otherwise a sleep up to frameSeconds since the last present.
    void present(const uint8_t* rgba, int width, int height);
    // The window's contents as last presented, RGBA top row first (tests,
    // screenshots of what the player sees).
    std::vector<uint8_t> readBack(int& width, int& height);

    // Where the picture is now; follows every resize.
    const Placement& placement() const { return placement_; }
    // Window points per device pixel.
    float scale() const { return placement_.scale; }
    engine::Vec2 windowToDevice(engine::Vec2 windowPoint) const { return placement_.windowToDevice(windowPoint); }
    engine::Vec2 deviceToWindow(engine::Vec2 devicePixel) const { return placement_.deviceToWindow(devicePixel); }
    SDL_Window* sdlWindow() const { return window_; }

private:
    DesktopWindow() = default;
    void queueTouch(engine::TouchPhase phase, engine::Vec2 windowPoint, const WindowHooks& hooks);
    bool onPhone(engine::Vec2 windowPoint) const;
    void updatePlacement();
    void draw();

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    Placement placement_;
    bool vsync_ = false;
    bool touching_ = false;
    bool backDown_ = false;  // the game saw the back key go down (the front end did not take it)
    bool minimised_ = false;
    uint64_t lastPresent_ = 0;
};

}  // namespace desktop
