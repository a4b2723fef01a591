/*
 * Runs the game for a host that may call in from several threads. Touches, keys, pause and size
 * changes are checked at once and left as events in inbox_; runFrame takes the whole inbox in one
 * step, applies the events in order, advances the director and draws. The first accepted surface
 * turns the state to Running and queues the Launch, so launchGame runs inside the next frame.
 * Where both locks are needed, frameMutex_ comes before stateMutex_, and stateMutex_ is free again
 * before events are applied.
 */
#include "app/android/GameView.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Compositor.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameApplication.h"
#include "game/screens/GameScenes.h"

namespace {

constexpr const char* kTag = "GameView";
constexpr int kFingerId = 0;
constexpr engine::Color4B kBackground{0, 0, 0, 255};  // opaque black behind the scene

// True on a thread while it runs a frame of any view: calls made then come
// from inside the game (a host method calling back) and are refused.
thread_local bool t_inFrame = false;

// Scope guard, so the flag also falls on runFrame's early return after a failed launch. Resetting
// to false, not to an earlier value, is enough because runFrame refuses to nest.
struct InFrame {
    InFrame() { t_inFrame = true; }
    ~InFrame() { t_inFrame = false; }
};

}  // namespace

bool GameView::setDirectories(std::string writableDir, std::string assetDir) {
    if (t_inFrame) return false;
    std::lock_guard lock(stateMutex_);
    // The state decides, not launched_: once a surface is accepted it is too late, even if the
    // launch still waits for its frame.
    if (state_ != State::NoSurface) return false;
    writableDir_ = std::move(writableDir);
    assetDir_ = std::move(assetDir);
    return true;
}

bool GameView::setDrawThreads(int threads) {
    if (t_inFrame || threads < 1 || threads > kMaxDrawThreads) return false;
    std::lock_guard lock(stateMutex_);
    if (state_ == State::Destroyed) return false;
    if (state_ == State::NoSurface) {
        drawThreads_ = threads;
    } else {
        // The renderer is touched on the frame thread only, so a running view gets the count as an
        // event. Launch is the first event ever queued, so this one is applied after launchGame
        // has made its own choice and replaces it.
        return queueLocked(DrawThreads{threads});
    }
    return true;
}

bool GameView::setServices(ServicesFiller fill) {
    if (t_inFrame) return false;
    std::lock_guard lock(stateMutex_);
    if (state_ != State::NoSurface) return false;
    fillServices_ = std::move(fill);
    return true;
}

// Uses no member state, so callers run it before taking stateMutex_. Infinity would pass the test
// for a positive density, hence isfinite. For example 8192 x 8192 is taken and 8193 x 1 is
// refused.
bool GameView::acceptSize(int width, int height, float density, const char* what) {
    const bool ok =
        width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && std::isfinite(density) && density > 0;
    if (!ok) engine::warn(kTag, "%s refused: %d x %d pixels at density %g", what, width, height, double(density));
    return ok;
}

bool GameView::surfaceCreated(int width, int height, float density) {
    if (t_inFrame || !acceptSize(width, height, density, "surface")) return false;
    std::lock_guard lock(stateMutex_);
    if (state_ == State::Destroyed) return false;
    if (state_ == State::NoSurface) {
        engine::log(kTag, "surface %d x %d pixels, density %g: the game launches at the next frame", width, height,
                    double(density));
        state_ = State::Running;
        // Pushed without queueLocked: nothing can be queued before Running, so the inbox is empty
        // here and its bound cannot be reached.
        inbox_.push_back(Launch{width, height});
    } else if (!queueLocked(Resize{width, height})) {
        return false;
    }
    // Set only once the event is in the inbox. runFrame reads the size and takes the inbox under
    // one lock, so the picture it checks and the Resize it applies agree.
    width_ = width;
    height_ = height;
    return true;
}

bool GameView::surfaceChanged(int width, int height, float density) {
    if (t_inFrame || !acceptSize(width, height, density, "surface change")) return false;
    std::lock_guard lock(stateMutex_);
    // The size members must stay untouched when queueLocked refuses, or runFrame would check
    // pictures against a size the game's view never receives.
    if (state_ != State::Running || !queueLocked(Resize{width, height})) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool GameView::queue(Event event) {
    if (t_inFrame) return false;
    std::lock_guard lock(stateMutex_);
    if (state_ != State::Running) return false;
    return queueLocked(std::move(event));
}

bool GameView::queueLocked(Event event) {
    auto isMove = [](const Event& e) {
        const Touch* t = std::get_if<Touch>(&e);
        return t && t->action == Move;
    };
    // Tested before the bound, so a move that follows a move is taken even by a full inbox. Only
    // neighbours merge: Down, Move, Move, Up becomes Down, the second Move, Up, while a Resize
    // between two moves keeps both.
    if (!inbox_.empty() && isMove(event) && isMove(inbox_.back())) {
        inbox_.back() = event;  // only where the finger is now matters
        return true;
    }
    if (inbox_.size() >= kMostQueued) {
        ++dropped_;
        return false;
    }
    inbox_.push_back(std::move(event));
    return true;
}

bool GameView::touch(int action, float x, float y) {
    // apply uses the action as an index into its table of phases, so nothing outside 0 to 3 may
    // get into the inbox.
    if (action != Down && action != Up && action != Move && action != Cancel) return false;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    return queue(Touch{action, x, y});
}

bool GameView::backKey() { return queue(Back{}); }
bool GameView::pause() {
    // The host may be ended any time after its pause, perhaps before the
    // frame that applies it: the preferences reach the disk here, on the
    // host's thread (the store is safe to call from any thread).
    if (t_inFrame) return false;
    // Done before queueing and without stateMutex_, so a slow disk does not hold up other callers.
    // It happens even if the full inbox then refuses the Pause. launched_ is atomic because it is
    // read here without a lock.
    if (launched_) engine::UserDefault::getInstance()->flushNow();
    return queue(Pause{});
}
bool GameView::resume() { return queue(Resume{}); }

bool GameView::frame(uint8_t* pixels, size_t capacityBytes, float seconds) {
    // A stride of 0 stands for rows without padding, and runFrame replaces it by width * 4. The
    // overload that takes a stride refuses 0, so a host cannot pass it by accident.
    return pixels && runFrame(pixels, capacityBytes, 0, seconds);
}

bool GameView::frame(uint8_t* pixels, size_t capacityBytes, size_t strideBytes, float seconds) {
    return pixels && strideBytes > 0 && runFrame(pixels, capacityBytes, strideBytes, seconds);
}

bool GameView::step(float seconds) { return runFrame(nullptr, 0, 0, seconds); }

bool GameView::runFrame(uint8_t* pixels, size_t capacityBytes, size_t strideBytes, float seconds) {
    // The flag is tested before frameMutex_ is locked: the same thread already holds that mutex
    // during a frame and it is not recursive. NaN would slip through the comparison with 0, so
    // isfinite comes first; a step of 0 seconds is allowed.
    if (t_inFrame || !std::isfinite(seconds) || seconds < 0) return false;
    std::lock_guard frameLock(frameMutex_);
    std::vector<Event> events;
    int width = 0, height = 0;
    size_t dropped = 0;
    {
        // The lock ends before the events are applied, because launchGame takes it again and other
        // threads may queue calls for the next frame meanwhile. A picture refused in this block
        // returns before the swap, so the waiting events stay for a later frame.
        std::lock_guard lock(stateMutex_);
        if (state_ != State::Running) return false;
        width = width_;
        height = height_;
        if (pixels) {
            const size_t row = size_t(width) * 4;
            if (strideBytes == 0) strideBytes = row;
            // The stride is a whole number of pixels and fits the renderer's int.
            if (strideBytes < row || strideBytes % 4 != 0 || strideBytes > size_t(kMaxSide) * 16) return false;
            // The last row needs no padding behind it. At 100 x 50 pixels with a stride of 512, a
            // row is 400 bytes and the picture needs 512 * 49 + 400 = 25488. The bounds on stride
            // and height keep this product within a 32-bit size_t.
            if (capacityBytes < strideBytes * size_t(height - 1) + row) return false;
        }
        events.swap(inbox_);
        dropped = std::exchange(dropped_, 0);
    }
    if (dropped > 0)
        engine::warn(kTag, "%zu host calls refused since the last frame: at most %zu wait for a frame", dropped,
                     kMostQueued);
    InFrame inFrame;
    for (const Event& e : events) {
        apply(e);
        // launchGame has already removed the services, so events queued behind the Launch, such as
        // a first touch, are dropped instead of being applied without a game.
        if (std::holds_alternative<Launch>(e) && !launched_) return false;  // the launch failed: nothing to show
    }
    if (!launched_) return false;
    engine::Director::getInstance()->mainLoop(std::min(seconds, kLongestFrame));
    if (pixels) draw(pixels, width, height, strideBytes);
    return true;
}

void GameView::apply(const Event& event) {
    engine::Director* director = engine::Director::getInstance();
    GameApplication* app = currentApplication();
    if (auto* l = std::get_if<Launch>(&event)) {
        launchGame(l->width, l->height);
    } else if (auto* r = std::get_if<Resize>(&event)) {
        director->getView()->setFrameSize(float(r->width), float(r->height));
    } else if (auto* t = std::get_if<Touch>(&event)) {
        // Indexed by TouchAction, so the order must follow its values: Up is 1 and finds Ended,
        // Move is 2 and finds Moved.
        static constexpr engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Ended,
                                                        engine::TouchPhase::Moved, engine::TouchPhase::Cancelled};
        director->queueTouchAtWindowPixel(phases[t->action], kFingerId, {t->x, t->y});
    } else if (std::holds_alternative<Back>(event)) {
        director->queueKey(engine::KeyCode::Back, false);
        director->queueKey(engine::KeyCode::Back, true);
    } else if (std::holds_alternative<Pause>(event)) {
        if (app && launched_) app->enterBackground();
    } else if (std::holds_alternative<Resume>(event)) {
        if (app && launched_) app->enterForeground();
    } else if (auto* d = std::get_if<DrawThreads>(&event)) {
        engine::Renderer::getInstance()->setDrawThreads(d->threads);
    }
}

// Builds the services, installs them, sets up the renderer and the view's size, and only then
// launches, so the launch routine finds all of these in place. Runs inside runFrame with
// frameMutex_ held and stateMutex_ free.
void GameView::launchGame(int width, int height) {
    Services services;
    services.scenes = gameSceneRoutes();
    int drawThreads = 0;
    ServicesFiller fill;
    {
        // Settings are copied out and the filler is called after the lock ends. A filler that
        // asked for surfaceWidth() would otherwise wait for a mutex its own thread holds.
        std::lock_guard lock(stateMutex_);
        services.writableDir = writableDir_;
        if (!assetDir_.empty()) services.assetDirs = {assetDir_};
        fill = fillServices_;
        drawThreads = drawThreads_;
    }
    services.pictures = engine::TextureCache::getInstance();
    if (fill) fill(services);
    services_ = std::make_unique<ServicesInstall>(std::move(services));
    // hardware_concurrency may answer 0 when the count is unknown, which the clamp turns into 1; 2
    // cores give 2 threads and 8 give 4.
    if (drawThreads == 0) drawThreads = std::clamp(int(std::thread::hardware_concurrency()), 1, kDefaultDrawThreads);
    engine::Renderer::getInstance()->setDrawThreads(drawThreads);

    engine::Director* director = engine::Director::getInstance();
    director->getView()->setFrameSize(float(width), float(height));
    // The load hook made the application object; a host that links the
    // library into its own program may not have run it.
    GameApplication* app = currentApplication() ? currentApplication() : installApplication();
    launched_ = app->launch();
    if (!launched_) {
        // Said while the app's log still hears it; then the game and the
        // phone's services go, as after destroy.
        engine::error(kTag, "the game's launch routine failed; the view refuses everything from now on");
        {
            std::lock_guard lock(stateMutex_);
            state_ = State::Destroyed;
            inbox_.clear();
        }
        // Pictures still being written finish while the services are installed. stateMutex_ is
        // already free, so host calls made meanwhile are refused at once instead of waiting.
        engine::PictureSaver::getInstance()->waitForAll();
        services_.reset();
    }
}

// Takes the size runFrame copied, not the members, which surfaceChanged may alter while the frame
// is drawn. The stride was limited there too, so it fits an int.
void GameView::draw(uint8_t* pixels, int width, int height, size_t strideBytes) {
    const engine::SurfaceView surface{pixels, width, height, static_cast<int>(strideBytes)};
    engine::Director* director = engine::Director::getInstance();
    // Engine space is design units; the surface has the view's pixels per unit.
    engine::Renderer::getInstance()->drawSceneInto(director->getRunningScene(), surface,
                                                   director->getView()->getScale(), kBackground);
}

bool GameView::destroy() {
    if (t_inFrame) return false;
    // Waits for a running frame and keeps new ones out until the game is gone.
    std::lock_guard frameLock(frameMutex_);
    {
        std::lock_guard lock(stateMutex_);
        if (state_ != State::Running) return false;
        state_ = State::Destroyed;
        inbox_.clear();
    }
    // False when destroy comes before the first frame: the Launch was cleared with the inbox, so
    // no game exists and there is nothing to wait for.
    if (launched_) {
        engine::PictureSaver::getInstance()->waitForAll();
        const engine::FileUtils::ReadCounts reads = engine::FileUtils::getInstance()->readCounts();
        engine::log(kTag, "assets read: %llu from the package, %llu from files",
                    static_cast<unsigned long long>(reads.fromReader),
                    static_cast<unsigned long long>(reads.fromFiles));
        launched_ = false;
    }
    // Logged before the reset, because the app's own log leaves with the services.
    engine::log(kTag, "destroyed: the view refuses every call from now on");
    services_.reset();  // the game, its scenes and the phone's services go
    return true;
}

// May be ahead of the game's view until the next frame applies the Resize. The last size remains
// after destroy.
int GameView::surfaceWidth() const {
    std::lock_guard lock(stateMutex_);
    return width_;
}

int GameView::surfaceHeight() const {
    std::lock_guard lock(stateMutex_);
    return height_;
}
