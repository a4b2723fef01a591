/*
 * Checks which addresses openURL hands to the installed opener and what it logs when it refuses
 * one. The fixture installs an opener and a log sink that only record what they receive, so
 * nothing is really opened, and each test compares the return value with both lists.
 */
#include "engine/platform/Url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

class UrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](const char*, const std::string& t) { logs.push_back(t); });
        engine::setUrlOpener([this](const std::string& a) { opened.push_back(a); });
    }
    // The opener and the sink both capture this fixture, so they must be taken out before it is
    // destroyed, or a later call would write into a dead object.
    void TearDown() override {
        engine::setUrlOpener(nullptr);
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
    }
    std::vector<std::string> opened, logs;
    int sink_ = 0;
};

TEST_F(UrlTest, StoreAndWebAddressesArePassedOnUnchanged) {
    const std::string ok[] = {
        "https://play.google.com/store/apps/details?id=com.partymakeover.game",
        "http://example.com/privacy-policy",
        "market://details?id=com.partymakeover.game",
        "HTTPS://EXAMPLE.COM/a%20b#frag",
    };
    for (const auto& a : ok) EXPECT_TRUE(engine::openURL(a)) << a;
    // Comparing whole lists also checks the order and that each address was passed on once, with
    // the capitals and the percent escape as they were.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(ok), std::end(ok)));
    EXPECT_TRUE(logs.empty());
}

TEST_F(UrlTest, OtherAddressesAreRefusedWithOneLogLine) {
    // The string with an explicit length of 21 holds 20 characters and the NUL after them; built
    // from the plain literal it would end before the NUL and be a valid address.
    const std::string refused[] = {
        "",
        "https://",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "https://example.com/ a",            // a space would split an argument somewhere
        "https://example.com/\n; rm -rf ~",  // control character
        std::string("https://example.com/\0x", 21),
        "https://example.com/\xc3\xa9",  // not ASCII
        "https://example.com/" + std::string(3000, 'a'),
        " https://example.com/",
    };
    for (const auto& a : refused) EXPECT_FALSE(engine::openURL(a)) << a;
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(logs.size(), std::size(refused));
    for (const auto& l : logs) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(l.rfind("refused address: ", 0), 0u) << l;
        EXPECT_EQ(l.find('\n'), std::string::npos);  // one line, whatever the address held
        // One refused address is over 3000 characters long, so the log has to shorten what it
        // quotes.
        EXPECT_LT(l.size(), 300u);
    }
}

TEST_F(UrlTest, WithoutAnOpenerTheAddressIsOnlyLogged) {
    engine::setUrlOpener(nullptr);
    EXPECT_FALSE(engine::openURL("https://example.com/"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("https://example.com/"), std::string::npos);
}

}  // namespace
