// The script format: what parses to which command, what is refused and
// why, and how a drag is cut into touch events.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless/Script.h"

namespace headless {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// Each line is checked by the position of its alternative in the ScriptCommand variant, so adding
// or moving an alternative anywhere but at the end shifts the numbers in this table.
TEST(ScriptFormat, EveryCommandParses) {
    struct Case {
        const char* line;
        size_t kind;  // index in ScriptCommand
    };
    // Several spellings share one kind: "began", "moved" and "ended" are all 1 and differ by
    // phase. A drag may have a single point and no "step", and a native that takes no arguments
    // accepts both a left-out and an empty "args".
    const Case cases[] = {
        {R"({"wait": 1.5})", 0},
        {R"({"began": [10, 20]})", 1},
        {R"({"moved": [10.5, 20]})", 1},
        {R"({"ended": [0, 0]})", 1},
        {R"({"tap": [320, 568]})", 2},
        {R"({"drag": [[0, 0], [100, 0]], "step": 5})", 3},
        {R"({"drag": [[0, 0]]})", 3},
        {R"({"key": "back"})", 4},
        {R"({"shot": "title_1.png"})", 5},
        {R"({"native": "bannerAdScaleGet", "args": [150]})", 6},
        {R"({"native": "fulladCloseAnroid"})", 6},
        {R"({"native": "soundOn", "args": []})", 6},
        {R"({"network": false})", 7},
        {R"({"plugin": "onAdMobDismissedFullScreen", "name": "gameover"})", 8},
        {R"({"plugin": "unityAdsDidFinish", "name": "Interstitial_Android", "state": "skipped"})", 8},
        {R"({"exit": "no"})", 9},
        {R"({"app": "background"})", 10},
        {R"({"frame": [{"began": [1, 2]}, {"moved": [3, 4]}, {"key": "back"}]})", 11},
    };
    for (const Case& c : cases) {
        auto parsed = parseScriptCommand(c.line);
        // This has to be an ASSERT, because the std::get below throws on a refused line. The
        // std::get<std::string> in the message is safe from that: gtest evaluates the streamed
        // part when the check has failed, and then the variant holds the reason.
        ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed)) << c.line << ": " << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<ScriptCommand>(parsed).index(), c.kind) << c.line;
    }
    // The index cannot tell a move from a press, so the phase and the point are checked here. 10.5
    // has an exact float value, which lets the point be compared with plain equality.
    auto touch = std::get<TouchCommand>(std::get<ScriptCommand>(parseScriptCommand(R"({"moved": [10.5, 20]})")));
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.point, Vec2(10.5f, 20));
    // With "state" left out, the event counts as "completed".
    auto plugin = std::get<PluginCommand>(std::get<ScriptCommand>(
        parseScriptCommand(R"({"plugin": "unityAdsDidFinish", "name": "Interstitial_Android"})")));
    EXPECT_EQ(plugin.state, "completed");
}

TEST(ScriptFormat, MalformedAndUnknownLinesAreRefusedWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The reasons are fragments, searched for inside the full message. Numbers too large for a
    // double, such as 1e400, get their own reason, while 1e9 is a valid number but still refused
    // as a coordinate. The tiny drag step would need 100000 / 1e-9 = 1e14 moves, far above the
    // limit of 100000. A "frame" refuses a "tap" or another "frame" inside it.
    const Case cases[] = {
        {R"({"wait": 1)", "not a JSON object"},
        {R"([1, 2])", "not a JSON object"},
        {R"("tap")", "not a JSON object"},
        {R"({})", "empty command"},
        {R"({"jump": [1, 2]})", "unknown command \"jump\""},
        {R"({"wait": -1})", "\"wait\" needs"},
        {R"({"wait": 1e400})", "the number 1e400 is out of range"},
        {R"({"tap": [-1e999, 2]})", "the number -1e999 is out of range"},
        {R"({"wait": "1"})", "\"wait\" needs"},
        {R"({"tap": [1]})", "\"tap\" needs a point"},
        {R"({"tap": [1, "2"]})", "\"tap\" needs a point"},
        {R"({"tap": [1e9, 2]})", "\"tap\" needs a point"},
        {R"({"tap": [1, 2], "extra": 1})", "unexpected key \"extra\""},
        {R"({"drag": []})", "\"drag\" needs"},
        {R"({"drag": [[0, 0], [1]]})", "\"drag\" needs"},
        {R"({"drag": [[0, 0], [1, 1]], "step": 0})", "\"step\" needs"},
        {R"({"drag": [[0, 0], [100000, 0]], "step": 1e-9})", "more than 100000 moves"},
        {R"({"key": "home"})", "\"key\" knows only"},
        {R"({"shot": "../escape"})", "\"shot\" needs a name"},
        {R"({"shot": ".hidden"})", "\"shot\" needs a name"},
        {R"({"shot": "a/b"})", "\"shot\" needs a name"},
        {R"({"native": "format_disk"})", "unknown native \"format_disk\""},
        {R"({"native": "bannerAdScaleGet"})", "takes 1 argument"},
        {R"({"native": "soundOff", "args": [1]})", "takes 0 arguments"},
        {R"({"network": 1})", "\"network\" needs true or false"},
        {R"({"plugin": "unityAdsExploded", "name": "x"})", "unknown plugin event"},
        {R"({"plugin": "unityAdsDidFinish", "name": "x", "state": "maybe"})", "\"state\" is"},
        {R"({"exit": true})", "\"exit\" is \"yes\" or \"no\""},
        {R"({"app": "asleep"})", "\"app\" is \"background\" or \"foreground\""},
        {R"({"frame": []})", "\"frame\" needs a list of 1 to 1000"},
        {R"({"frame": {"moved": [1, 2]}})", "\"frame\" needs a list"},
        {R"({"frame": [{"tap": [1, 2]}]})", "\"frame\" needs a list"},
        {R"({"frame": [{"frame": [{"moved": [1, 2]}]}]})", "\"frame\" needs a list"},
        {R"({"frame": [{"moved": [1]}]})", "in \"frame\": \"moved\" needs a point"},
        {R"({"frame": [{"moved": [1, 2]}], "step": 1})", "unexpected key \"step\""},
    };
    // Builds 1001 valid events, one more than a frame may hold, so the count is the sole ground
    // for refusal. The comma goes before every event except the first.
    std::string tooMany = R"({"frame": [)";
    for (int i = 0; i < 1001; ++i) tooMany += std::string(i ? "," : "") + R"({"moved": [1, 2]})";
    tooMany += "]}";
    auto refused = parseScriptCommand(tooMany);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << "1001 events in one frame were accepted";
    // The JSON reader would stop at the NUL and take the line as a wait.
    const std::string withNul("{\"wait\": 1}\0{\"tap\": [1, 2]}", 27);
    // The length 27 passed above is 11 bytes of "wait", the NUL and 15 bytes of "tap". Without it
    // the string would end at the NUL and this would test an ordinary wait.
    auto nul = parseScriptCommand(withNul);
    ASSERT_TRUE(std::holds_alternative<std::string>(nul)) << "a line with a NUL byte was accepted";
    EXPECT_EQ(std::get<std::string>(nul), "a NUL byte in the line");
    for (const Case& c : cases) {
        auto parsed = parseScriptCommand(c.line);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.line << " was accepted";
        EXPECT_NE(std::get<std::string>(parsed).find(c.reason), std::string::npos)
            << c.line << " -> " << std::get<std::string>(parsed);
    }
}

TEST(ScriptFormat, AScriptStopsAtItsFirstBadLineAndNamesIt) {
    // Of the four lines, the empty one and the one with just spaces yield no command, and the "\r"
    // of a Windows line ending does not spoil the tap.
    std::istringstream good("{\"wait\": 1}\n\n   \n{\"tap\": [1, 2]}\r\n");
    auto script = parseScript(good);
    ASSERT_TRUE(std::holds_alternative<Script>(script));
    const auto& lines = std::get<Script>(script).lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].number, 4);  // blank lines still count

    std::istringstream bad("{\"wait\": 1}\n{\"tap\": [1, 2]}\n{\"tapp\": [1, 2]}\n{\"wait\": oops}\n");
    auto refused = parseScript(bad);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(refused));
    const ScriptError& e = std::get<ScriptError>(refused);
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.describe(), "script line 3: unknown command \"tapp\": {\"tapp\": [1, 2]}");
}

// A junk line was echoed raw, so its control bytes reached the terminal.
TEST(ScriptFormat, ABadLineIsQuotedWithItsControlBytesEscaped) {
    using namespace std::string_literals;
    const struct {
        std::string line;
        std::string described;
    } cases[] = {
        {"\x1b[2Jjunk\a", "script line 1: not a JSON object: \\x1B[2Jjunk\\x07"},
        {"{\"\\u001b[31m\": 1}", "script line 1: unknown command \"\\x1B[31m\": {\"\\u001b[31m\": 1}"},
        {"{\"wait\": 1}\0\x7f"s, "script line 1: a NUL byte in the line: {\"wait\": 1}\\x00\\x7F"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.line + "\n");
        auto parsed = parseScript(in);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.line;
        EXPECT_EQ(std::get<ScriptError>(parsed).describe(), c.described);
    }
    // A long line is cut at 120 bytes, but not inside a character: after a
    // quote, the 60th "é" takes bytes 119 and 120.
    std::string e59;
    for (int i = 0; i < 59; ++i) e59 += "\xc3\xa9";
    // The input has 1 + 60 * 2 = 121 bytes. Cutting at 120 would keep half of the last character,
    // so the cut moves back to 1 + 59 * 2 = 119 bytes before the dots are added.
    EXPECT_EQ(quoteScriptLine("\"" + e59 + "\xc3\xa9"), "\"" + e59 + "...");
}

TEST(ScriptFormat, ADragSendsAMovedEventPerStepEndingOnTheLastPoint) {
    struct Case {
        std::vector<Vec2> path;
        float step;
        // Counts the Moved events alone, without the press and the release.
        size_t moved;
    };
    // The count is the length of the whole path divided by the step, rounded up: 105 / 10 gives
    // 11, and the corner path gives (30 + 40) / 10 = 7.
    const Case cases[] = {
        {{{0, 0}, {100, 0}}, 10, 10},          // exact multiple: the 10th lands on the end
        {{{0, 0}, {105, 0}}, 10, 11},          // 10, 20, ..., 100, then the end point
        {{{0, 0}, {5, 0}}, 10, 1},             // shorter than a step: just the end point
        {{{0, 0}, {30, 0}, {30, 40}}, 10, 7},  // 70 units over a corner
        {{{50, 50}}, 10, 0},                   // one point: press and release
        {{{50, 50}, {50, 50}}, 10, 0},         // no length at all
    };
    for (const Case& c : cases) {
        auto steps = expandDrag(c.path, c.step);
        // The 2 extra events are Began and Ended. A wrong size ends the test here, before the
        // indexing below relies on it.
        ASSERT_EQ(steps.size(), c.moved + 2);
        EXPECT_EQ(steps.front().phase, TouchPhase::Began);
        EXPECT_EQ(steps.front().point, c.path.front());
        EXPECT_EQ(steps.back().phase, TouchPhase::Ended);
        EXPECT_EQ(steps.back().point, c.path.back());
        for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i].phase, TouchPhase::Moved);
        // Without moves the last but one event is the press itself, so there is no final Moved to
        // compare.
        if (c.moved > 0) {
            EXPECT_EQ(steps[steps.size() - 2].point, c.path.back());
        }
    }
    // Over the corner the events follow the path, 10 units apart.
    auto corner = expandDrag({{0, 0}, {30, 0}, {30, 40}}, 10);
    // Index 0 is the press at (0, 0), and 1 to 3 are the moves to x = 10, 20 and 30. The third
    // lands on the corner, and the fourth is 10 units up the second leg.
    EXPECT_FLOAT_EQ(corner[3].point.x, 30);
    EXPECT_FLOAT_EQ(corner[3].point.y, 0);
    EXPECT_FLOAT_EQ(corner[4].point.x, 30);
    EXPECT_FLOAT_EQ(corner[4].point.y, 10);
}

}  // namespace
}  // namespace headless
