// The host activity over JNI against a real JVM: our calls reach the Java
// methods with the right arguments, missing or throwing methods are
// skipped, and JNI is used cleanly (-Xcheck:jni prints no warning).
#include <gtest/gtest.h>

#include <thread>

#include "app/android/JniHost.h"
#include "game/core/AppSettings.h"
#include "tests/app/android/JavaVmFixture.h"

namespace {

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = jvmtest::env();
        ASSERT_NE(env_, nullptr) << jvmtest::startFailure();
        ASSERT_NE(jvmtest::hostClass(), nullptr) << jvmtest::takeJvmOutput();
        jvmtest::takeHostCalls();  // the class is loaded now, and the library with it
        jvmtest::setHostBool("networkAnswer", true);
        jvmtest::setHostBool("fullAdAnswer", true);
        jvmtest::setHostBool("throwOnNetworkCheck", false);
        jvmtest::takeJvmOutput();
    }
    void TearDown() override {
        if (!env_) return;
        EXPECT_FALSE(env_->ExceptionCheck()) << "a Java exception was left pending";
        const std::string output = jvmtest::takeJvmOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    }
    JNIEnv* env_ = nullptr;
    JniHost host_{AppSettings::hostActivityClassPath()};
};

// The host activity comes with the game's other services, at its launch.
TEST_F(JniHostTest, LoadingTheLibraryMakesTheApplicationAndLeavesTheHostToTheLaunch) {
    EXPECT_FALSE(jvmtest::loadHookResult().jniHost);
    EXPECT_TRUE(jvmtest::loadHookResult().application);
}

TEST_F(JniHostTest, EveryHostMethodReceivesItsArgumentsAndAnswers) {
    HostActivity& host = host_;
    host.alertDialougeBox(0);
    // Accents, an emoji outside the BMP and invalid bytes: Java sees the
    // text, with U+FFFD for what is not UTF-8.
    host.callShare("F\xC3\xAAte \xF0\x9F\x8E\x89 https://example.invalid/app?id=1&x=\"q\" \xFF!");
    host.allLoadAd();
    host.setBannerAndInterstitial();
    host.displayAppLovinBennerAd();
    EXPECT_TRUE(host.displayAppLovinFullAd());
    EXPECT_TRUE(host.displayIronSourceFullAd());
    EXPECT_TRUE(host.networkIsConnected());
    jvmtest::setHostBool("networkAnswer", false);
    jvmtest::setHostBool("fullAdAnswer", false);
    EXPECT_FALSE(host.networkIsConnected());
    EXPECT_FALSE(host.displayAppLovinFullAd());

    EXPECT_EQ(jvmtest::takeHostCalls(),
              "AlertDialougeBox 0\n"
              "callShare F\xC3\xAAte \xF0\x9F\x8E\x89 https://example.invalid/app?id=1&x=\"q\" \xEF\xBF\xBD!\n"
              "allLoadAd\n"
              "SetBannerAndInterstitial\n"
              "displayAppLovinBennerAd\n"
              "displayAppLovinFullAd\n"
              "displayIronSourceFullAd\n"
              "NetworkisConnected\n"
              "NetworkisConnected\n"
              "displayAppLovinFullAd");
}

TEST_F(JniHostTest, MissingMismatchedOrThrowingMethodsAreSkipped) {
    jvmtest::setHostBool("throwOnNetworkCheck", true);
    EXPECT_FALSE(host_.networkIsConnected());
    EXPECT_EQ(jvmtest::takeHostCalls(), "NetworkisConnected");

    // A class with other signatures ("()I", "(I)V") and a method that throws.
    JniHost bare("com/partymakeover/test/BareActivity");
    EXPECT_FALSE(bare.networkIsConnected());
    EXPECT_FALSE(bare.displayAppLovinFullAd());
    EXPECT_FALSE(bare.displayIronSourceFullAd());
    bare.callShare("text");
    bare.alertDialougeBox(0);
    bare.allLoadAd();

    JniHost absent("com/partymakeover/NoSuchActivity");
    EXPECT_FALSE(absent.networkIsConnected());
    absent.callShare("text");
    absent.setBannerAndInterstitial();
    EXPECT_EQ(jvmtest::takeHostCalls(), "");
}

TEST_F(JniHostTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // The main thread has no Java frame, so a leaked class or string
    // reference would pile up and -Xcheck:jni would warn about it.
    for (int i = 0; i < 200; ++i) {
        host_.callShare("share");
        host_.networkIsConnected();
        JniHost("com/partymakeover/test/BareActivity").networkIsConnected();
    }
    const std::string calls = jvmtest::takeHostCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 399);
}

TEST_F(JniHostTest, ThreadsTheJvmHasNotSeenAreAttached) {
    bool answer = false;
    std::thread worker([&] {
        JniHost host(AppSettings::hostActivityClassPath());
        host.callShare("from a native thread");
        answer = host.networkIsConnected();
    });
    worker.join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(jvmtest::takeHostCalls(), "callShare from a native thread\nNetworkisConnected");
}

TEST_F(JniHostTest, ApplovinIdSetAnswersTheBuildKeyOnAnyThread) {
    EXPECT_EQ(jvmtest::callNativeOnWorker("applovinIdSet"), AppSettings::appLovinSdkKey());
}

}  // namespace
