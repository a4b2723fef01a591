// A script's commands reach the game as a player's would: one touch event
// per frame, drags cut into steps, host natives and plugin reports to the
// game's own handlers; and the trace records what can be observed.
#include <sstream>

#include "app/headless/ScriptPlayer.h"
#include "app/headless/Trace.h"
#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Url.h"
#include "engine/render/PictureSaver.h"
#include "game/core/AdPlugins.h"
#include "game/core/Analytics.h"
#include "game/core/GameAudio.h"
#include "game/core/HostActivity.h"
#include "tests/app/headless/SessionFixture.h"

namespace headless {
namespace {

using engine::TouchPhase;

// One touch as the scene received it. The frame is the session's count at that moment, which lets
// a test check the spacing of events as well as their order.
struct SeenTouch {
    TouchPhase phase;
    engine::Vec2 point;
    uint64_t frame;
};

// Runs a scene whose only listener writes down every touch with its frame.
std::vector<SeenTouch>* runRecordingScene(HeadlessSession& session, std::vector<SeenTouch>& seen) {
    // The bare scene takes the place of the game's own, so no button of the game can react to the
    // touches. The listener keeps references to seen and session, so both must outlive the scene's
    // use of it.
    engine::Scene* scene = engine::Scene::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Builds the handler for one phase. The phase is captured by value because the parameter is
    // gone by the time a touch arrives.
    auto note = [&seen, &session](TouchPhase phase) {
        return [&seen, &session, phase](engine::Touch* t, engine::Event*) {
            seen.push_back({phase, t->getLocation(), session.framesRun()});
        };
    };
    // Written out instead of made by note(), because this handler has to return a value: true
    // claims the touch, so that its later events come to this listener too.
    listener->onTouchBegan = [&seen, &session](engine::Touch* t, engine::Event*) {
        seen.push_back({TouchPhase::Began, t->getLocation(), session.framesRun()});
        return true;
    };
    listener->onTouchMoved = note(TouchPhase::Moved);
    listener->onTouchEnded = note(TouchPhase::Ended);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    engine::Director::getInstance()->replaceScene(scene);
    // One frame lets the scene switch take place before the caller sends its first touch.
    session.frame();
    return &seen;
}

// For scripts that are expected to be valid. On a bad line the reason is recorded first; std::get
// then throws, which ends the test with that reason in its output.
Script parse(const std::string& text) {
    std::istringstream in(text);
    auto parsed = parseScript(in);
    if (auto* e = std::get_if<ScriptError>(&parsed)) ADD_FAILURE() << e->describe();
    return std::get<Script>(parsed);
}

TEST_F(SessionTest, TouchesArriveOneEventPerFrameAndADragInSteps) {
    HeadlessSession& s = start();
    ASSERT_TRUE(s.launch());
    std::vector<SeenTouch> seen;
    runRecordingScene(s, seen);
    // Taken after the launch and the scene switch, so that the difference below counts the
    // script's frames only.
    const uint64_t before = s.framesRun();

    Script script = parse(R"({"tap": [100, 200]}
{"drag": [[100, 100], [200, 100]], "step": 10}
{"began": [5, 5]}
{"moved": [6, 6]}
{"ended": [7, 7]}
{"wait": 0.5}
)");
    // The last argument is the place for screenshots. This script takes none, so null will do.
    PlayResult played = playScript(script, s, nullptr);
    ASSERT_TRUE(played.ok) << played.error;

    // tap 2 + drag (began, 10 moved, ended) 12 + 3 single events.
    ASSERT_EQ(seen.size(), 17u);
    // Events 0 and 1 are the tap, 2 is the drag's press, 3 to 12 its moves, 13 its release, and 14
    // to 16 the three single commands.
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
    size_t moved = 0;
    for (size_t i = 2; i < 14; ++i) moved += seen[i].phase == TouchPhase::Moved;
    EXPECT_EQ(moved, 10u);
    EXPECT_EQ(seen[12].point, engine::Vec2(200, 100));
    EXPECT_EQ(seen[13].phase, TouchPhase::Ended);
    // Holds across the borders between commands too: the player adds no idle frame between the end
    // of one and the start of the next.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].frame, seen[i - 1].frame + 1) << "event " << i;
    // 17 touch frames and 30 frames of waiting.
    EXPECT_EQ(s.framesRun() - before, 17u + 30u);
    EXPECT_EQ(s.touchesSent(), 17u);
}

TEST_F(SessionTest, AShotWithoutAPlaceToGoStopsTheScript) {
    HeadlessSession& s = start();
    ASSERT_TRUE(s.launch());
    PlayResult played = playScript(parse("{\"wait\": 0.1}\n\n{\"shot\": \"x\"}\n{\"wait\": 1}\n"), s, nullptr);
    EXPECT_FALSE(played.ok);
    EXPECT_EQ(played.commandsRun, 1u);
    EXPECT_EQ(played.error, "script line 3: no directory for screenshots");
}

TEST_F(SessionTest, TheTraceRecordsWhatAPlayerOrTheHostCanObserve) {
    Trace trace(dir.file("trace.jsonl"));
    ASSERT_TRUE(trace.ok());
    HeadlessSession& s = start(&trace);
    // Installed before launch(), because the preferences and the first scene that the launch
    // produces are checked below.
    trace.installEngineHooks();
    ASSERT_TRUE(s.launch());
    s.frame();
    // Moves game time on, so that the events caused from here on carry a time of at least 1 s.
    s.wait(1.0);

    currentHost().networkIsConnected();
    currentHost().callShare("look");
    currentAnalytics().logEvent("SpaView", {{"item_id", "id4"}, {"item_name", "SpaView"}});
    currentAdMob().cache("gameover");
    engine::AudioEngine::playEffect("nowhere.mp3");
    engine::AudioEngine::playBackgroundMusic("tune.mp3", true);
    engine::AudioEngine::stopAllEffects();
    engine::log("game", "hello %d", 7);
    engine::openURL("https://example.com/privacy");
    setGameVolumes(0.5f, 0.25f);
    engine::PictureSaver::getInstance()->save(engine::Image(4, 4), dir.file("BGS.png"), true, nullptr);
    // The save is waited for and one more frame runs before the hooks are removed, so that its
    // "file" line is in the trace when it is read back.
    engine::PictureSaver::getInstance()->waitForAll();
    s.frame();
    trace.removeEngineHooks();

    auto lines = readJsonLines(trace.path());
    ASSERT_FALSE(lines.empty());
    double last = 0;
    std::map<std::string, std::vector<nlohmann::ordered_json>> byKind;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.is_object());
        // The time must be the first key of each line. This can be checked only because
        // ordered_json keeps the order written; the plain json type sorts its keys and would put
        // "ev" in front.
        ASSERT_TRUE(l.begin().key() == "t" && l["t"].is_number()) << l.dump();
        ASSERT_TRUE(l["ev"].is_string()) << l.dump();
        // Times may repeat, as several events can share a frame, but they must never run
        // backwards.
        EXPECT_GE(l["t"].get<double>(), last) << l.dump();
        last = l["t"].get<double>();
        byKind[l["ev"].get<std::string>()].push_back(l);
    }
    // The launch wrote preferences and started a scene.
    ASSERT_FALSE(byKind["pref"].empty());
    EXPECT_EQ(byKind["pref"].front()["key"], "AdScale");
    EXPECT_EQ(byKind["pref"].front()["value"], 1.0);
    ASSERT_FALSE(byKind["scene"].empty());
    EXPECT_EQ(byKind["scene"].front()["t"], 0.0);

    // Looks for one line of the kind that has all the given fields with equal values; further
    // fields on the line are ignored. A kind that never occurred yields an empty list and so ends
    // in the failure message.
    auto has = [&](const char* kind, const nlohmann::json& fields) {
        for (const auto& l : byKind[kind]) {
            bool all = true;
            for (auto& [k, v] : fields.items()) all = all && l.contains(k) && l[k] == v;
            if (all) return true;
        }
        ADD_FAILURE() << "no " << kind << " line with " << fields.dump();
        return false;
    };
    // The method is traced under the host's own spelling, which differs from the name of the C++
    // function called above.
    has("host", {{"method", "NetworkisConnected"}, {"args", nlohmann::json::array()}});
    has("host", {{"method", "callShare"}, {"args", {"look"}}});
    has("analytics", {{"name", "SpaView"}, {"params", {{"item_id", "id4"}, {"item_name", "SpaView"}}}});
    has("plugin", {{"call", "AdMob.cache"}, {"name", "gameover"}});
    // The file does not exist, and the one call leaves two lines: the effect with id 0, and the
    // missing file.
    has("effect", {{"file", "nowhere.mp3"}, {"loop", false}, {"id", 0}});
    has("missing", {{"name", "nowhere.mp3"}});
    has("music", {{"file", "tune.mp3"}, {"loop", true}});
    has("stop_effects", nlohmann::json::object());
    has("log", {{"tag", "game"}, {"text", "hello 7"}});
    has("url", {{"address", "https://example.com/privacy"}});
    // Both volumes are exact in binary, so comparing them for equality holds even after a
    // conversion from float to double.
    has("volume", {{"music", 0.5}, {"effects", 0.25}});
    has("file", {{"name", "BGS.png"}, {"ok", true}});
    // Game time: these came after a second of waiting.
    EXPECT_GE(byKind["host"].front()["t"].get<double>(), 1.0);
}

// A picture the game saves (as a render target does: the pixels taken with
// the next frame) is on disk when the frame that took it ends, and its report
// arrives with the frame after, however long the encoder takes in wall time.
TEST_F(SessionTest, APictureTheGameSavesIsWrittenInTheFrameThatTookIt) {
    HeadlessSession& s = start();
    ASSERT_TRUE(s.launch());
    s.frame();
    // Noise encodes slowly: far longer than a headless frame.
    engine::Image noise(1500, 1500);
    uint32_t x = 12345;
    for (size_t i = 0; i < noise.dataSize(); ++i)
        noise.data()[i] = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    const std::string path = dir.file("Vellmora_PS.png");
    bool reported = false;
    engine::PictureSaver::getInstance()->saveLater([noise] { return noise; }, path, true,
                                                   [&](bool ok) { reported = ok; });
    s.frame();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(engine::PictureSaver::getInstance()->pendingCount(), 0u);
    s.frame();
    EXPECT_TRUE(reported);
}

TEST_F(SessionTest, NativesAndPluginReportsReachTheGame) {
    Trace trace(dir.file("trace.jsonl"));
    HeadlessSession& s = start(&trace);
    trace.installEngineHooks();
    ASSERT_TRUE(s.launch());
    s.frame();
    // The advert coordinator registers itself with the plugins once they
    // start; until then a report finds nobody to hear it.
    currentAdMob().setListener(nullptr);
    // The result tells whether the event name is known, not whether somebody listened: with the
    // listener removed it is still true, while an unknown name gives false.
    EXPECT_TRUE(s.pluginEvent("onAdMobLoaded", "gameover", ""));
    EXPECT_FALSE(s.pluginEvent("noSuchEvent", "x", ""));
    EXPECT_FALSE(s.native("noSuchNative", {}));

    // Starts from full volume, so that the change to 0 can only come from the native.
    setGameVolumes(1, 1);
    s.frame();
    ASSERT_TRUE(s.native("soundOff", {}));
    EXPECT_EQ(musicVolume(), 1.f);  // natives take effect at the next frame
    s.frame();
    EXPECT_EQ(musicVolume(), 0.f);
    EXPECT_EQ(effectsVolume(), 0.f);

    // Unlike a native, this applies at once, without a frame in between.
    s.setNetwork(false);
    EXPECT_FALSE(currentHost().networkIsConnected());
    s.setNetwork(true);
    EXPECT_TRUE(currentHost().networkIsConnected());
}

}  // namespace
}  // namespace headless
