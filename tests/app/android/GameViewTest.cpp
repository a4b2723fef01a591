// The host's view of the game, below JNI: calls from the host's other
// threads wait for the next frame, calls from inside a frame (a host method
// calling back) are refused instead of deadlocking, and a surface of a new
// size needs a picture of that size. The Java host test plays the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/android/GameView.h"
#include "app/standins/RecordingAdPlugins.h"
#include "app/standins/RecordingHost.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Url.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/AdPlugins.h"
#include "game/core/GameApplication.h"
#include "game/core/HostActivity.h"
#include "game/core/NativeBridge.h"
#include "tests/game/core/CoreFixture.h"
#include "tests/support/CountingAudio.h"
#include "tests/support/PreferencesOnDisk.h"

namespace {

constexpr int kWidth = 90, kHeight = 160;  // pixels: small, a phone's shape
constexpr float kFrame = 1.0f / 60;        // seconds

class GameViewTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_TRUE(view_.setDirectories(dir_, ""));
        ASSERT_TRUE(view_.surfaceCreated(kWidth, kHeight, 2));
        ASSERT_TRUE(frame());  // launches
    }
    void TearDown() override {
        view_.destroy();
        CoreFixture::TearDown();
    }
    bool frame() { return view_.frame(pixels_.data(), pixels_.size(), kFrame); }

    GameView view_;
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(size_t(kWidth) * kHeight * 4);
};

TEST_F(GameViewTest, PauseAndResumeFromAnotherThreadTakeEffectAtTheNextFrame) {
    engine::Director* director = engine::Director::getInstance();
    bool taken = false;
    std::thread([&] { taken = view_.pause(); }).join();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(director->isAnimating());
    ASSERT_TRUE(frame());
    EXPECT_FALSE(director->isAnimating());
    const double stoppedAt = director->getTotalTime();
    ASSERT_TRUE(frame());
    EXPECT_EQ(director->getTotalTime(), stoppedAt);  // the loop stands still while paused

    std::thread([&] { taken = view_.resume(); }).join();
    EXPECT_TRUE(taken);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_GT(director->getTotalTime(), stoppedAt);
}

// The host may be ended right after its pause, before another frame.
TEST_F(GameViewTest, PauseWritesThePreferencesBeforeTheNextFrame) {
    NativeBridge::getInstance()->SetUserDefaultInt("AdCounter", 4242);
    std::thread([&] { EXPECT_TRUE(view_.pause()); }).join();
    EXPECT_EQ(preferencesOnDisk().value("AdCounter", 0), 4242);
}

TEST_F(GameViewTest, CallsFromInsideAFrameAreRefusedAndTheGameGoesOn) {
    std::vector<bool> answers;
    engine::Director::getInstance()->postToMainThread([&] {
        answers = {view_.frame(pixels_.data(), pixels_.size(), kFrame),
                   view_.step(kFrame),
                   view_.destroy(),
                   view_.touch(GameView::Down, 1, 1),
                   view_.pause(),
                   view_.surfaceChanged(kWidth, kHeight, 2)};
    });
    ASSERT_TRUE(frame());
    EXPECT_EQ(answers, std::vector<bool>(6, false));
    EXPECT_TRUE(frame());
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(GameViewTest, ASurfaceOfANewSizeNeedsAPictureOfThatSize) {
    ASSERT_TRUE(view_.surfaceChanged(kWidth * 2, kHeight * 2, 2));
    EXPECT_FALSE(frame());
    std::vector<uint8_t> larger(pixels_.size() * 4);
    EXPECT_TRUE(view_.frame(larger.data(), larger.size(), kFrame));
    EXPECT_EQ(engine::Director::getInstance()->getView()->getFrameSize().width, kWidth * 2);
    // Every pixel written: the background is opaque.
    for (size_t i = 3; i < larger.size(); i += 4) ASSERT_EQ(larger[i], 255) << "pixel " << i / 4;
}

// The host sets the drawing threads from its own thread; they draw from the
// next frame on, and the picture is the one a single thread draws.
TEST_F(GameViewTest, DrawThreadsTakeEffectAtTheNextFrameAndDrawTheSamePicture) {
    engine::Renderer* renderer = engine::Renderer::getInstance();
    EXPECT_FALSE(view_.setDrawThreads(0));
    EXPECT_FALSE(view_.setDrawThreads(GameView::kMaxDrawThreads + 1));
    ASSERT_TRUE(view_.setDrawThreads(1));
    ASSERT_TRUE(view_.frame(pixels_.data(), pixels_.size(), 0.0f));
    ASSERT_EQ(renderer->drawThreads(), 1);
    const std::vector<uint8_t> alone = pixels_;

    bool taken = false;
    std::thread([&] { taken = view_.setDrawThreads(4); }).join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(renderer->drawThreads(), 1);  // not while a frame could be drawing
    std::fill(pixels_.begin(), pixels_.end(), 0);
    ASSERT_TRUE(view_.frame(pixels_.data(), pixels_.size(), 0.0f));  // no time passes: the same scene
    EXPECT_EQ(renderer->drawThreads(), 4);
    EXPECT_TRUE(pixels_ == alone) << "four threads drew another picture";

    GameView unborn;
    EXPECT_TRUE(unborn.setDrawThreads(3)) << "taken before the first surface, for the launch";
}

TEST_F(GameViewTest, SurfacesBeyondTheLargestPictureAreRefused) {
    EXPECT_FALSE(view_.surfaceChanged(GameView::kMaxSide + 1, kHeight, 2));
    EXPECT_FALSE(view_.surfaceChanged(kWidth, -1, 2));
    EXPECT_FALSE(view_.surfaceChanged(kWidth, kHeight, 0));
    EXPECT_EQ(view_.surfaceWidth(), kWidth);
    EXPECT_TRUE(frame());
}

// A window buffer's rows are longer than its width: the frame fills each
// row's width with the same picture as an unpadded one and leaves the
// padding alone.
TEST_F(GameViewTest, AStridedFrameIsTheSamePictureAndLeavesThePaddingAlone) {
    ASSERT_TRUE(frame());
    // Nothing moves in a frame of no time, so both draw the same scene.
    ASSERT_TRUE(view_.frame(pixels_.data(), pixels_.size(), 0));
    constexpr size_t kRow = size_t(kWidth) * 4, kStride = kRow + 28;
    constexpr uint8_t kPad = 0xA5;
    std::vector<uint8_t> strided(kStride * kHeight, kPad);
    ASSERT_TRUE(view_.frame(strided.data(), strided.size(), kStride, 0));
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* row = strided.data() + y * kStride;
        ASSERT_TRUE(std::equal(row, row + kRow, pixels_.data() + y * kRow)) << "row " << y;
        ASSERT_TRUE(std::all_of(row + kRow, row + kStride, [](uint8_t b) { return b == kPad; })) << "row " << y;
    }
    // The last row needs no padding after it; one byte less is refused.
    std::vector<uint8_t> tight(kStride * (kHeight - 1) + kRow);
    EXPECT_TRUE(view_.frame(tight.data(), tight.size(), kStride, 0));
    EXPECT_FALSE(view_.frame(tight.data(), tight.size() - 1, kStride, 0));
    // A stride shorter than a row, or not whole pixels, is refused.
    EXPECT_FALSE(view_.frame(strided.data(), strided.size(), kRow - 4, 0));
    EXPECT_FALSE(view_.frame(strided.data(), strided.size(), kRow + 2, 0));
}

// A host that floods the view between two frames: moves coalesce into the
// last one, other calls keep their order until the bound, and what is
// refused beyond it is said once.
TEST_F(GameViewTest, AFloodOfCallsIsBoundedAndMovesCoalesceToTheLast) {
    engine::Scene* scene = engine::Scene::create();
    std::vector<std::string> heard;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return heard.push_back("down"), true; };
    listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) {
        heard.push_back("move " + std::to_string(int(t->getLocationInView().x)));
    };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { heard.push_back("up"); };
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director->replaceScene(scene);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    heard.clear();

    ASSERT_TRUE(view_.touch(GameView::Down, 10, 10));
    for (int i = 1; i <= 10000; ++i) ASSERT_TRUE(view_.touch(GameView::Move, float(i % 80), 20)) << i;
    ASSERT_TRUE(view_.touch(GameView::Move, 33, 20));
    ASSERT_TRUE(view_.touch(GameView::Up, 33, 20));
    ASSERT_TRUE(view_.touch(GameView::Down, 40, 10));
    ASSERT_TRUE(view_.touch(GameView::Move, 41, 20));
    ASSERT_TRUE(view_.touch(GameView::Up, 41, 20));
    ASSERT_TRUE(frame());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "move 33", "up", "down", "move 41", "up"}));

    // The view installs the phone's services over the fixture's, log included.
    std::vector<std::string> lines;
    const int sink = engine::addLogSink([&](const char* tag, const std::string& text) {
        if (std::string(tag) == "GameView") lines.push_back(text);
    });
    size_t taken = 0;
    for (int i = 0; i < 3000; ++i) taken += view_.backKey();
    EXPECT_EQ(taken, GameView::kMostQueued);
    EXPECT_FALSE(view_.touch(GameView::Down, 1, 1));
    EXPECT_FALSE(view_.pause());
    ASSERT_TRUE(frame());
    EXPECT_EQ(lines,
              std::vector<std::string>{"2490 host calls refused since the last frame: at most 512 wait for a frame"});
    EXPECT_TRUE(view_.backKey());  // room again at once
    ASSERT_TRUE(frame());
    EXPECT_EQ(lines.size(), 1u);
    engine::removeLogSink(sink);
}

// The launch is the first frame's work, so this fixture launches nothing itself.
class GameViewLaunchTest : public CoreFixture {};

// A launch that fails says so to the app as an error and takes the phone's
// services with it: nothing the game reads reaches the app any more, and
// the next game launches as usual.
TEST_F(GameViewLaunchTest, AFailedLaunchRemovesThePhonesServices) {
    auto host = std::make_shared<RecordingHost>();
    auto adMob = std::make_shared<RecordingAdMob>();
    int effects = 0;
    std::vector<std::string> opened, logged;
    GameView view;
    ASSERT_TRUE(view.setDirectories(dir_, ""));
    ASSERT_TRUE(view.setServices([&](Services& s) {
        s.host = host;
        s.adMob = adMob;
        s.audio = std::make_unique<CountingAudio>(&effects);
        s.addresses = [&](const std::string& a) { opened.push_back(a); };
        s.log = [&](engine::LogLevel level, const char*, const std::string& text) {
            static const char* const kLevels[] = {"I ", "W ", "E "};
            logged.push_back(kLevels[int(level)] + text);
        };
        s.scenes.first = [] { return nullptr; };  // the first scene cannot be made
    }));
    ASSERT_TRUE(view.surfaceCreated(kWidth, kHeight, 2));
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    EXPECT_FALSE(view.frame(pixels.data(), pixels.size(), kFrame));

    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "E the game's launch routine failed; the view refuses everything from now on"),
              logged.end());
    const size_t linesLogged = logged.size();
    EXPECT_NE(&currentHost(), host.get());
    EXPECT_NE(&currentAdMob(), adMob.get());
    EXPECT_FALSE(currentAdMob().isAvailable(kAdMobInterstitial));
    engine::AudioEngine::playEffect("NewExtrySFX.mp3");
    EXPECT_EQ(effects, 0);
    EXPECT_FALSE(engine::openURL("https://example.com/"));
    EXPECT_TRUE(opened.empty());
    engine::warn("test", "after the failed launch");
    EXPECT_EQ(logged.size(), linesLogged);
    EXPECT_EQ(currentApplication(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);

    EXPECT_FALSE(view.frame(pixels.data(), pixels.size(), kFrame));
    EXPECT_FALSE(view.touch(GameView::Down, 1, 1));
    EXPECT_FALSE(view.destroy());

    GameView next;
    ASSERT_TRUE(next.setDirectories(dir_, ""));
    ASSERT_TRUE(next.surfaceCreated(kWidth, kHeight, 2));
    EXPECT_TRUE(next.frame(pixels.data(), pixels.size(), kFrame));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(next.destroy());
}

}  // namespace
