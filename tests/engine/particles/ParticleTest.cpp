/*
 * Checks particle systems from plist text to drawn pixels. The parsing tests hand strings straight
 * to the parser and look at the returned optional and, for refusals, at the captured log. The
 * other tests share a fixture that writes a small picture and the burst plist to a directory; they
 * create a system, put it in the scene and move time on by hand. The expected counts and places
 * follow from the numbers in the burst text, so a change there means working through the tests
 * again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/particles/ParticleSystem.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Supplies the XML header, the plist element and the outer dict, so a test lists only keys and
// values. Cases about a broken wrapper pass raw text instead.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// A rate of 100 with a life of 0.5 s would keep about 50 particles alive, so the limit of 20 is
// what binds, after about 0.2 s. Speed 0 leaves a particle where it was emitted, which the
// position test relies on.
const std::string kBurst = plist(
    "<key>texture</key><string>dot.png</string>"
    "<key>maxParticles</key><integer>20</integer>"
    "<key>life</key><real>0.5</real>"
    "<key>emissionRate</key><real>100</real>"
    "<key>duration</key><real>-1</real>"
    "<key>speed</key><real>0</real>"
    "<key>startSize</key><real>4</real>"
    "<key>startColor</key><array><real>1</real><real>0</real><real>0</real><real>1</real></array>"
    "<key>endColor</key><array><real>1</real><real>0</real><real>0</real><real>1</real></array>"
    "<key>additive</key><true/>"
    "<key>positionType</key><string>grouped</string>"
    "<key>note</key><string>unknown keys are ignored</string>");

// The last argument is the name that the refusal test looks for in the log line.
std::optional<ParticleDescription> parse(const std::string& text) {
    return parseParticleDescription(text.data(), text.size(), "test.plist");
}

}  // namespace

TEST(ParticleDescription, ReadsOurKeys) {
    const auto d = parse(kBurst);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texture, "dot.png");
    EXPECT_EQ(d->maxParticles, 20);
    EXPECT_FLOAT_EQ(d->life, 0.5f);
    EXPECT_FLOAT_EQ(d->emissionRate, 100);
    EXPECT_TRUE(d->additive);
    EXPECT_EQ(d->positionType, ParticlePositionType::Grouped);
    EXPECT_FLOAT_EQ(d->startColor.g, 0);
    // Without a rate, the system fills up over one life.
    const auto derived =
        parse(plist("<key>texture</key><string>a.png</string><key>maxParticles</key>"
                    "<integer>30</integer><key>life</key><integer>2</integer>"));
    ASSERT_TRUE(derived);
    // 30 particles over a life of 2 s make 15 a second. The life is written as an integer here, so
    // a number key need not use the real element.
    EXPECT_FLOAT_EQ(derived->emissionRate, 15);
}

TEST(ParticleDescription, RefusesInvalidFilesWithOneLine) {
    // The base lacks maxParticles, so alone it is the "no max" case. Cases that break another key
    // append a valid limit of 5 first, so that a missing limit is not what gets them refused.
    const std::string base = "<key>texture</key><string>a.png</string><key>life</key><real>1</real>";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not xml", "{\"texture\": 1}"},
        {"unclosed", "<plist><dict><key>texture</key>"},
        {"no dict", "<plist><array/></plist>"},
        {"no texture", plist("<key>maxParticles</key><integer>5</integer><key>life</key><real>1</real>")},
        {"no max", plist(base)},
        {"max as real", plist(base + "<key>maxParticles</key><real>5</real>")},
        {"max too big", plist(base + "<key>maxParticles</key><integer>1000000</integer>")},
        {"text for a number",
         plist(base + "<key>maxParticles</key><integer>5</integer><key>speed</key><real>x</real>")},
        {"infinite", plist(base + "<key>maxParticles</key><integer>5</integer><key>speed</key><real>inf</real>")},
        {"negative life", plist("<key>texture</key><string>a.png</string><key>maxParticles</key><integer>5</integer>"
                                "<key>life</key><real>-1</real>")},
        {"short colour",
         plist(base + "<key>maxParticles</key><integer>5</integer><key>startColor</key><array><real>1</real></array>")},
        {"colour over 1", plist(base + "<key>maxParticles</key><integer>5</integer><key>endColor</key><array>"
                                       "<real>2</real><real>0</real><real>0</real><real>1</real></array>")},
        {"bad position type",
         plist(base + "<key>maxParticles</key><integer>5</integer><key>positionType</key><string>x</string>")},
        {"key without value", plist(base + "<key>maxParticles</key>")},
    };
    for (const auto& [name, text] : cases) {
        // A new capture for each case makes the count below one line per file, not a running
        // total.
        LogCapture logs;
        EXPECT_FALSE(parse(text)) << name;
        // Has to end the test on a mismatch, because the next line indexes the first captured
        // line.
        ASSERT_EQ(logs.lines.size(), 1u) << name;
        EXPECT_NE(logs.lines[0].find("test.plist"), std::string::npos) << logs.lines[0];
    }
}

class ParticleTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePicture("dot.png", 4, 4, {255, 255, 255, 255});
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the whole text is written before a test body loads it.
        std::ofstream(dir + "burst.plist") << kBurst;
        // A fixed seed makes the random choices the same whatever ran before.
        ParticleSystem::seedRandom(7);
    }
    static void advance(double s) { Director::getInstance()->advance(s); }
};

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndResetEmitsAgain) {
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    scene->addChild(p);
    advance(0.3);
    // No particle has reached its life of 0.5 s yet. The rate would give 30 by now and the limit
    // holds it to 20, so more than 10 leaves room for how time is stepped.
    const size_t live = p->getParticleCount();
    EXPECT_GT(live, 10u);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // The oldest particle is now at most 0.4 s old, so some must still be alive although nothing
    // new is emitted.
    advance(0.1);
    EXPECT_GT(p->getParticleCount(), 0u) << "live particles finish their lives";
    EXPECT_LE(p->getParticleCount(), live);
    // 0.7 s have passed since the stop, longer than one life, so even the last particle emitted is
    // gone.
    advance(0.6);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_FALSE(p->isScheduled("__update")) << "a finished system is not updated any more";
    p->setPosition(50, 60);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // Particles can only appear here if the reset also brought back the updates that ended with
    // the last particle.
    advance(0.1);
    EXPECT_GT(p->getParticleCount(), 0u);
}

// Where each particle's centre lands in world space when the system draws.
struct CentreRecorder : DrawSink {
    std::vector<Vec2> centres;
    // Draws no pixels; it keeps the middle of each quad, mapped through the transform it is drawn
    // with.
    void drawQuad(const TextureQuad& q, const AffineTransform& toTarget) override {
        centres.push_back(toTarget.apply({q.dest.getMidX(), q.dest.getMidY()}));
    }
};

TEST_F(ParticleTest, GroupedParticlesMoveWithTheEmitterFreeOnesStay) {
    for (ParticlePositionType type : {ParticlePositionType::Grouped, ParticlePositionType::Free}) {
        Sprite* holder = Sprite::create("dot.png");  // a system can ride on a sprite
        holder->setPosition(20, 20);                 // 4x4, so its corner is at (18, 18)
        scene->addChild(holder);
        ParticleSystem* p = ParticleSystem::create("burst.plist");
        // Replaces the "grouped" read from the file, and has to come before time advances so that
        // the first particle already follows the chosen type.
        p->setPositionType(type);
        holder->addChild(p);
        advance(0.05);
        // Stopping before the holder moves means that all particles were born at (18, 18). Free
        // ones emitted on the way would sit at places in between.
        p->stopSystem();
        holder->runAction(MoveTo::create(0.1f, {40, 20}));
        advance(0.1);
        CentreRecorder seen;
        p->draw(seen, p->getNodeToWorldTransform());
        // Without this an empty recording would pass, since the loop below would check nothing.
        ASSERT_FALSE(seen.centres.empty());
        // The holder's centre goes from (20, 20) to (40, 20), so its corner, the system's origin,
        // goes from (18, 18) to (38, 18).
        const Vec2 expected = type == ParticlePositionType::Grouped ? Vec2(38, 18) : Vec2(18, 18);
        for (Vec2 c : seen.centres) {
            EXPECT_NEAR(c.x, expected.x, 0.01) << (type == ParticlePositionType::Grouped ? "grouped" : "free");
            EXPECT_NEAR(c.y, expected.y, 0.01);
        }
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, DrawnParticlesAreTintedAndAdditive) {
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    p->setPosition(8, 8);
    scene->addChild(p);
    advance(0.1);
    Framebuffer fb;
    fb.resize(16, 16);
    fb.clear({0, 0, 100, 255});
    Renderer::getInstance()->drawNode(p, p->getNodeToParentTransform(), fb.view());
    const Image& img = fb.image();
    // Red particles added onto blue.
    EXPECT_EQ(at(img, 8, 8).r, 255);
    EXPECT_EQ(at(img, 8, 8).g, 0);
    // The white dot tinted red has no blue, so adding it leaves the background's 100. Normal
    // blending of an opaque particle would give 0.
    EXPECT_EQ(at(img, 8, 8).b, 100);
    EXPECT_EQ(at(img, 0, 0), (Color4B{0, 0, 100, 255}));
}

TEST_F(ParticleTest, AMissingFileGivesASystemThatNeverEmits) {
    LogCapture logs;
    ParticleSystem* p = ParticleSystem::create("nothing.plist");
    ASSERT_NE(p, nullptr);
    scene->addChild(p);
    // In a loaded system this starts emission again; here it must not.
    p->resetSystem();
    advance(0.2);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_FALSE(p->isLoaded());
}
