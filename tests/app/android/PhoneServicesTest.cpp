// The phone's services against a real Java GameHost: each service the game
// reads reaches the host's method with the game's own rules applied first
// (sound volumes, the address schemes, missing-asset reports), listener
// events wait for the main thread, a host without an advert SDK is never
// ready, and once the install ends nothing reaches the host any more.
#include "app/android/PhoneServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/android/JavaGameHost.h"
#include "app/android/JniHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Url.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/core/AdPlugins.h"
#include "game/core/Analytics.h"
#include "game/core/HostActivity.h"
#include "tests/app/android/JavaVmFixture.h"

namespace {

constexpr const char* kRecordingHost = "com/partymakeover/test/RecordingGameHost";

// Takes a std::string so that zero bytes inside the text are copied too.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
// Not playable sounds: a known opening followed by zero bytes is enough to pass for one here,
// while the text "not a sound" is reported as damaged.
const std::vector<uint8_t> kOgg = bytesOf(std::string("OggS") + std::string(60, '\0'));
const std::vector<uint8_t> kMp3 = bytesOf(std::string("ID3\3\0\0\0\0\0\0") + std::string(60, '\0'));

// A final newline adds no empty entry, and empty text gives an empty list, so a silent host
// compares equal to an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Pairs a Java recording host with the native JavaGameHost made from it. A test sets assets and
// flags on the Java object, calls install(), uses the game's own entry points and then compares
// what the Java side recorded. Each test has its own Java object and scratch directory.
class PhoneServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        env_ = jvmtest::env();
        ASSERT_NE(env_, nullptr) << jvmtest::startFailure();
        ASSERT_NE(jvmtest::hostClass(), nullptr) << jvmtest::takeJvmOutput();  // loads the library
        jclass cls = env_->FindClass(kRecordingHost);
        // The comma runs ExceptionDescribe first, which prints the exception into the captured
        // output and clears it, and then streams that output. Both run only when the assertion
        // fails.
        ASSERT_NE(cls, nullptr) << (env_->ExceptionDescribe(), jvmtest::takeJvmOutput());
        cls_ = static_cast<jclass>(env_->NewGlobalRef(cls));
        env_->DeleteLocalRef(cls);
        jobject object = env_->NewObject(cls_, env_->GetMethodID(cls_, "<init>", "()V"));
        ASSERT_NE(object, nullptr) << (env_->ExceptionDescribe(), jvmtest::takeJvmOutput());
        // Global references keep the class and the object alive until TearDown; the local ones are
        // deleted by hand because no Java frame returns here to free them.
        object_ = env_->NewGlobalRef(object);
        std::string why;
        host_ = JavaGameHost::create(env_, object, why);
        env_->DeleteLocalRef(object);
        ASSERT_NE(host_, nullptr) << why;

        std::string pattern = (std::filesystem::temp_directory_path() / "pm-phone-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Drops what the JVM printed during the set-up, so that TearDown judges only the output of
        // the test itself.
        jvmtest::takeJvmOutput();
    }
    void TearDown() override {
        // Ended first, while the host and its Java object still exist: the shut-down of the
        // services still makes calls on them.
        install_.reset();
        // Without a JVM, SetUp stopped before it made anything that needs releasing.
        if (!env_) return;
        EXPECT_FALSE(env_->ExceptionCheck()) << "a Java exception was left pending";
        const std::string output = jvmtest::takeJvmOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        host_.reset();
        if (object_) env_->DeleteGlobalRef(object_);
        if (cls_) env_->DeleteGlobalRef(cls_);
        // The error_code form reports a failed removal here instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The phone's services as the view installs them at launch; `assetDir`
    // empty reads the assets from the package.
    void install(const std::shared_ptr<JavaGameHost>& host, const std::string& assetDir = "") {
        // The assignment below would build the new install before destroying the old one, whose
        // end takes the services away again. Ending the old one first keeps the two from
        // overlapping.
        install_.reset();
        Services s;
        s.writableDir = dir_ + "/data";
        if (!assetDir.empty()) s.assetDirs = {assetDir};
        // Assets come from the package exactly when no directory was given.
        fillPhoneServices(s, host, s.assetDirs.empty());
        install_ = std::make_unique<ServicesInstall>(std::move(s));
        calls();  // the audio back end's start-up volumes
    }
    void install() { install(host_); }

    // Calls a Java method that returns bytes, such as takeCalls or takeLog. An exception or a null
    // result marks the test as failed and gives empty text, so the test runs on and no exception
    // stays pending.
    std::string take(const char* method) {
        auto bytes = static_cast<jbyteArray>(env_->CallObjectMethod(object_, env_->GetMethodID(cls_, method, "()[B")));
        if (env_->ExceptionCheck() || !bytes) {
            env_->ExceptionDescribe();
            ADD_FAILURE() << method << " failed: " << jvmtest::takeJvmOutput();
            return {};
        }
        std::string out(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
        env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
        env_->DeleteLocalRef(bytes);
        return out;
    }
    // The host's calls since the last take, one a line.
    std::string calls() { return take("takeCalls"); }
    // The same without the package's reads (which the lookup caches decide).
    std::vector<std::string> callsBesideReads() {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start of the line, so a call that merely
        // mentions one of these words later on is kept.
        for (std::string& line : lines(calls()))
            if (line.rfind("assetLength ", 0) != 0 && line.rfind("readAsset ", 0) != 0) out.push_back(line);
        return out;
    }
    std::vector<std::string> logLines() { return lines(take("takeLog")); }
    void putAsset(const std::string& name, const std::vector<uint8_t>& bytes) {
        jstring jname = env_->NewStringUTF(name.c_str());
        jbyteArray array = env_->NewByteArray(static_cast<jsize>(bytes.size()));
        env_->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                 reinterpret_cast<const jbyte*>(bytes.data()));
        env_->CallVoidMethod(object_, env_->GetMethodID(cls_, "putAsset", "(Ljava/lang/String;[B)V"), jname, array);
        if (env_->ExceptionCheck()) env_->ExceptionDescribe();
        env_->DeleteLocalRef(array);
        env_->DeleteLocalRef(jname);
    }
    // The name must be that of a boolean instance field of the recording host, since the id is
    // used unchecked. The flags keep their value across installs, because they live in the Java
    // object.
    void setFlag(const char* field, bool value) {
        env_->SetBooleanField(object_, env_->GetFieldID(cls_, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
    }

    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;
    jobject object_ = nullptr;
    std::shared_ptr<JavaGameHost> host_;
    std::string dir_;
    // Declared last and therefore destroyed first, so even without TearDown the services end
    // before host_ is released.
    std::unique_ptr<ServicesInstall> install_;
};

TEST_F(PhoneServicesTest, TheHostFillsEverySlotAndADirectoryKeepsTheAssetsOnDisk) {
    // Filled but not installed: the slots are looked at directly and the game's current services
    // stay as they are.
    Services fromPackage;
    fillPhoneServices(fromPackage, host_, true);
    EXPECT_NE(dynamic_cast<JniHost*>(fromPackage.host.get()), nullptr);
    EXPECT_TRUE(fromPackage.audio && fromPackage.assets && fromPackage.adMob && fromPackage.unityAds &&
                fromPackage.analytics && fromPackage.addresses && fromPackage.log);

    Services fromDirectory;
    fillPhoneServices(fromDirectory, host_, false);
    // The empty slot leaves reading to the files on disk; the other slots do not depend on where
    // the assets are.
    EXPECT_FALSE(fromDirectory.assets);
    EXPECT_TRUE(fromDirectory.audio && fromDirectory.adMob && fromDirectory.log);

    // Without the app's GameHost only the host activity is the phone's.
    Services bare;
    fillPhoneServices(bare, nullptr, true);
    EXPECT_NE(bare.host, nullptr);
    EXPECT_FALSE(bare.audio || bare.assets || bare.adMob || bare.unityAds || bare.analytics || bare.addresses ||
                 bare.log);
}

TEST_F(PhoneServicesTest, InstalledTwiceEveryServiceReachesTheHostAndNoneAfterwards) {
    putAsset("sounds/pop.ogg", kOgg);
    // With adverts ready the first answer below is true, so the && goes on to ask Unity Ads as
    // well and both questions appear in the recording.
    setFlag("adsReady", true);
    auto useEveryService = [] {
        const bool ready =
            currentAdMob().isAvailable(kAdMobInterstitial) && currentUnityAds().isReady(kUnityInterstitial);
        currentAnalytics().logEvent("TitleScreen", {{"from", "splash"}});
        const bool opened = engine::openURL("https://example.com/app");
        const unsigned effect = engine::AudioEngine::playEffect("sounds/pop.ogg");
        currentHost().pictureSaved("/data/photo_1.png");
        engine::log("round", "every service used");
        // Combined only at the end, so one service that refuses does not keep the later ones from
        // being tried.
        return ready && opened && effect != 0;
    };
    // The second round shows that services can be installed again after an earlier install has
    // ended, with the same calls and no leftovers from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        install();
        EXPECT_TRUE(useEveryService());
        // The asset reads are left out because a cached lookup may spare them in the second round.
        // The effect was played without options, so the line shows the defaults: false 1.0 0.0
        // 1.0.
        EXPECT_EQ(callsBesideReads(),
                  (std::vector<std::string>{"adMobIsAvailable gameover", "unityAdsIsReady Interstitial_Android",
                                            "logEvent TitleScreen from,splash", "openAddress https://example.com/app",
                                            "playEffect sounds/pop.ogg false 1.0 0.0 1.0",
                                            "pictureSaved /data/photo_1.png"}));
        EXPECT_EQ(logLines(), std::vector<std::string>{"I round: every service used"});
        EXPECT_TRUE(engine::FileUtils::getInstance()->hasAssetReader());

        install_.reset();
        calls();  // the back end's shut-down
        EXPECT_FALSE(useEveryService());
        // Uses calls() and not callsBesideReads(), so even an asset read after the end would fail
        // the test.
        EXPECT_EQ(calls(), "");
        EXPECT_EQ(logLines(), std::vector<std::string>{});
        EXPECT_FALSE(engine::FileUtils::getInstance()->hasAssetReader());
    }
}

TEST_F(PhoneServicesTest, SoundIsPlayedByTheHostByAssetNameUnderTheGamesRules) {
    putAsset("sounds/pop.ogg", kOgg);
    putAsset("sounds/bad.ogg", bytesOf("not a sound"));
    putAsset("music/theme.mp3", kMp3);
    install();
    using engine::AudioEngine;
    // Every option differs from its default, so a swapped or dropped argument would show in the
    // recorded line.
    const unsigned pop = AudioEngine::playEffect("sounds/pop.ogg", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(pop, 0u);
    // An effect id of 0 means that nothing was started.
    EXPECT_EQ(AudioEngine::playEffect("sounds/none.ogg"), 0u);  // missing: nothing for the host
    EXPECT_EQ(AudioEngine::playEffect("sounds/bad.ogg"), 0u);   // damaged: nothing either
    AudioEngine::stopEffect(pop);
    AudioEngine::stopEffect(pop);         // stopped already
    AudioEngine::setEffectsVolume(2.0f);  // the facade clamps
    AudioEngine::playBackgroundMusic("music/theme.mp3", false);
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());  // the host says it ended
    // The same question now gets the other answer, so the state is asked of the host each time and
    // not remembered from playBackgroundMusic.
    setFlag("musicPlaying", true);
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::pauseBackgroundMusic();
    AudioEngine::playBackgroundMusic("music/none.mp3", true);  // replaces the piece even when missing
    // The list shows what is held back as well: no playEffect for the missing or the damaged
    // sound, one stopEffect for the two stops, 2.0 sent as 1.0, and a stopMusic with no playMusic
    // for the missing piece.
    EXPECT_EQ(callsBesideReads(),
              (std::vector<std::string>{"playEffect sounds/pop.ogg true 1.5 -0.5 0.25", "stopEffect 1",
                                        "setEffectsVolume 1.0", "playMusic music/theme.mp3 false", "isMusicPlaying",
                                        "isMusicPlaying", "pauseMusic", "stopMusic"}));
    const auto& problems = engine::FileUtils::getInstance()->assetProblems();
    // One report for each failed lookup, in the order of the calls; the two assets that were found
    // leave none.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].name, "sounds/none.ogg");
    EXPECT_EQ(problems[0].problem, engine::AssetProblem::Missing);
    EXPECT_EQ(problems[1].name, "sounds/bad.ogg");
    EXPECT_EQ(problems[1].problem, engine::AssetProblem::Damaged);
    EXPECT_EQ(problems[2].name, "music/none.mp3");
}

// The same lookups from the package and from a directory holding the same
// files give the same bytes and the same reports.
TEST_F(PhoneServicesTest, APackagedAssetIsFoundAndReportedAsAFileIs) {
    const std::vector<uint8_t> picture = {0x89, 'P', 'N', 'G', 1, 2, 3};
    putAsset("pictures/star.png", picture);
    const std::string assets = dir_ + "/assets";
    std::filesystem::create_directories(assets + "/pictures");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the lookup reads them.
    std::ofstream(assets + "/pictures/star.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));

    // What one look at the assets gave, kept so that the package and the directory can be compared
    // after both have run.
    struct Seen {
        std::vector<uint8_t> bytes;
        std::vector<std::string> missing;
        engine::FileUtils::ReadCounts reads;
    };
    auto look = [&](const std::string& assetDir) {
        install(host_, assetDir);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        Seen seen;
        // The counts may already hold reads from before this look, so only the difference is kept.
        const engine::FileUtils::ReadCounts before = files->readCounts();
        const std::string path = files->fullPathForFilename("pictures/star.png");
        // A failed read becomes an empty list, which then fails the comparison with the picture
        // instead of throwing here.
        seen.bytes = files->readFile(path).value_or(std::vector<uint8_t>{});
        EXPECT_EQ(files->fullPathForFilename("pictures/none.png"), "");
        // A name that leaves the asset root is reported as missing like any other, but the host is
        // not asked: the calls checked below have no assetLength for it.
        EXPECT_EQ(files->fullPathForFilename("../outside.png"), "");
        seen.missing = files->missingAssets();
        seen.reads = {files->readCounts().fromReader - before.fromReader,
                      files->readCounts().fromFiles - before.fromFiles};
        return seen;
    };
    const Seen packaged = look("");
    // Must be taken before the second look, because install() empties the recording. The found
    // picture costs a length and a read, the missing one only a length.
    EXPECT_EQ(lines(calls()), (std::vector<std::string>{"assetLength pictures/star.png", "readAsset pictures/star.png",
                                                        "assetLength pictures/none.png"}));
    const Seen onDisk = look(assets);
    EXPECT_EQ(calls(), "");  // a directory given: the package is not asked

    EXPECT_EQ(packaged.bytes, picture);
    EXPECT_EQ(onDisk.bytes, picture);
    EXPECT_EQ(packaged.missing, (std::vector<std::string>{"pictures/none.png", "../outside.png"}));
    EXPECT_EQ(onDisk.missing, packaged.missing);
    // One read for the one picture found; the failed lookups add nothing to either count.
    EXPECT_EQ(packaged.reads.fromReader, 1u);
    EXPECT_EQ(packaged.reads.fromFiles, 0u);
    EXPECT_EQ(onDisk.reads.fromReader, 0u);
    EXPECT_EQ(onDisk.reads.fromFiles, 1u);
}

TEST_F(PhoneServicesTest, AdvertsAreReadyOnlyWhenTheAppsSdkSaysSo) {
    struct Case {
        const char* what;
        bool gameHost, sdkReady, sdkThrows;
        bool ready;
    };
    // Apart from the second case the SDK is set to ready, so a false answer can come only from the
    // missing GameHost or from the exception.
    const Case cases[] = {
        {"no GameHost handed over", false, true, false, false},
        {"the SDK has nothing loaded (or is not in the app)", true, false, false, false},
        {"the SDK throws", true, true, true, false},
        {"the SDK has the advert", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are set in each case, as the Java object and its flags carry over from the
        // case before.
        setFlag("adsReady", c.sdkReady);
        setFlag("throwEverywhere", c.sdkThrows);
        install(c.gameHost ? host_ : nullptr);
        EXPECT_EQ(currentAdMob().isAvailable(kAdMobInterstitial), c.ready);
        EXPECT_EQ(currentUnityAds().isReady(kUnityInterstitial), c.ready);
        // Compares two truths: the recording is empty exactly when no GameHost was given. With
        // one, the question did reach Java, even where the answer was no or an exception.
        EXPECT_EQ(calls().empty(), !c.gameHost);
    }
}

// Hears both advert plugins in one list, so the order between them can be checked as well. It has
// to be built on the main thread, whose id it keeps; an event heard elsewhere gets a suffix that
// breaks the comparison.
struct HeardEvents final : AdMobListener, UnityAdsListener {
    std::vector<std::string> heard;
    std::thread::id main = std::this_thread::get_id();
    void note(std::string what) {
        if (std::this_thread::get_id() != main) what += " (off the main thread)";
        heard.push_back(std::move(what));
    }
    void onAdMobLoaded(const std::string& name) override { note("loaded " + name); }
    void onAdMobDismissedFullScreen(const std::string& name) override { note("dismissed " + name); }
    void unityAdsDidFinish(const std::string& placement, UnityAdsFinishState state) override {
        note("finished " + placement + " " + toString(state));
    }
};

TEST_F(PhoneServicesTest, ListenerEventsFromAnyThreadWaitForTheMainThread) {
    install();
    HeardEvents listener;
    currentAdMob().setListener(&listener);
    currentUnityAds().setListener(&listener);
    std::vector<bool> taken;
    std::thread sdk([&] {
        // Each answer comes back at once on the calling thread and tells only whether the event
        // was accepted. The unknown name is refused here, before anything is queued.
        taken = {reportPluginEvent("onAdMobLoaded", kAdMobInterstitial, ""),
                 reportPluginEvent("unityAdsDidFinish", kUnityInterstitial, "skipped"),
                 reportPluginEvent("onAdMobDismissedFullScreen", kAdMobInterstitial, ""),
                 reportPluginEvent("onAdMobExploded", kAdMobInterstitial, "")};
    });
    sdk.join();
    EXPECT_EQ(taken, (std::vector<bool>{true, true, true, false}));
    // The worker has ended, yet nothing was heard: the accepted events wait for the next frame.
    EXPECT_TRUE(listener.heard.empty());
    engine::Director::getInstance()->stepFrame();
    // One frame delivers all three in the order they were reported, across both plugins.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded gameover", "finished Interstitial_Android skipped",
                                                        "dismissed gameover"}));

    // No listener registered when the event arrives: said in the log, dropped.
    currentAdMob().setListener(nullptr);
    // Throws away earlier lines, so that the comparison below sees only the dropped event.
    logLines();
    // Still accepted, because whether a listener exists is decided when the event is delivered and
    // not when it is reported.
    EXPECT_TRUE(reportPluginEvent("onAdMobLoaded", kAdMobInterstitial, ""));
    engine::Director::getInstance()->stepFrame();
    EXPECT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(logLines(),
              std::vector<std::string>{"I phone: plugin event onAdMobLoaded: no AdMob listener registered; dropped"});
}

// Covers both sides of the rule: the scheme is matched without regard to case, and a space or a
// missing host refuses an address whose scheme is allowed.
TEST_F(PhoneServicesTest, OnlyAllowedAddressesReachTheHost) {
    install();
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.com/privacy", true}, {"market://details?id=com.partymakeover", true},
        {"HTTP://EXAMPLE.COM/", true},         {"file:///data/data/app/prefs.json", false},
        {"intent://scan#Intent;end", false},   {"javascript:alert(1)", false},
        {"https://example.com/a b", false},    {"https://", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(engine::openURL(c.address), c.opened) << c.address;
        // The expected calls grow from the same table, so their order is checked too. An address
        // goes on unchanged: the one in capitals arrives in capitals.
        if (c.opened) expected.push_back(std::string("openAddress ") + c.address);
    }
    EXPECT_EQ(lines(calls()), expected);
}

// Each with the priority the app hands to android.util.Log.
TEST_F(PhoneServicesTest, LogLinesReachTheHostWithTheirTagAndLevel) {
    install();
    // Removes whatever was logged during the install.
    logLines();
    engine::log("MapScreen", "level %d opened", 3);
    engine::warn("FileUtils", "missing asset: %s", "x.png");
    engine::error("GameView", "the game's launch routine failed");
    // The arguments are already formatted into the text when it reaches the host: "level %d
    // opened" with 3 arrives as "level 3 opened".
    EXPECT_EQ(logLines(), (std::vector<std::string>{"I MapScreen: level 3 opened", "W FileUtils: missing asset: x.png",
                                                    "E GameView: the game's launch routine failed"}));
}

// A host whose methods throw answers as one without the service; no Java
// exception is left pending for the next call.
TEST_F(PhoneServicesTest, AHostThatThrowsAnswersAsOneWithoutTheService) {
    // Both assets do exist in the host, so the exception alone makes them count as missing below.
    putAsset("pictures/star.png", {1, 2, 3});
    putAsset("sounds/pop.ogg", kOgg);
    // Set before install(), so the calls made while the services start meet the exceptions as
    // well. The recording itself can still be taken, or install() would report a failure.
    setFlag("throwEverywhere", true);
    install();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("pictures/star.png"), "");
    EXPECT_EQ(engine::AudioEngine::playEffect("sounds/pop.ogg"), 0u);
    EXPECT_FALSE(currentAdMob().isAvailable(kAdMobInterstitial));
    // These three give no answer to check; they must simply return and leave no exception for the
    // next JNI call.
    currentAnalytics().logEvent("TitleScreen", {});
    currentHost().pictureSaved("/data/photo_1.png");
    engine::log("test", "to a broken log");
    EXPECT_EQ(files->missingAssets(), (std::vector<std::string>{"pictures/star.png", "sounds/pop.ogg"}));
    EXPECT_FALSE(env_->ExceptionCheck());
}

// Each refusal gives null and writes its reason into the string passed in, which is why one string
// can serve both attempts.
TEST_F(PhoneServicesTest, OnlyAnObjectImplementingGameHostIsTaken) {
    std::string why;
    EXPECT_EQ(JavaGameHost::create(env_, nullptr, why), nullptr);
    EXPECT_EQ(why, "no host object");
    // A Java String is a valid object of the wrong class, so this reaches the interface check and
    // not the null check before it.
    jstring text = env_->NewStringUTF("not a host");
    EXPECT_EQ(JavaGameHost::create(env_, text, why), nullptr);
    EXPECT_EQ(why, "the host object does not implement com/partymakeover/host/GameHost");
    env_->DeleteLocalRef(text);
}

}  // namespace
