// The face mask is painted by erasing a copy of the face: after a stroke
// the copy is transparent along the stroke and unchanged elsewhere.
#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "tests/game/activities/SpaFixture.h"
#include "tests/support/PaintedTextures.h"

namespace spatest {
namespace {

using engine::Vec2;

constexpr float kBrushCore = 20;    // fully opaque within this radius
constexpr float kBrushRadius = 32;  // nothing beyond

struct Texel {
    uint8_t r, g, b, a;
    bool operator==(const Texel&) const = default;
};

// Texel (x, y) of the copy, origin at the bottom left.
Texel texel(const engine::Image& img, int x, int y) {
    const uint8_t* p = img.data() + (size_t(img.getHeight() - 1 - y) * size_t(img.getWidth()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    return p.distance(a + ab * t);
}

class SpaMaskPixelTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        // The character gets opaque skin and the brush a soft round shape,
        // so that copying and erasing leave pixels.
        pixels_ = std::make_unique<pmtest::PaintedTextures>(textures());
        pixels_->paint("Spa_Character.png", pmtest::solidShade({246, 205, 178, 255}));
        pixels_->paint("Sv_Brush.png", pmtest::softBrushShade(kBrushCore, kBrushRadius));
        engine::setTextureProvider(pixels_.get());
        startSpa();
    }
    void TearDown() override {
        engine::setTextureProvider(&textures());
        SpaTest::TearDown();
    }
    engine::Image copy() const { return spa->getMaskTexture()->newImage(); }
    // Where step 4's brush lands for a finger at content point `finger`.
    static Vec2 brushFor(Vec2 finger) { return finger + spa::kFootprints[3].offset; }

    std::unique_ptr<pmtest::PaintedTextures> pixels_;
};

TEST_F(SpaMaskPixelTest, AStrokeClearsTheCopyAlongItsPathAndNowhereElse) {
    playTo(4);
    const Vec2 pickUpPoint = entry(4)->getPosition();
    pickUp(4);
    ASSERT_TRUE(spa->isSnapshotTaken());
    const engine::Image before = copy();
    EXPECT_EQ(texel(before, 318, 463), (Texel{246, 205, 178, 255}));  // the face was copied
    EXPECT_EQ(texel(before, 630, 1300).a, 0);                         // nothing else was

    const Vec2 from{200, 240}, to{300, 240};
    touchMoved(onScreen(from));
    for (int i = 1; i <= 10; ++i) touchMoved(onScreen(from + (to - from) * (i / 10.0f)));
    ASSERT_EQ(spa->getToolStep(), 4);
    const engine::Image after = copy();

    const Vec2 a = brushFor(from), b = brushFor(to);
    for (float x = a.x; x <= b.x; x += 5)
        EXPECT_EQ(texel(after, int(x), int(a.y)), (Texel{0, 0, 0, 0})) << "on the stroke at x " << x;
    // Every texel farther from the stroke than the brush reaches is as it was
    // (the stroke also ran in from the point of pick-up).
    const Vec2 leadIn = brushFor(pickUpPoint);
    int changedFar = 0, cleared = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = std::min(distanceToSegment(p, a, b), distanceToSegment(p, leadIn, a));
            const bool same = texel(after, x, y) == texel(before, x, y);
            if (d > kBrushRadius + 1 && !same) ++changedFar;
            if (!same) ++cleared;
        }
    EXPECT_EQ(changedFar, 0);
    EXPECT_GT(cleared, 100 * 2 * int(kBrushCore));
}

TEST_F(SpaMaskPixelTest, ShortMovesPaintNothingButMoveTheStrokeOn) {
    playTo(4);
    pickUp(4);
    const Vec2 start{200, 240};
    touchMoved(onScreen(start));
    const engine::Image settled = copy();

    // Forty moves of 2 units: 80 units travelled, nothing painted.
    Vec2 finger = start;
    for (int i = 0; i < 40; ++i) {
        finger = finger + Vec2(2, 0);
        touchMoved(onScreen(finger));
    }
    const engine::Image afterShort = copy();
    EXPECT_EQ(
        std::memcmp(afterShort.data(), settled.data(), size_t(settled.getWidth()) * size_t(settled.getHeight()) * 4),
        0);

    // A 3-unit move paints from where the finger last was, not from the start
    // of the short moves.
    touchMoved(onScreen(finger + Vec2(3, 0)));
    const engine::Image afterLong = copy();
    const Vec2 end = brushFor(finger);
    EXPECT_EQ(texel(afterLong, int(end.x + 1), int(end.y)), (Texel{0, 0, 0, 0}));
    const Vec2 middle = brushFor(start + Vec2(40, 0));  // 40 units from both ends
    EXPECT_EQ(texel(afterLong, int(middle.x), int(middle.y)), texel(settled, int(middle.x), int(middle.y)));
    EXPECT_EQ(texel(settled, int(middle.x), int(middle.y)).a, 255);
}

}  // namespace
}  // namespace spatest
