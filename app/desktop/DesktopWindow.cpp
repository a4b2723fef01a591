#include "app/desktop/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

constexpr const char* kTag = "desktop";
constexpr float kMonitorShare = 0.92f;  // leave room for panels and the title bar
constexpr int kFingerId = 0;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log(kTag, "no display for a window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->config_ = config;
    float scale = 1;
    SDL_Rect usable{};
    if (config.fitToMonitor && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, kMonitorShare * usable.w / config.device.width,
                          kMonitorShare * usable.h / config.device.height});
    const int width = std::max(1, static_cast<int>(std::lround(config.device.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(config.device.height * scale)));
    w->scale_ = static_cast<float>(width) / config.device.width;

    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN);
    if (!w->window_) {
        engine::log(kTag, "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // smooth when shrunk
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        engine::log(kTag, "cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine::log(kTag, "window %dx%d for a %gx%g device (%s%s)", width, height, config.device.width,
                config.device.height, info.name ? info.name : "?", w->vsync_ ? ", vsync" : "");
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up: quitting it unloads the X and GL
    // libraries, which leave a few allocations behind that the leak checker
    // could then no longer attribute to them. A later window reuses it.
}

void DesktopWindow::queueTouch(engine::TouchPhase phase, engine::Vec2 windowPoint, const WindowHooks& hooks) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 device = windowToDevice(windowPoint);
    director->queueTouchAtWindowPixel(phase, kFingerId, device);
    if (hooks.touched) hooks.touched(phase, director->getView()->windowToEngine(device));
}

bool DesktopWindow::pumpEvents(const WindowHooks& hooks) {
    engine::Director* director = engine::Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || touching_) break;
                if (hooks.press && hooks.press()) break;
                touching_ = true;
                queueTouch(engine::TouchPhase::Began, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                           hooks);
                break;
            case SDL_MOUSEMOTION:
                if (touching_)
                    queueTouch(engine::TouchPhase::Moved, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                               hooks);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !touching_) break;
                touching_ = false;
                queueTouch(engine::TouchPhase::Ended, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                           hooks);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (hooks.key && hooks.key(e.key.keysym.sym)) break;
                if (isBackKey(e.key.keysym.sym)) director->queueKey(engine::KeyCode::Back, false);
                break;
            case SDL_KEYUP:
                if (isBackKey(e.key.keysym.sym)) director->queueKey(engine::KeyCode::Back, true);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touching_) {
                    // The finger left the screen without lifting: a cancelled touch.
                    touching_ = false;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    queueTouch(engine::TouchPhase::Cancelled, {static_cast<float>(x), static_cast<float>(y)}, hooks);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    if (hooks.background) hooks.background();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                    minimised_ = false;
                    if (hooks.foreground) hooks.foreground();
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void DesktopWindow::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void DesktopWindow::present(const uint8_t* rgba, int width, int height) {
    if (width > 0 && height > 0 && rgba) {
        if (!texture_ || width != textureW_ || height != textureH_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
            textureW_ = width;
            textureH_ = height;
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
    const double elapsed = lastPresent_ ? (now - lastPresent_) / freq : config_.frameSeconds;
    if (elapsed < config_.frameSeconds - 0.002)
        SDL_Delay(static_cast<Uint32>((config_.frameSeconds - elapsed) * 1000));
    lastPresent_ = SDL_GetPerformanceCounter();
}

std::vector<uint8_t> DesktopWindow::readBack(int& width, int& height) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // The back buffer is undefined after a present: draw the last frame again.
    draw();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        engine::log(kTag, "cannot read the window back: %s", SDL_GetError());
        pixels.clear();
        width = height = 0;
    }
    return pixels;
}

}  // namespace desktop
