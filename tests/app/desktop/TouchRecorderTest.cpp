/*
 * Records touches and a back key with explicit times, then parses the file as a headless script
 * and checks its commands in order. The times become waits between events, so both the order and
 * the gaps matter. A second recorder writes to a device that is always full, to check how failures
 * are reported.
 */
#include "app/desktop/TouchRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <variant>

#include "app/headless/Script.h"

namespace {

// A full disk once lost the recording without a word.
TEST(TouchRecorderTest, AWriteThatFailsIsReportedOnce) {
    // This device opens normally but fails on writing for lack of space, so ok() holds at first
    // and writeFailed() is true later.
    desktop::TouchRecorder rec("/dev/full");
    ASSERT_TRUE(rec.ok());
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) rec.touch(1.0 + i, engine::TouchPhase::Began, {10, 10});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(rec.writeFailed());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("/dev/full"), std::string::npos) << said;
}

TEST(TouchRecorderTest, ARecordingIsAScriptTheHeadlessRunnerPlays) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pm-record-" + std::to_string(::getpid()) + ".jsonl")).string();
    {
        // The inner scope destroys the recorder before the file is read back.
        desktop::TouchRecorder rec(path);
        ASSERT_TRUE(rec.ok());
        rec.touch(2.5, engine::TouchPhase::Began, {100.04f, 200.0f});
        rec.touch(2.5 + 1.0 / 60, engine::TouchPhase::Moved, {110, 200});  // the next frame: no wait
        rec.touch(3.0, engine::TouchPhase::Cancelled, {120, 201});
        rec.backKey(4.0);
    }
    std::ifstream in(path);
    auto parsed = headless::parseScript(in);
    ASSERT_TRUE(std::holds_alternative<headless::Script>(parsed)) << std::get<headless::ScriptError>(parsed).describe();
    const auto& lines = std::get<headless::Script>(parsed).lines;
    // Four events and three waits: the move comes one frame after the press, so no wait stands
    // between them.
    ASSERT_EQ(lines.size(), 7u);
    // Nothing precedes the first event, so its wait is the full 2.5 seconds.
    EXPECT_NEAR(std::get<headless::WaitCommand>(lines[0].command).seconds, 2.5, 1e-9);
    const auto& began = std::get<headless::TouchCommand>(lines[1].command);
    EXPECT_EQ(began.phase, engine::TouchPhase::Began);
    EXPECT_NEAR(began.point.x, 100.0, 1e-4);
    EXPECT_EQ(std::get<headless::TouchCommand>(lines[2].command).phase, engine::TouchPhase::Moved);
    // Replayed, each event runs a frame, so the wait leaves that frame out.
    EXPECT_NEAR(std::get<headless::WaitCommand>(lines[3].command).seconds, 0.5 - 2.0 / 60, 1e-3);
    // The script has no separate cancel here: a cancelled touch reads back as ended.
    EXPECT_EQ(std::get<headless::TouchCommand>(lines[4].command).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(std::get<headless::KeyCommand>(lines[6].command).key, "back");
    std::filesystem::remove(path);
}

}  // namespace
