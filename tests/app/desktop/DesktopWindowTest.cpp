#include "app/desktop/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

using desktop::DesktopWindow;
using desktop::WindowConfig;

namespace {

// A 200 x 400 device shown at its own size: the view makes it 640 x 1280
// design units (fixed width, 0.3125 pixels per unit).
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display and no xvfb-run";
        engine::setLogToStderr(false);
        director = engine::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(200, 400);
        WindowConfig config;
        config.device = {200, 400};
        config.fitToMonitor = false;
        window = DesktopWindow::open(config);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        window.reset();
        if (director) director->reset();
        engine::setLogToStderr(true);
    }

    // A black scene with a green square of 256 x 256 units in its middle.
    engine::Scene* greenSquareScene() {
        engine::Scene* scene = engine::Scene::create();
        std::vector<uint8_t> green(64 * 64 * 4);
        for (size_t i = 0; i < green.size(); i += 4) {
            green[i + 1] = 255;
            green[i + 3] = 255;
        }
        engine::Sprite* square = engine::Sprite::createWithTexture(engine::Texture::create(64, 64, green, "green"));
        square->setPosition({320, 640});
        square->setScale(4);
        scene->addChild(square);
        return scene;
    }

    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    engine::Director* director = nullptr;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(DesktopWindowTest, PresentsTheSceneScaledToTheWindow) {
    director->runWithScene(greenSquareScene());
    director->mainLoop(1.0f / 60);
    const engine::Image frame = engine::captureRunningScene();
    ASSERT_EQ(frame.getWidth(), 640);
    ASSERT_EQ(frame.getHeight(), 1280);
    window->present(frame.data(), frame.getWidth(), frame.getHeight());

    int w = 0, h = 0;
    const std::vector<uint8_t> shot = window->readBack(w, h);
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 400);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &shot[(static_cast<size_t>(y) * w + x) * 4];
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    // The square spans 80 window pixels around the centre (256 units x 0.3125).
    EXPECT_EQ(pixel(100, 200), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixel(100 - 35, 200 + 35), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixel(100 - 45, 200), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(5, 5), (engine::Color4B{0, 0, 0, 255}));

    // The same picture, kept as a PNG screenshot, reads back alike.
    engine::Image png(w, h);
    std::copy(shot.begin(), shot.end(), png.data());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(png.encodePng(bytes, true));
    engine::Image back;
    ASSERT_TRUE(back.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(back.data()[(200 * 200 + 100) * 4 + 1], 255);
}

TEST_F(DesktopWindowTest, TheMouseIsTheFingerAndEscapeTheBackKey) {
    engine::Scene* scene = greenSquareScene();
    std::vector<std::pair<char, engine::Vec2>> touches;
    std::vector<engine::KeyCode> keys;
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        touches.emplace_back('b', t->getLocation());
        return true;
    };
    touch->onTouchMoved = [&](engine::Touch* t, engine::Event*) { touches.emplace_back('m', t->getLocation()); };
    touch->onTouchEnded = [&](engine::Touch* t, engine::Event*) { touches.emplace_back('e', t->getLocation()); };
    auto* keyboard = engine::EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { keys.push_back(k); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, scene);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);

    // The X server's own pointer would move the finger too: park it where
    // the press happens and drop what it has reported so far.
    SDL_WarpMouseInWindow(window->sdlWindow(), 50, 100);
    SDL_Delay(50);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    std::vector<std::pair<engine::TouchPhase, engine::Vec2>> heard;
    desktop::WindowHooks hooks;
    hooks.touched = [&](engine::TouchPhase p, engine::Vec2 v) { heard.emplace_back(p, v); };
    pushMouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    ASSERT_TRUE(window->pumpEvents(hooks));
    director->mainLoop(1.0f / 60);
    pushMouse(SDL_MOUSEMOTION, 60, 100);
    pushMouse(SDL_MOUSEBUTTONUP, 60, 110);
    auto pushEscape = [] {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{};
            key.type = type;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        }
    };
    int backKeysHeard = 0;
    hooks.backKey = [&] { ++backKeysHeard; };
    pushEscape();
    ASSERT_TRUE(window->pumpEvents(hooks));
    director->mainLoop(1.0f / 60);
    // Escape that the front end took (it answered the exit dialog) is not
    // released to the game either, which would ask for the dialog again.
    hooks.key = [](SDL_Keycode) { return true; };
    pushEscape();
    ASSERT_TRUE(window->pumpEvents(hooks));
    director->mainLoop(1.0f / 60);

    // Window pixel (50, 100) is design point (160, 1280 - 320).
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].first, 'b');
    EXPECT_NEAR(touches[0].second.x, 160, 0.01);
    EXPECT_NEAR(touches[0].second.y, 960, 0.01);
    EXPECT_EQ(touches[1].first, 'm');
    EXPECT_NEAR(touches[1].second.x, 192, 0.01);
    EXPECT_EQ(touches[2].first, 'e');
    EXPECT_NEAR(touches[2].second.y, 928, 0.01);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].second, touches[0].second);
    EXPECT_EQ(keys, std::vector<engine::KeyCode>{engine::KeyCode::Back});
    EXPECT_EQ(backKeysHeard, 1);
}

// The opening size: the phone's shape, shrunk to 92 % of the screen's
// usable area, never beyond the device's own pixels.
TEST(DesktopWindowSize, OpensToFitTheScreen) {
    struct Case {
        engine::Size device, usable, expected;
    };
    const Case cases[] = {
        {{1080, 2340}, {1024, 768}, {326, 707}},     // 707 of 768 high
        {{1080, 2340}, {1920, 1080}, {459, 994}},    // 994 of 1080 high
        {{1080, 2340}, {3840, 4000}, {1080, 2340}},  // room for all of it: its own size
        {{2340, 1080}, {1024, 768}, {942, 435}},     // landscape: the width decides
        {{640, 1136}, {0, 0}, {640, 1136}},          // no screen size known
    };
    for (const Case& c : cases) {
        const engine::Size got = desktop::openingSize(c.device, c.usable);
        EXPECT_EQ(got, c.expected) << c.device.width << "x" << c.device.height << " on " << c.usable.width << "x"
                                   << c.usable.height << ": " << got.width << "x" << got.height;
    }
}

// Every window size shows the phone as large as fits, centred, and the
// mapping back from window points undoes the placement.
TEST(DesktopWindowSize, PlacementKeepsThePhonesShape) {
    struct Case {
        engine::Size window;
        engine::Vec2 origin;
        float scale;
    };
    const engine::Size device{200, 400};
    const Case cases[] = {
        {{200, 400}, {0, 0}, 1},       // exactly the shape
        {{400, 400}, {100, 0}, 1},     // wider: bars left and right
        {{200, 600}, {0, 100}, 1},     // taller: bars above and below
        {{100, 100}, {25, 0}, 0.25f},  // smaller
        {{0, 0}, {0, 0}, 1},           // minimised to nothing: no division by zero
    };
    for (const Case& c : cases) {
        const desktop::Placement p = desktop::Placement::fit(device, c.window);
        EXPECT_EQ(p.origin, c.origin) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.window.width << "x" << c.window.height;
        const engine::Vec2 corner{123, 321};
        EXPECT_EQ(p.windowToDevice(p.deviceToWindow(corner)), corner);
    }
}

// A frame with one white block, presented at several window sizes: where
// the block shows up in the window maps back to where it is on the device,
// and a press on a bar reaches no one.
TEST_F(DesktopWindowTest, ClicksLandWhereThePictureIsDrawnAtEverySize) {
    constexpr int kFrameW = 200, kFrameH = 400;              // device pixels, shown 1:1 at first
    constexpr int kBlockX = 140, kBlockY = 60, kBlock = 10;  // device pixels
    std::vector<uint8_t> frame(kFrameW * kFrameH * 4, 0);
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) {
            uint8_t* p = &frame[(static_cast<size_t>(y) * kFrameW + x) * 4];
            const bool block = x >= kBlockX && x < kBlockX + kBlock && y >= kBlockY && y < kBlockY + kBlock;
            p[0] = p[1] = p[2] = block ? 255 : 40;  // the phone's picture is dark grey, the bars black
            p[3] = 255;
        }
    int touches = 0;
    desktop::WindowHooks hooks;
    hooks.touched = [&](engine::TouchPhase, engine::Vec2) { ++touches; };

    for (const auto& [w, h] : {std::pair{200, 400}, std::pair{500, 400}, std::pair{200, 700}, std::pair{333, 517}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(window->sdlWindow(), w, h);
        const float wanted = desktop::Placement::fit({kFrameW, kFrameH}, {float(w), float(h)}).scale;
        for (int i = 0; i < 50 && window->placement().scale != wanted; ++i) {  // the resize event arrives
            SDL_Delay(10);
            window->pumpEvents(hooks);
        }
        window->present(frame.data(), kFrameW, kFrameH);
        int rw = 0, rh = 0;
        const std::vector<uint8_t> shot = window->readBack(rw, rh);
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        // The centre of the white pixels, in window points.
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x)
                if (shot[(static_cast<size_t>(y) * rw + x) * 4] > 200) sx += x + 0.5, sy += y + 0.5, ++n;
        ASSERT_GT(n, 0) << "the block is not on screen";
        const engine::Vec2 at = window->windowToDevice({static_cast<float>(sx / n), static_cast<float>(sy / n)});
        EXPECT_NEAR(at.x, kBlockX + kBlock / 2.0, 1.0);
        EXPECT_NEAR(at.y, kBlockY + kBlock / 2.0, 1.0);
        // The phone keeps its shape: grey where the picture is, black bars.
        const engine::Vec2 left = window->deviceToWindow({0, 0});
        if (left.x >= 2) {
            EXPECT_EQ(shot[(static_cast<size_t>(rh / 2) * rw + 1) * 4], 0) << "no bar at the left";
        }
        if (left.y >= 2) {
            EXPECT_EQ(shot[(static_cast<size_t>(1) * rw + rw / 2) * 4], 0) << "no bar at the top";
        }

        const int before = touches;
        if (left.x >= 2) {
            pushMouse(SDL_MOUSEBUTTONDOWN, 1, h / 2);
            pushMouse(SDL_MOUSEBUTTONUP, 1, h / 2);
            window->pumpEvents(hooks);
            EXPECT_EQ(touches, before) << "a press on the bar became a touch";
        }
    }
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pumpEvents({}));
}

}  // namespace
