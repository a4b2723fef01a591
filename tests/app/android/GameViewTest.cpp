// The host's view of the game, below JNI: calls from the host's other
// threads wait for the next frame, calls from inside a frame (a host method
// calling back) are refused instead of deadlocking, and a surface of a new
// size needs a picture of that size. The Java host test plays the rest.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/android/GameView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/core/NativeBridge.h"
#include "tests/support/PreferencesOnDisk.h"
#include "tests/game/core/CoreFixture.h"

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
        answers = {view_.frame(pixels_.data(), pixels_.size(), kFrame), view_.step(kFrame), view_.destroy(),
                   view_.touch(GameView::Down, 1, 1), view_.pause(), view_.surfaceChanged(kWidth, kHeight, 2)};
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

}  // namespace
