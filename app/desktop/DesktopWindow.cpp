/*
 * Shows the game's frame in an SDL window at a fixed shape, and turns mouse and keyboard events
 * into touches and back-key events queued on the Director. open() builds the window and renderer;
 * afterwards pumpEvents() takes input and present() uploads and shows a frame. Both use one
 * Placement, refreshed when the window's size changes, so a click lands on the device pixel drawn
 * under it. The flags touching_, backDown_ and minimised_ remember what has begun, so that an end
 * without a beginning is ignored.
 */
#include "app/desktop/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

constexpr const char* kTag = "desktop";
// Share of the usable width and height the window may take when it opens.
constexpr float kMonitorShare = 0.92f;  // leave room for panels and the title bar
// The mouse stands for a single finger, so every touch carries the same id.
constexpr int kFingerId = 0;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

// The display the pointer is on, where the player is looking; else the first.
int displayUnderPointer() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    const SDL_Point p{x, y};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return d;
    }
    // No display contained the pointer, or their bounds could not be read.
    return 0;
}

}  // namespace

Placement Placement::fit(engine::Size device, engine::Size window) {
    Placement p;
    // An empty size keeps the default scale of 1, so windowToDevice() does not divide by zero.
    if (device.width <= 0 || device.height <= 0 || window.width <= 0 || window.height <= 0) return p;
    // The tighter direction decides. A 1080 x 2340 device in a 540 x 1500 window gets min(0.5,
    // 0.64) = 0.5, a picture of 540 x 1170, and an origin of (0, 165) that splits the spare height
    // into two equal bars.
    p.scale = std::min(window.width / device.width, window.height / device.height);
    p.origin = {(window.width - device.width * p.scale) / 2, (window.height - device.height * p.scale) / 2};
    return p;
}

// For a 1080 x 2340 device and 1920 x 1040 usable points the height decides: 0.92 * 1040 / 2340 is
// about 0.409, which opens at 442 x 957. An empty usable area leaves the scale at 1, and the
// result is at least one point each way.
engine::Size openingSize(engine::Size device, engine::Size usable) {
    float scale = 1;
    if (usable.width > 0 && usable.height > 0)
        scale = std::min(
            {1.0f, kMonitorShare * usable.width / device.width, kMonitorShare * usable.height / device.height});
    return {std::max(1.0f, std::round(device.width * scale)), std::max(1.0f, std::round(device.height * scale))};
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::warn(kTag, "no display for a window: %s", SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. Owning the object from here
    // on lets every failing return below release whatever was already created through the
    // destructor.
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->config_ = config;
    const int display = displayUnderPointer();
    SDL_Rect usable{};
    engine::Size usableSize;  // zero: the device's own size
    if (config.fitToMonitor && SDL_GetDisplayUsableBounds(display, &usable) == 0)
        usableSize = {static_cast<float>(usable.w), static_cast<float>(usable.h)};
    const engine::Size size = openingSize(config.device, usableSize);
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);

    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display), width, height,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        engine::warn(kTag, "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before present() makes
    // the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // smooth when shrunk
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one still shows the game; present() then does
    // the pacing by sleeping.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        engine::warn(kTag, "cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    // Needed before the first event: until then the placement is the default one and mouse
    // positions would map wrongly.
    w->updatePlacement();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine::log(kTag, "window %dx%d for a %gx%g device on a %dx%d screen (%s%s)", width, height, config.device.width,
                config.device.height, usable.w, usable.h, info.name ? info.name : "?", w->vsync_ ? ", vsync" : "");
    return w;
}

DesktopWindow::~DesktopWindow() {
    // The order matters: destroying a renderer also frees its textures, so the texture has to go
    // first, and the renderer before its window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up: quitting it unloads the X and GL
    // libraries, which leave a few allocations behind that the leak checker
    // could then no longer attribute to them. A later window reuses it.
}

// Uses the window's size in points, not renderer pixels, because mouse events arrive in points.
void DesktopWindow::updatePlacement() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    placement_ = Placement::fit(config_.device, {static_cast<float>(w), static_cast<float>(h)});
}

// The right and bottom edges are exclusive: on a device 1080 wide, x = 1079.5 is on the phone and
// 1080 is on the bar.
bool DesktopWindow::onPhone(engine::Vec2 windowPoint) const {
    const engine::Vec2 d = windowToDevice(windowPoint);
    return d.x >= 0 && d.y >= 0 && d.x < config_.device.width && d.y < config_.device.height;
}

// Callers pass window points; the Director gets device pixels, while the touched hook gets the
// same clamped point in engine coordinates. The hook therefore reports what the game was given,
// not where the mouse really was.
void DesktopWindow::queueTouch(engine::TouchPhase phase, engine::Vec2 windowPoint, const WindowHooks& hooks) {
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 device = windowToDevice(windowPoint);
    // A finger that slides off the picture stays on the phone's edge.
    device.x = std::clamp(device.x, 0.0f, config_.device.width - 1);
    // The last pixel is size - 1, so a drag far below a 2340 pixel screen is reported at 2339.
    device.y = std::clamp(device.y, 0.0f, config_.device.height - 1);
    director->queueTouchAtWindowPixel(phase, kFingerId, device);
    if (hooks.touched) hooks.touched(phase, director->getView()->windowToEngine(device));
}

bool DesktopWindow::pumpEvents(const WindowHooks& hooks) {
    engine::Director* director = engine::Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Returns at once, leaving later events in SDL's queue.
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                // A second press while the finger is down is dropped, since there is only one
                // finger.
                if (e.button.button != SDL_BUTTON_LEFT || touching_) break;
                // The overlay is asked before the bar check, so it may be given a point outside
                // the device. A press it takes leaves touching_ false, and the moves and the
                // release that follow are then ignored as well.
                if (hooks.press &&
                    hooks.press(windowToDevice({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})))
                    break;
                if (!onPhone({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})) break;  // a bar
                touching_ = true;
                queueTouch(engine::TouchPhase::Began, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                           hooks);
                break;
            case SDL_MOUSEMOTION:
                if (touching_)
                    queueTouch(engine::TouchPhase::Moved,
                               {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, hooks);
                break;
            case SDL_MOUSEBUTTONUP:
                // A release without a touch belongs to a press that went to a bar or to the
                // overlay, or to a touch already cancelled.
                if (e.button.button != SDL_BUTTON_LEFT || !touching_) break;
                touching_ = false;
                queueTouch(engine::TouchPhase::Ended, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                           hooks);
                break;
            case SDL_KEYDOWN:
                // Holding a key down makes the system repeat it; one press must count once.
                if (e.key.repeat) break;
                // A back key taken here leaves backDown_ unset, so its release stays away from the
                // game too.
                if (hooks.key && hooks.key(e.key.keysym.sym)) break;
                if (isBackKey(e.key.keysym.sym)) {
                    backDown_ = true;
                    director->queueKey(engine::KeyCode::Back, false);
                }
                break;
            case SDL_KEYUP:
                // Only a press the game saw is released to it: Escape that
                // answered the exit dialog must not ask for it again.
                if (isBackKey(e.key.keysym.sym) && backDown_) {
                    backDown_ = false;
                    director->queueKey(engine::KeyCode::Back, true);
                    if (hooks.backKey) hooks.backKey();
                }
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for resizes by the user and by the program alike.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updatePlacement();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touching_) {
                    // The finger left the screen without lifting: a cancelled touch.
                    touching_ = false;
                    // A focus event carries no position, so the pointer's last known one is asked
                    // for. touching_ is already cleared, so a later button release does not end
                    // the touch twice.
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    queueTouch(engine::TouchPhase::Cancelled, {static_cast<float>(x), static_cast<float>(y)}, hooks);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    // The flag keeps the hooks paired: a repeated minimise event, or a restore
                    // with no minimise before it (as after maximising), reports nothing.
                    minimised_ = true;
                    if (hooks.background) hooks.background();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                    minimised_ = false;
                    if (hooks.foreground) hooks.foreground();
                }
                break;
            default: break;
        }
    }
    return true;
}

void DesktopWindow::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The black clear is what paints the bars around the picture.
    SDL_RenderClear(renderer_);
    if (!texture_) return;
    // The placement is in window points; the renderer may have more pixels
    // than points (a high-density screen).
    int outW = 0, outH = 0, winW = 1, winH = 1;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    // Pixels per point: a window 500 points wide with 1000 pixels of output gives 2. A zero window
    // size falls back to 1.
    const float px = winW > 0 ? static_cast<float>(outW) / winW : 1,
                py = winH > 0 ? static_cast<float>(outH) / winH : 1;
    const engine::Vec2 topLeft = placement_.origin;
    const engine::Vec2 bottomRight = deviceToWindow({config_.device.width, config_.device.height});
    const SDL_Rect dst{static_cast<int>(std::lround(topLeft.x * px)), static_cast<int>(std::lround(topLeft.y * py)),
                       static_cast<int>(std::lround((bottomRight.x - topLeft.x) * px)),
                       static_cast<int>(std::lround((bottomRight.y - topLeft.y) * py))};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

void DesktopWindow::present(const uint8_t* rgba, int width, int height) {
    // With no usable frame the previous texture is shown again, and pacing still applies.
    if (width > 0 && height > 0 && rgba) {
        // A streaming texture has a fixed size, so it is rebuilt when the frame's size changes and
        // otherwise reused.
        if (!texture_ || width != textureW_ || height != textureH_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
            textureW_ = width;
            textureH_ = height;
            // The frame is opaque, so it is copied without blending.
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        if (texture_) SDL_UpdateTexture(texture_, nullptr, rgba, width * 4);
    }
    draw();
    SDL_RenderPresent(renderer_);

    // Vsync paces the loop on a real display; Xvfb and software renderers
    // return at once, so sleep out the rest of the frame there.
    const uint64_t now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first present has nothing to measure from; counting it as a full frame means it does not
    // sleep.
    const double elapsed = lastPresent_ ? (now - lastPresent_) / freq : config_.frameSeconds;
    // With 1/60 s frames and 4 ms elapsed, 12.67 ms remain and the delay is cut to 12. Less than 2
    // ms remaining is not slept, as SDL_Delay can overrun by about that much.
    if (elapsed < config_.frameSeconds - 0.002) SDL_Delay(static_cast<Uint32>((config_.frameSeconds - elapsed) * 1000));
    // Taken after the sleep, so the next measurement covers just the time since this frame
    // finished.
    lastPresent_ = SDL_GetPerformanceCounter();
}

std::vector<uint8_t> DesktopWindow::readBack(int& width, int& height) {
    // The size is in renderer pixels, which can exceed the window's points on a high-density
    // screen.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // The back buffer is undefined after a present: draw the last frame again.
    draw();
    // On failure the caller gets an empty vector and a size of 0 x 0.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        engine::warn(kTag, "cannot read the window back: %s", SDL_GetError());
        pixels.clear();
        width = height = 0;
    }
    return pixels;
}

}  // namespace desktop
