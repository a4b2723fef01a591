// The pattern is rubbed in by erasing a copy of the card: after a stroke
// the copy is transparent along the stroke and unchanged elsewhere; short
// moves erase nothing; a main thumb leaves the partly erased copy as it is.
#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "tests/game/activities/InvitationCardFixture.h"
#include "tests/support/PaintedTextures.h"

namespace invitetest {
namespace {

using engine::Vec2;

constexpr float kBrushCore = 20;    // fully opaque within this radius
constexpr float kBrushRadius = 32;  // nothing beyond
constexpr uint8_t kCardColour[4] = {250, 240, 210, 255};

struct Texel {
    uint8_t r, g, b, a;
    bool operator==(const Texel&) const = default;
};
constexpr Texel kClear{0, 0, 0, 0};
constexpr Texel kCard{kCardColour[0], kCardColour[1], kCardColour[2], kCardColour[3]};

// Texel (x, y) of the mask, origin at the bottom left.
Texel texel(const engine::Image& img, int x, int y) {
    const uint8_t* p = img.data() + (size_t(img.getHeight() - 1 - y) * size_t(img.getWidth()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}
Texel texel(const engine::Image& img, Vec2 p) { return texel(img, int(p.x), int(p.y)); }

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = std::clamp(len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0, 0.f, 1.f);
    return p.distance(a + ab * t);
}

bool samePixels(const engine::Image& a, const engine::Image& b) {
    return std::memcmp(a.data(), b.data(), size_t(a.getWidth()) * size_t(a.getHeight()) * 4) == 0;
}

class InvitationMaskPixelTest : public InvitationCardTest {
protected:
    void SetUp() override {
        InvitationCardTest::SetUp();
        // The card gets opaque paper and the brush a soft round shape, so
        // that copying and erasing leave pixels.
        pixels_ = std::make_unique<pmtest::PaintedTextures>(textures());
        pixels_->paint([](const std::string& name) {
            const engine::Color4B paper{kCardColour[0], kCardColour[1], kCardColour[2], kCardColour[3]};
            return name.rfind("Invite_UseItm_1_", 0) == 0 ? pmtest::solidShade(paper) : pmtest::Shade{};
        });
        pixels_->paint("Sv_Brush.png", pmtest::softBrushShade(kBrushCore, kBrushRadius));
        engine::setTextureProvider(pixels_.get());
        start();
        armPattern();
    }
    void TearDown() override {
        engine::setTextureProvider(&textures());
        InvitationCardTest::TearDown();
    }
    engine::Image mask() const { return view->getMaskTexture()->newImage(); }
    // Finger down at `from` (on the card), then `steps` even moves to `to`.
    void stroke(Vec2 from, Vec2 to, int steps) {
        touchBegan(onScreen(from));
        ASSERT_TRUE(view->isRubbing());
        for (int i = 1; i <= steps; ++i) touchMoved(onScreen(from + (to - from) * (float(i) / float(steps))));
    }

    std::unique_ptr<pmtest::PaintedTextures> pixels_;
};

TEST_F(InvitationMaskPixelTest, TheCopyHoldsTheCardAloneAndAStrokeClearsItAlongItsPath) {
    const engine::Image before = mask();
    EXPECT_EQ(texel(before, cardItem(1)->getPosition()), kCard);  // the card was copied
    EXPECT_EQ(texel(before, 100, 300), kClear);                   // nothing else was
    EXPECT_TRUE(view->getOpenCard()->isVisible());

    const Vec2 from{300, 700}, to{400, 700};
    stroke(from, to, 10);
    const engine::Image after = mask();
    for (float x = from.x; x < to.x; x += 5) EXPECT_EQ(texel(after, {x, from.y}), kClear) << "on the stroke at x " << x;
    int changedFar = 0, cleared = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x) {
            const bool same = texel(after, x, y) == texel(before, x, y);
            if (!same && distanceToSegment({x + 0.5f, y + 0.5f}, from, to) > kBrushRadius + 1) ++changedFar;
            if (!same) ++cleared;
        }
    EXPECT_EQ(changedFar, 0);
    EXPECT_GT(cleared, 100 * 2 * int(kBrushCore));
}

TEST_F(InvitationMaskPixelTest, MovesOfAtMostTwoUnitsEraseNothingButMoveTheStrokeOn) {
    const Vec2 start{300, 650};
    touchBegan(onScreen(start));
    const engine::Image settled = mask();

    // Forty moves of 2 units: 80 units travelled, nothing erased.
    Vec2 finger = start;
    for (int i = 0; i < 40; ++i) {
        finger = finger + Vec2(2, 0);
        touchMoved(onScreen(finger));
    }
    EXPECT_TRUE(samePixels(mask(), settled));
    EXPECT_NEAR(view->getLastRubPoint().x, finger.x, 1e-3);

    // A 3-unit move erases from where the finger last was, not from the
    // start of the short moves.
    touchMoved(onScreen(finger + Vec2(3, 0)));
    const engine::Image afterLong = mask();
    EXPECT_EQ(texel(afterLong, finger + Vec2(1, 0)), kClear);
    const Vec2 middle = start + Vec2(40, 0);  // 40 units from both ends
    EXPECT_EQ(texel(afterLong, middle), kCard);
}

TEST_F(InvitationMaskPixelTest, AnotherCategoryKeepsThePartlyErasedCopyUntilAPatternIsChosenAgain) {
    const Vec2 from{300, 700}, to{400, 700};
    stroke(from, to, 10);
    touchEnded(onScreen(to));
    const engine::Image erased = mask();

    tapNode(mainThumb(1));
    advance(1.05 + kMargin);
    EXPECT_TRUE(samePixels(mask(), erased));
    EXPECT_EQ(texel(mask(), {350, 700}), kClear);

    tapNode(mainThumb(2));
    advance(1.05 + kMargin);
    chooseAndSettle(2);
    EXPECT_EQ(texel(mask(), {350, 700}), kCard);  // a fresh copy of the card
}

TEST_F(InvitationMaskPixelTest, TheCompletedRubUncoversTheWholePattern) {
    touchBegan(onScreen(view->getRubPreview()->getPosition()));
    crossCheckPoints(1, 25);
    const engine::Image done = mask();
    EXPECT_EQ(texel(done, cardItem(1)->getPosition()), kClear);
    EXPECT_EQ(texel(done, 220, 580), kClear);  // a corner the finger never reached
}

}  // namespace
}  // namespace invitetest
