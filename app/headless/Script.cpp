/*
 * Turns lines of JSON into typed script commands, checking their form and ranges before any of
 * them runs. parseScript reads the stream and hands each non-blank line to parseScriptCommand,
 * which parses the JSON and passes the object to parseObject; a frame goes on to parseFrame, which
 * calls parseObject again for its items. Each step returns either a value or an error text, and
 * parseScript joins the first error to its line number and quoted line and stops there. expandDrag
 * stands apart from parsing: it turns a drag path into the single touch events to send.
 */
#include "app/headless/Script.h"

#include "game/core/AdPlugins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace headless {
namespace {

using nlohmann::json;

constexpr size_t kQuotedLineLength = 120;  // characters of a bad line shown in its error
constexpr float kMaxCoordinate = 100000;   // design units; far beyond any screen
// One drag's moved events, one frame each: about half an hour of game time.
// More is a mistake in the script, and would hold the whole expanded path.
constexpr int kMaxDragMoves = 100000;
// Touch events and back keys in one frame: far more than a mouse moves in
// 1/60 s, few enough that a mistaken script cannot hold a huge list.
constexpr size_t kMaxFrameEvents = 1000;

// The type test must come first: get<double>() throws on a value that is not a number.
bool isFinite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// [X, Y] with finite numbers in a sane range.
std::optional<engine::Vec2> readPoint(const json& v) {
    // The size is tested before v[0] and v[1] are read, because indexing a const array past its
    // end is undefined.
    if (!v.is_array() || v.size() != 2 || !isFinite(v[0]) || !isFinite(v[1])) return std::nullopt;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // The limit is applied to the doubles, before they are narrowed to float. Exactly 100000 or
    // -100000 still passes.
    if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) return std::nullopt;
    return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The keys a command may carry besides its own name.
bool onlyKeys(const json& obj, std::initializer_list<const char*> allowed, std::string& error) {
    // A stray key is an error rather than ignored, so a misspelt "stpe" beside "drag" is reported
    // instead of quietly leaving the default step in force.
    for (const auto& [key, value] : obj.items()) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) {
            error = "unexpected key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

// Declared ahead because parseObject and parseFrame call each other.
std::variant<ScriptCommand, std::string> parseObject(const json& obj);

// Reads each item as if it were a line of its own, then keeps it only if it turned out to be a
// touch event or a key. The caller has already found "frame" in obj, which the const lookup below
// relies on, since it cannot add a missing key.
std::variant<ScriptCommand, std::string> parseFrame(const json& obj) {
    std::string err;
    if (!onlyKeys(obj, {"frame"}, err)) return err;
    const json& list = obj["frame"];
    const std::string wanted =
        "\"frame\" needs a list of 1 to " + std::to_string(kMaxFrameEvents) + " touch events and back keys";
    if (!list.is_array() || list.empty() || list.size() > kMaxFrameEvents) return wanted;
    FrameCommand frame;
    for (const json& item : list) {
        // A frame inside a frame is refused before parseObject sees it, so the recursion never
        // goes deeper than one level.
        if (!item.is_object() || item.contains("frame")) return wanted;
        auto parsed = parseObject(item);
        if (auto* message = std::get_if<std::string>(&parsed)) return "in \"frame\": " + *message;
        const ScriptCommand& command = std::get<ScriptCommand>(parsed);
        if (const auto* touch = std::get_if<TouchCommand>(&command)) {
            frame.events.emplace_back(*touch);
        } else if (const auto* key = std::get_if<KeyCommand>(&command)) {
            frame.events.emplace_back(*key);
        } else {
            // Valid commands such as a wait, tap or drag end here: they parse, but a FrameEvent
            // can hold only a touch event or a key.
            return wanted;
        }
    }
    return frame;
}

// The command is chosen by the fixed order of the tests below, not by the order of keys in the
// line. onlyKeys then rejects a second command: {"tap": [1, 2], "wait": 1} is taken as a wait and
// fails with unexpected key "tap". A new command needs its own branch here, ahead of the empty and
// unknown cases at the end.
std::variant<ScriptCommand, std::string> parseObject(const json& obj) {
    std::string err;
    if (obj.contains("frame")) return parseFrame(obj);
    if (obj.contains("wait")) {
        if (!onlyKeys(obj, {"wait"}, err)) return err;
        const json& v = obj["wait"];
        if (!isFinite(v) || v.get<double>() < 0 || v.get<double>() > 24 * 3600)
            return std::string("\"wait\" needs a number of seconds from 0 to 86400");
        return WaitCommand{v.get<double>()};
    }
    // The three touch commands differ only in their phase, so one loop serves them: {"moved": [10,
    // 20]} skips "began" and returns a TouchCommand with phase Moved at (10, 20).
    for (auto [key, phase] :
         {std::pair{"began", engine::TouchPhase::Began}, std::pair{"moved", engine::TouchPhase::Moved},
          std::pair{"ended", engine::TouchPhase::Ended}}) {
        if (!obj.contains(key)) continue;
        if (!onlyKeys(obj, {key}, err)) return err;
        auto p = readPoint(obj[key]);
        if (!p) return std::string("\"") + key + "\" needs a point [X, Y]";
        return TouchCommand{phase, *p};
    }
    if (obj.contains("tap")) {
        if (!onlyKeys(obj, {"tap"}, err)) return err;
        auto p = readPoint(obj["tap"]);
        if (!p) return std::string("\"tap\" needs a point [X, Y]");
        return TapCommand{*p};
    }
    if (obj.contains("drag")) {
        if (!onlyKeys(obj, {"drag", "step"}, err)) return err;
        const json& path = obj["drag"];
        // One point is enough; expandDrag makes a press and release of it.
        if (!path.is_array() || path.empty()) return std::string("\"drag\" needs a list of points [[X, Y], ...]");
        DragCommand drag;
        for (const json& pt : path) {
            auto p = readPoint(pt);
            if (!p) return std::string("\"drag\" needs a list of points [[X, Y], ...]");
            drag.points.push_back(*p);
        }
        if (obj.contains("step")) {
            const json& s = obj["step"];
            // Zero has to be refused here because the step is a divisor in the move count below.
            if (!isFinite(s) || s.get<double>() <= 0 || s.get<double>() > kMaxCoordinate)
                return std::string("\"step\" needs a positive number of design units");
            drag.step = s.get<float>();
        }
        // The number of moves is estimated from the path length before anything is expanded. A
        // path of 1000 units gives 100 moves at step 10 and passes; at step 0.001 it gives about
        // 1000000 and is refused.
        double length = 0;
        for (size_t i = 1; i < drag.points.size(); ++i) length += drag.points[i - 1].distance(drag.points[i]);
        if (length / drag.step > kMaxDragMoves)
            return "\"drag\" would send more than " + std::to_string(kMaxDragMoves) +
                   " moves; give it a longer \"step\"";
        return drag;
    }
    if (obj.contains("key")) {
        if (!onlyKeys(obj, {"key"}, err)) return err;
        if (!obj["key"].is_string() || obj["key"].get<std::string>() != "back")
            return std::string("\"key\" knows only \"back\"");
        return KeyCommand{"back"};
    }
    if (obj.contains("shot")) {
        if (!onlyKeys(obj, {"shot"}, err)) return err;
        if (!obj["shot"].is_string() || !isSafeShotName(obj["shot"].get<std::string>()))
            return std::string("\"shot\" needs a name of letters, digits, '-', '_' and '.'");
        return ShotCommand{obj["shot"].get<std::string>()};
    }
    if (obj.contains("native")) {
        if (!onlyKeys(obj, {"native", "args"}, err)) return err;
        if (!obj["native"].is_string()) return std::string("\"native\" needs a name");
        NativeCommand cmd{obj["native"].get<std::string>(), {}};
        // Checked before the arguments, so an unknown name is reported as such and not as a wrong
        // argument count.
        if (!contains(knownNatives(), cmd.name)) return "unknown native \"" + cmd.name + "\"";
        if (obj.contains("args")) {
            if (!obj["args"].is_array()) return std::string("\"args\" needs a list of numbers");
            for (const json& a : obj["args"]) {
                if (!isFinite(a)) return std::string("\"args\" needs a list of numbers");
                cmd.args.push_back(a.get<double>());
            }
        }
        // bannerAdScaleGet takes one number and the other natives none. Leaving out "args" counts
        // as zero arguments, so "soundOn" passes without it or with an empty list, while
        // "bannerAdScaleGet" without it is an error.
        const size_t wanted = cmd.name == "bannerAdScaleGet" ? 1 : 0;
        if (cmd.args.size() != wanted)
            return "native \"" + cmd.name + "\" takes " + std::to_string(wanted) + " argument" +
                   (wanted == 1 ? "" : "s");
        return cmd;
    }
    if (obj.contains("network")) {
        if (!onlyKeys(obj, {"network"}, err)) return err;
        if (!obj["network"].is_boolean()) return std::string("\"network\" needs true or false");
        return NetworkCommand{obj["network"].get<bool>()};
    }
    if (obj.contains("plugin")) {
        if (!onlyKeys(obj, {"plugin", "name", "state"}, err)) return err;
        if (!obj["plugin"].is_string()) return std::string("\"plugin\" needs an event name");
        PluginCommand cmd{obj["plugin"].get<std::string>(), "", "completed"};
        if (!contains(knownPluginEvents(), cmd.event)) return "unknown plugin event \"" + cmd.event + "\"";
        // Only the type of the advert name is checked; unlike the event, it is not compared with a
        // list, and it stays empty when left out.
        if (obj.contains("name")) {
            if (!obj["name"].is_string()) return std::string("\"name\" needs an advert name");
            cmd.name = obj["name"].get<std::string>();
        }
        if (obj.contains("state")) {
            const json& s = obj["state"];
            if (!s.is_string() || (s != "completed" && s != "skipped" && s != "error"))
                return std::string("\"state\" is \"completed\", \"skipped\" or \"error\"");
            cmd.state = s.get<std::string>();
        }
        return cmd;
    }
    if (obj.contains("exit")) {
        if (!onlyKeys(obj, {"exit"}, err)) return err;
        const json& v = obj["exit"];
        if (!v.is_string() || (v != "yes" && v != "no")) return std::string("\"exit\" is \"yes\" or \"no\"");
        return ExitAnswerCommand{v == "yes"};
    }
    if (obj.contains("app")) {
        if (!onlyKeys(obj, {"app"}, err)) return err;
        const json& v = obj["app"];
        if (!v.is_string() || (v != "background" && v != "foreground"))
            return std::string("\"app\" is \"background\" or \"foreground\"");
        return AppCommand{v == "background"};
    }
    // Must precede the next line, which reads the first key and has none to read in an empty
    // object.
    if (obj.empty()) return std::string("empty command");
    return "unknown command \"" + obj.begin().key() + "\"";
}

// True for an empty line as well. The unsigned char parameter matters: std::isspace is undefined
// for the negative values that bytes above 0x7F can have as plain char.
bool isBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string ScriptError::describe() const {
    return "script line " + std::to_string(line) + ": " + message + ": " + text;
}

std::variant<ScriptCommand, std::string> parseScriptCommand(const std::string& line) {
    // The JSON reader stops at a NUL as at the end of the text, so whatever
    // follows one would be dropped without a word.
    if (line.find('\0') != std::string::npos) return std::string("a NUL byte in the line");
    // Declared outside the try block because it is used after it. The out_of_range handler has to
    // stand before the general one, which is its base class and would otherwise catch it first.
    json obj;
    try {
        obj = json::parse(line);
    } catch (const json::out_of_range& e) {
        // "number overflow parsing '1e400'": JSON itself, only too large.
        const std::string what = e.what();
        // Takes the text between the first and last apostrophe, here 1e400. If the message has no
        // pair of them, open is not less than close, number stays empty and the error reads "the
        // number is out of range".
        const size_t open = what.find('\''), close = what.rfind('\'');
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : "";
        return "the number " + (number.empty() ? std::string() : number + " ") + "is out of range";
    } catch (const json::exception&) {
        return std::string("not a JSON object");
    }
    // Arrays, strings and bare numbers are valid JSON too, so parsing alone does not prove that
    // the line is an object.
    if (!obj.is_object()) return std::string("not a JSON object");
    return parseObject(obj);
}

// Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable. A bell byte, 7, becomes the
// four characters \x07.
std::string escapeControlBytes(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string quoteScriptLine(const std::string& line) {
    if (line.size() <= kQuotedLineLength) return escapeControlBytes(line);
    // line[at] is the first byte left out. If a two-byte character fills bytes 119 and 120,
    // line[120] is a continuation byte, so at drops to 119 and the whole character is left out.
    // The cut is made before escaping, so the result can be longer than 120 characters.
    size_t at = kQuotedLineLength;
    // Not inside a UTF-8 character: back up to the start of one.
    while (at > 0 && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
    return escapeControlBytes(line.substr(0, at)) + "...";
}

std::variant<Script, ScriptError> parseScript(std::istream& in) {
    Script script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number matches what an editor shows.
        ++number;
        // std::getline removes only the line feed; this drops the carriage return left by CRLF
        // line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isBlank(line)) continue;
        auto parsed = parseScriptCommand(line);
        // The message may quote a key of the line: escaped as the line is.
        if (auto* message = std::get_if<std::string>(&parsed))
            return ScriptError{number, quoteScriptLine(line), escapeControlBytes(*message)};
        script.lines.push_back({number, std::get<ScriptCommand>(parsed)});
    }
    return script;
}

std::vector<TouchStep> expandDrag(const std::vector<engine::Vec2>& points, float step) {
    std::vector<TouchStep> out;
    if (points.empty()) return out;
    // Written as a negation so that NaN is caught too. A step of zero would keep the loop below
    // from ever advancing.
    if (!(step > 0)) step = 10;
    out.push_back({engine::TouchPhase::Began, points.front()});
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += points[i - 1].distance(points[i]);
    if (total > 0) {
        // Moved events at step, 2 x step, ... of path length, then one on the
        // end point: ceil(length / step) events in all.
        constexpr double kSlack = 1e-4;  // design units; keeps an exact multiple from doubling the last event
        // segment is the index of the current piece's end point, and segmentStart the path length
        // before that piece. For (0,0), (10,0), (10,10) with step 4 the loop stops at 4, 8, 12 and
        // 16. At 12 it moves on to the second piece with segmentStart 10, so f is 0.2 and the
        // point is (10,2). The end point then makes the fifth move, ceil(20 / 4).
        size_t segment = 1;
        double segmentStart = 0;
        for (double at = step; at < total - kSlack; at += step) {
            // A loop, not a single test, because one step may pass several short pieces. The bound
            // on segment keeps the last piece current, so points[segment] stays in range.
            while (segment < points.size() - 1 && segmentStart + points[segment - 1].distance(points[segment]) < at) {
                segmentStart += points[segment - 1].distance(points[segment]);
                ++segment;
            }
            const engine::Vec2 a = points[segment - 1], b = points[segment];
            const double length = a.distance(b);
            // Repeated points make a piece of length 0, which must not be divided by. The clamp
            // below keeps rounding from placing a point beyond the piece.
            const float f = length > 0 ? static_cast<float>((at - segmentStart) / length) : 0.f;
            out.push_back({engine::TouchPhase::Moved, a + (b - a) * std::clamp(f, 0.f, 1.f)});
        }
        out.push_back({engine::TouchPhase::Moved, points.back()});
    }
    out.push_back({engine::TouchPhase::Ended, points.back()});
    return out;
}

// Script names are compared with these exactly, so the spellings are part of the script format.
// The list is built on the first call and lives until the program ends, which makes the returned
// reference lasting.
const std::vector<std::string>& knownNatives() {
    static const std::vector<std::string> names{"soundOn",          "soundOff",           "fulladCloseAnroid",
                                                "bannerAdScaleGet", "bannerAdScaleFaild", "bannerAdNotShow",
                                                "applovinIdSet"};
    return names;
}

const std::vector<std::string>& knownPluginEvents() { return pluginEventNames(); }

// With no slash allowed and no leading dot, a name can be neither a path nor "..". "level1.a"
// passes; ".a" and "a/b" do not.
bool isSafeShotName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

}  // namespace headless
