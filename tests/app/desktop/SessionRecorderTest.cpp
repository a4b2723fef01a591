// A desktop recording is a script the headless runner plays, and each
// event, replayed on the runner's fixed 1/60 s clock, reaches the game in
// the frame nearest to the time it was recorded at.
#include "app/desktop/SessionRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <variant>

#include "app/headless/HeadlessSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptPlayer.h"
#include "engine/base/Log.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A full disk once lost the recording without a word.
TEST(SessionRecorderTest, AWriteThatFailsIsReportedOnce) {
    desktop::SessionRecorder rec("/dev/full");
    ASSERT_TRUE(rec.ok());
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) rec.touch(1.0 + i, engine::TouchPhase::Began, {10, 10});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(rec.writeFailed());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("/dev/full"), std::string::npos) << said;
}

TEST(SessionRecorderTest, EveryEventReplaysInTheFrameItWasRecordedIn) {
    const auto dir = std::filesystem::temp_directory_path() / ("pm-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "session.jsonl").string();
    // Desktop frames are uneven: the times carry a few milliseconds of jitter.
    const std::vector<double> times = {2.503, 2.503 + kFrame, 3.0, 3.2, 3.2, 4.004, 4.1, 5.0, 5.497, 6.0, 6.0};
    {
        desktop::SessionRecorder rec(path);
        ASSERT_TRUE(rec.ok());
        rec.touch(times[0], engine::TouchPhase::Began, {100.04f, 200.0f});
        rec.touch(times[1], engine::TouchPhase::Moved, {110, 200});  // the next frame: no wait between
        rec.touch(times[2], engine::TouchPhase::Cancelled, {120, 201});
        rec.native(times[3], "bannerAdScaleGet", {234});
        rec.plugin(times[4], "unityAdsDidFinish", "video", "skipped");
        rec.network(times[5], false);
        rec.exitAnswer(times[6], false);
        rec.appVisibility(times[7], true);
        rec.backKey(times[8]);
        rec.native(times[9], "fulladCloseAnroid");
        rec.exitAnswer(times[10], true);
    }
    std::ifstream in(path);
    auto parsed = headless::parseScript(in);
    ASSERT_TRUE(std::holds_alternative<headless::Script>(parsed)) << std::get<headless::ScriptError>(parsed).describe();
    std::vector<headless::ScriptCommand> events;
    for (const auto& line : std::get<headless::Script>(parsed).lines)
        if (!std::holds_alternative<headless::WaitCommand>(line.command)) events.push_back(line.command);
    ASSERT_EQ(events.size(), times.size());

    const auto& began = std::get<headless::TouchCommand>(events[0]);
    EXPECT_EQ(began.phase, engine::TouchPhase::Began);
    EXPECT_NEAR(began.point.x, 100.0, 1e-4);  // tenths of a unit
    EXPECT_EQ(std::get<headless::TouchCommand>(events[2]).phase, engine::TouchPhase::Ended);
    const auto& banner = std::get<headless::NativeCommand>(events[3]);
    EXPECT_EQ(banner.name, "bannerAdScaleGet");
    EXPECT_EQ(banner.args, std::vector<double>{234});
    const auto& finish = std::get<headless::PluginCommand>(events[4]);
    EXPECT_EQ(finish.event, "unityAdsDidFinish");
    EXPECT_EQ(finish.name, "video");
    EXPECT_EQ(finish.state, "skipped");
    EXPECT_FALSE(std::get<headless::NetworkCommand>(events[5]).connected);
    EXPECT_FALSE(std::get<headless::ExitAnswerCommand>(events[6]).quit);
    EXPECT_TRUE(std::get<headless::AppCommand>(events[7]).background);
    EXPECT_EQ(std::get<headless::KeyCommand>(events[8]).key, "back");
    EXPECT_TRUE(std::get<headless::ExitAnswerCommand>(events[10]).quit);

    // Played by a headless session (no game launched): the game time at
    // which each event is issued is its recorded time, to the frame.
    engine::setLogToStderr(false);
    {
        headless::SessionConfig config;
        config.writableDir = (dir / "data").string();
        headless::HeadlessSession session(config);
        session.frame();  // as the runner does before the script
        size_t next = 0;
        for (const auto& line : std::get<headless::Script>(parsed).lines) {
            if (!std::holds_alternative<headless::WaitCommand>(line.command)) {
                EXPECT_NEAR(session.gameTime(), times[next], kFrame / 2 + 1e-6) << "event " << next;
                ++next;
            }
            std::string error;
            bool refused = false;
            // No game runs here, so no exit dialog is open for the recorded yes.
            ASSERT_TRUE(headless::runCommand(line.command, session, nullptr, error, &refused) || refused) << error;
        }
    }
    engine::setLogToStderr(true);
    std::filesystem::remove_all(dir);
}

// A quick hand moves the mouse several times in one frame: those events
// are one frame line, replayed in one frame, so that nothing after them
// drifts. The network switch of that frame takes effect at once and is
// written first; the game sees the touches only when the frame runs.
TEST(SessionRecorderTest, TheEventsOfOneFrameAreOneFrameLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("pm-record-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "session.jsonl").string();
    {
        desktop::SessionRecorder rec(path);
        rec.touch(2.5, engine::TouchPhase::Began, {10, 10});
        rec.touch(2.5, engine::TouchPhase::Moved, {20, 10});
        rec.network(2.5, false);
        rec.touch(2.501, engine::TouchPhase::Moved, {30, 10});  // jitter: the same frame
        rec.touch(2.5 + kFrame, engine::TouchPhase::Ended, {40, 10});
        rec.backKey(3.0);
        rec.finish(3.5);
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::vector<std::string> expected = {
        R"({"wait":2.483})",
        R"({"network":false})",
        R"({"frame":[{"began":[10.0,10.0]},{"moved":[20.0,10.0]},{"moved":[30.0,10.0]}]})",
        R"({"ended":[40.0,10.0]})",
        R"({"wait":0.466})",
        R"({"key":"back"})",
        R"({"wait":0.483})",
    };
    EXPECT_EQ(lines, expected);

    std::ifstream again(path);
    auto parsed = headless::parseScript(again);
    ASSERT_TRUE(std::holds_alternative<headless::Script>(parsed));
    engine::setLogToStderr(false);
    {
        headless::SessionConfig config;
        config.writableDir = (dir / "data").string();
        headless::HeadlessSession session(config);
        session.frame();
        for (const auto& line : std::get<headless::Script>(parsed).lines) {
            std::string error;
            ASSERT_TRUE(headless::runCommand(line.command, session, nullptr, error)) << error;
        }
        EXPECT_EQ(session.touchesSent(), 4u);
        EXPECT_NEAR(session.gameTime(), 3.5, 1e-6);
    }
    engine::setLogToStderr(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
