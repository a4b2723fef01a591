/*
 * Checks which application object receives the platform calls. Each ProbeApp appends a word per
 * callback to a vector the test owns, so the exact order of calls can be compared for each
 * instance. The test goes from no instance, to two alive at once, to none again when the block
 * ends.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

// Keeps a reference, so the vector must outlive the probe; the test declares both vectors outside
// the block that owns the probes.
class ProbeApp : public engine::Application {
public:
    explicit ProbeApp(std::vector<std::string>& calls) : calls_(calls) {}
    bool applicationDidFinishLaunching() override {
        calls_.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls_.push_back("background"); }
    void applicationWillEnterForeground() override { calls_.push_back("foreground"); }

private:
    std::vector<std::string>& calls_;
};

TEST(ApplicationTest, TheLatestInstanceIsCurrentAndReceivesTheRoutines) {
    std::vector<std::string> first, second;
    engine::setLogToStderr(false);
    EXPECT_FALSE(engine::launchApplication());  // nothing installed: refused, no crash
    engine::sendApplicationToBackground();
    {
        auto a = std::make_unique<ProbeApp>(first);
        auto b = std::make_unique<ProbeApp>(second);
        EXPECT_EQ(engine::Application::getInstance(), b.get());
        EXPECT_TRUE(engine::launchApplication());
        engine::sendApplicationToBackground();
        engine::bringApplicationToForeground();
        a.reset();  // destroying an earlier one leaves the current alone
        EXPECT_EQ(engine::Application::getInstance(), b.get());

        engine::Director::getInstance()->getView()->setFrameSize(1080, 2340);
        EXPECT_EQ(b->getWindowSize().width, 1080);
        EXPECT_EQ(b->getWindowSize().height, 2340);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    engine::setLogToStderr(true);
    EXPECT_TRUE(first.empty());
    // Only one "background" is expected, because the call sent before the block had no instance to
    // reach.
    EXPECT_EQ(second, (std::vector<std::string>{"launch", "background", "foreground"}));
}

}  // namespace
