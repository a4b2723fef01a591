// Drawing into render targets: the banner's squeeze kept out of pictures,
// the erase canvas over the content layer, and pictures saved to files and
// read back. Pixels are the behaviour here, so the tests read them.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "game/frame/SceneCapture.h"
#include "game/frame/UnsqueezeGuard.h"
#include "tests/game/frame/CanvasActivity.h"
#include "tests/support/GameTest.h"

namespace drawtest {
namespace {

using engine::Color4B;
using engine::Vec2;

// Comparisons with this value look at all four channels, so a texel counts as erased only when its
// colour is gone along with its alpha.
constexpr Color4B kClear{0, 0, 0, 0};

// Texel (x, y) of a picture held top row first, origin at the bottom left.
Color4B texel(const std::vector<uint8_t>& px, int width, int height, int x, int y) {
    // Rows are stored from the top down while y counts from the bottom up, so the row is flipped.
    // In a picture 640 wide and 800 high, (20, 20) lies in stored row 779, at byte (779 * 640 +
    // 20) * 4 = 1994320. Callers must keep x and y inside the picture.
    const uint8_t* p = &px[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}
Color4B texel(const engine::Image& img, int x, int y) {
    return texel(img.pixels(), img.getWidth(), img.getHeight(), x, y);
}
Color4B texel(const engine::Texture* t, int x, int y) {
    return texel(t->pixels(), t->getPixelsWide(), t->getPixelsHigh(), x, y);
}

// Projects p onto the line and clamps t to the segment, so a point past an end is measured to that
// end. For a = (0, 0) and b = (10, 0), the point (5, 3) gives t = 0.5 and distance 3, while (13,
// 4) gives t = 1.3, clamped to 1, and distance 5. A segment of no length uses t = 0, the distance
// to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0;
    return p.distance(a + ab * t);
}

// What a save's callback left behind. The count tells a report that never came from one that came
// twice, which ok alone could not.
struct SaveReport {
    int calls = 0;
    bool ok = false;
    std::string path;
};

class DrawTargetsTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        pmtest::GameTest::SetUp();
        pixels_ = canvasPictures(textures());
        // The provider has to be in place before the scene is created, because buildScene makes
        // the card sprite, and the sprite needs the painted picture.
        engine::setTextureProvider(pixels_.get());
        runScene(CanvasActivity::createScene());
        activity = find<CanvasActivity>("CakeDecoration");
        ASSERT_NE(activity, nullptr);
        ASSERT_TRUE(activity->canvas.isPresent());
    }
    void TearDown() override {
        // The order matters: writes finish first, one frame delivers their reports, and the cache
        // is emptied so that no painted picture reaches the next test. The shared provider is put
        // back before pixels_, which the engine knows only by raw pointer, is destroyed with the
        // fixture.
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(&textures());
        pmtest::GameTest::TearDown();
    }

    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    // A snapshot of the canvas: later erasing does not change it, so a test can hold one as the
    // state before a stroke.
    engine::Image canvasPicture() const { return activity->canvas.target()->newImage(); }

    // The callback keeps a reference to the report, so the report must live until the save has
    // reported; tests call finishSaves before theirs goes out of scope. No owner is set here, so a
    // test that needs one adds it.
    frame::PictureSave saveAs(const std::string& name, SaveReport& report, bool emptyCache = false) {
        frame::PictureSave save;
        save.fileName = name;
        save.emptyTextureCache = emptyCache;
        save.done = [&report](bool ok, const std::string& path) {
            ++report.calls;
            report.ok = ok;
            report.path = path;
        };
        return save;
    }
    // Lets every save finish and its report arrive.
    void finishSaves() {
        // Both steps are needed: waiting completes the writing, but the callback runs only at a
        // later frame.
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
    }
    // The picture at `path` as the game loads it back.
    static engine::Texture* loadBack(const std::string& path) {
        // This goes through the texture cache, so a path that was loaded before can give the
        // earlier picture unless the save emptied the cache.
        return engine::TextureCache::getInstance()->addImage(path);
    }

    std::unique_ptr<pmtest::PaintedTextures> pixels_;
    // Borrowed from the running scene, so it is valid only while that scene runs.
    CanvasActivity* activity = nullptr;
};

// --- the unsqueeze guard ----------------------------------------------------

TEST_F(DrawTargetsTest, TheGuardPutsBackExactlyTheScaleTheSceneHad) {
    // The scene's scale and the stored AdScale differ in the last two rows. A guard that restored
    // from the stored value would turn 0.95 into 0.9 and 0.9 into 1, and fail there.
    struct Case {
        float sceneScale, storedAdScale;
        const char* what;
    };
    for (const Case c :
         {Case{1, 1, "no banner"}, Case{0.9f, 0.9f, "squeezed by a banner"},
          Case{0.95f, 0.9f, "a squeeze still on its way"}, Case{0.9f, 1, "coming back from a squeeze"}}) {
        SCOPED_TRACE(c.what);
        NativeBridge::getInstance()->SetUserDefaultFloat("AdScale", c.storedAdScale);
        scene()->setScaleY(c.sceneScale);
        {
            // The inner block ends the guard's life, and its destructor puts the scale back before
            // the checks that follow.
            frame::UnsqueezeGuard unsqueezed;
            EXPECT_EQ(scene()->getScaleY(), 1);
        }
        EXPECT_EQ(scene()->getScaleY(), c.sceneScale);
        EXPECT_EQ(scene()->getScaleX(), 1);
    }
}

TEST_F(DrawTargetsTest, PixelsDrawnUnderTheGuardAreUnsqueezed) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The card's position is in content-layer units, so the layer's offset is added to get the
    // column in a picture of the whole scene. A vertical squeeze does not shift columns.
    const int column = int(kCardAt.x + GameLayerPositionX);
    // Texels of the card's colour in one column through it: its height.
    auto cardHeightInPicture = [&] {
        engine::RenderTexture* picture = engine::RenderTexture::create(int(visible.width), int(visible.height));
        picture->beginWithClear(0, 0, 0, 0);
        picture->visit(scene());
        picture->end();
        const engine::Image img = picture->newImage();
        int n = 0;
        // Only exact matches count, so blended texels at the card's edges drop out; the tolerances
        // below allow for them.
        for (int y = 0; y < img.getHeight(); ++y) n += texel(img, column, y) == kCardColour;
        return n;
    };
    scene()->setScaleY(0.9f);
    // The card is 200 high: about 180 texels match while squeezed, and about 200 under the guard.
    EXPECT_NEAR(cardHeightInPicture(), 0.9 * kCardHeight, 2) << "the squeeze shows without the guard";
    {
        frame::UnsqueezeGuard unsqueezed;
        EXPECT_NEAR(cardHeightInPicture(), kCardHeight, 1);
    }
    EXPECT_EQ(scene()->getScaleY(), 0.9f);
}

// --- the erase canvas -------------------------------------------------------

TEST_F(DrawTargetsTest, ACopyLaysTheNodesOverTheirOwnPlacesAndLeavesTheSceneAsItWas) {
    // The scene squeeze, the layer's scale and its offset are all set to values that would
    // displace or resize the card if they leaked into the copy.
    scene()->setScaleY(0.9f);
    activity->contentLayer->setScale(1.25f);
    const Vec2 layerAt = activity->contentLayer->getPosition();
    activity->canvas.copy({activity->card});

    const engine::Image copy = canvasPicture();
    // The canvas has one texel for each unit of the content layer, which is why layer points serve
    // directly as texel coordinates in these tests.
    EXPECT_EQ(copy.getWidth(), int(activity->contentLayer->getContentSize().width));
    EXPECT_EQ(copy.getHeight(), int(activity->contentLayer->getContentSize().height));
    EXPECT_EQ(texel(copy, int(kCardAt.x), int(kCardAt.y)), kCardColour);
    // The card's left edge is at 320 - 150 = 170, so texel 171 must be card and texel 168 must be
    // clear. A copy at a wrong scale or offset would miss one of them.
    EXPECT_EQ(texel(copy, int(kCardAt.x) - kCardWidth / 2 + 1, int(kCardAt.y)), kCardColour);
    EXPECT_EQ(texel(copy, int(kCardAt.x) - kCardWidth / 2 - 2, int(kCardAt.y)), kClear);
    EXPECT_EQ(activity->contentLayer->getPosition(), layerAt);
    EXPECT_EQ(activity->contentLayer->getScaleX(), 1.25f);
    EXPECT_EQ(activity->contentLayer->getScaleY(), 1.25f);
    EXPECT_EQ(scene()->getScaleY(), 0.9f);

    // A hidden node leaves nothing, and a copy starts from a clear picture.
    activity->card->setVisible(false);
    activity->canvas.copy({activity->card});
    EXPECT_EQ(texel(canvasPicture(), int(kCardAt.x), int(kCardAt.y)), kClear);
}

TEST_F(DrawTargetsTest, AnEraseStrokeLeavesTransparentTexelsAlongItsPathOnly) {
    activity->canvas.copy({activity->card});
    const engine::Image before = canvasPicture();
    // The stroke is about 184 units long and lies wholly on the card, which spans x 170 to 470 and
    // y 500 to 700, so there is colour to remove along all of it.
    const Vec2 from{220, 590}, to{400, 630};
    activity->canvas.eraseStroke(from, to, kBrush);
    const engine::Image after = canvasPicture();

    // Sampling stops near 0.95, about 9 units before the end, because a stroke does not promise a
    // stamp at its end point.
    for (float t = 0; t <= 0.95f; t += 0.05f) {
        const Vec2 p = from + (to - from) * t;
        EXPECT_EQ(texel(after, int(p.x), int(p.y)), kClear) << "on the stroke at " << p.x << ", " << p.y;
    }
    int changedFar = 0, cleared = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x) {
            const bool same = texel(after, x, y) == texel(before, x, y);
            if (!same) ++cleared;
            // Measured from the texel's centre, with one unit of slack beyond the brush's outer
            // radius for blended edges: a change more than 13 units from the path fails.
            if (!same && distanceToSegment({x + 0.5f, y + 0.5f}, from, to) > kBrushRadius + 1) ++changedFar;
        }
    EXPECT_EQ(changedFar, 0);
    // A lower bound, so that a stroke that erased almost nothing cannot pass: 184.4 long, 16 wide
    // and nine tenths of that is 2655 texels.
    EXPECT_GT(cleared, int(from.distance(to) * 2 * kBrushCore * 0.9f));

    activity->canvas.clear();
    // The point (420, 680) is on the card and well away from the stroke, so it still held the
    // card's colour until clear().
    EXPECT_EQ(texel(canvasPicture(), int(kCardAt.x) + 100, int(kCardAt.y) + 80), kClear);
}

TEST_F(DrawTargetsTest, StampsFallEverySpacingAndGrowWithTheBrushScale) {
    activity->canvas.copy({activity->card});
    // Reads the canvas afresh at each call, so it sees every erase made so far.
    auto erasedAt = [&](float x, float y) { return texel(canvasPicture(), int(x), int(y)) == kClear; };

    // 130 units at a spacing of 40: stamps at 200, 240 and 280, none at the
    // end point (the next stroke starts there).
    frame::Brush sparse = kBrush;
    sparse.spacing = 40;
    activity->canvas.eraseStroke({200, 600}, {330, 600}, sparse);
    for (float x : {200.f, 240.f, 280.f}) EXPECT_TRUE(erasedAt(x, 600)) << x;
    // 220 and 260 lie 20 units from the nearest stamps, beyond the brush's outer radius of 12, so
    // the gaps between stamps must keep the card's colour whole.
    for (float x : {220.f, 260.f, 300.f, 330.f}) EXPECT_FALSE(erasedAt(x, 600)) << x;

    // Shorter than one spacing: nothing.
    activity->canvas.eraseStroke({200, 650}, {239, 650}, sparse);
    EXPECT_FALSE(erasedAt(200, 650));

    // One stamp at scale 2 (a bite) clears twice the radius.
    frame::Brush big = kBrush;
    big.scale = 2;
    activity->canvas.eraseStamp({400, 560}, big);
    // The probe is 1.8 * 8 = 14.4 units from the centre: inside the doubled core of 16, but
    // outside the plain brush's full radius of 12. The same offset is therefore erased at scale 2
    // and left alone at scale 1.
    EXPECT_TRUE(erasedAt(400 + 1.8f * kBrushCore, 560));
    // 26 units out is just past the doubled outer radius of 24.
    EXPECT_FALSE(erasedAt(400 + 2 * kBrushRadius + 2, 560));
    activity->canvas.eraseStamp({300, 560}, kBrush);
    EXPECT_FALSE(erasedAt(300 + 1.8f * kBrushCore, 560));
}

TEST_F(DrawTargetsTest, ACanvasTooLargeForARenderTargetIsAbsentAndDoesNothing) {
    engine::Node* odd = engine::Node::create();
    // The canvas takes its size from the node it covers, so a node this wide asks for a target
    // that cannot be made.
    odd->setContentSize({9000, 100});
    activity->contentLayer->addChild(odd);
    frame::EraseCanvas canvas;
    EXPECT_FALSE(canvas.create(odd, 2, "oddCanvas"));
    EXPECT_EQ(countLog("render target"), 1u);
    EXPECT_FALSE(canvas.isPresent());
    EXPECT_EQ(canvas.target(), nullptr);
    EXPECT_EQ(find("oddCanvas"), nullptr);
    // No expectation follows these calls: getting through them without a target is the check, so
    // activities need not test isPresent() before each one.
    canvas.copy({activity->card});
    canvas.eraseStroke({0, 0}, {50, 50}, kBrush);
    canvas.eraseStamp({10, 10}, kBrush);
    canvas.clear();
}

// --- capture ----------------------------------------------------------------

TEST_F(DrawTargetsTest, ACaptureReportsSuccessAndItsFileHoldsTheDrawnPixels) {
    SaveReport report;
    // The card is drawn at its own position, without its parent layer's offset, so its centre is
    // expected at texel (320, 600) of the picture.
    frame::captureToFile(activity->card, 640, 800, saveAs("Test_Capture.png", report));
    EXPECT_EQ(report.calls, 0) << "reported at a later frame";
    finishSaves();
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.path, writableDir() + "Test_Capture.png");

    const engine::Texture* back = loadBack(report.path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPixelsWide(), 640);
    EXPECT_EQ(back->getPixelsHigh(), 800);
    EXPECT_EQ(texel(back, int(kCardAt.x), int(kCardAt.y)), kCardColour);
    // A point off the card must come back transparent, which shows that the alpha channel survives
    // the file.
    EXPECT_EQ(texel(back, 20, 20), kClear);
}

TEST_F(DrawTargetsTest, ACaptureThatCannotBeSavedReportsFailure) {
    // A writable directory under a plain file cannot exist.
    std::FILE* plain = std::fopen((writableDir() + "plain").c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    struct Case {
        const char* name;
        bool unwritableDirectory;
    };
    // The first three names are refused for themselves: two contain a directory part and one is
    // empty. The last name is fine and fails only because of its directory. That row must stay
    // last, since the writable path is put back only after the loop.
    for (const Case c :
         {Case{"../escape.png", false}, Case{"sub/photo.png", false}, Case{"", false}, Case{"photo.png", true}}) {
        SCOPED_TRACE(c.name);
        if (c.unwritableDirectory) engine::FileUtils::getInstance()->setWritablePath(writableDir() + "plain/");
        SaveReport report;
        frame::captureToFile(activity->card, 64, 64, saveAs(c.name, report));
        EXPECT_EQ(report.calls, 0) << "reported at a later frame";
        finishSaves();
        EXPECT_EQ(report.calls, 1);
        EXPECT_FALSE(report.ok);
    }
    engine::FileUtils::getInstance()->setWritablePath(writableDir());

    SaveReport noTarget;
    // A width of zero gives no render target, yet the callback still comes exactly once, so a
    // caller waiting for it is not left hanging.
    frame::captureToFile(activity->card, 0, 64, saveAs("empty.png", noTarget));
    finishSaves();
    EXPECT_EQ(noTarget.calls, 1);
    EXPECT_FALSE(noTarget.ok);
}

// The picture stays in memory, whether or not a file is made of it (the
// photo shoot shows it when the file cannot be written).
TEST_F(DrawTargetsTest, ACapturedPictureIsKeptInMemoryWithoutAFile) {
    // The picture is not in the scene, so this reference is what keeps it alive.
    const engine::RefPtr<engine::RenderTexture> picture = frame::capturePicture(activity->card, 640, 800);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getParent(), nullptr) << "not added to the scene";
    const engine::Texture* kept = picture->getTexture();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(texel(kept, int(kCardAt.x), int(kCardAt.y)), kCardColour);
    EXPECT_EQ(texel(kept, 20, 20), kClear);
    EXPECT_EQ(engine::PictureSaver::getInstance()->pendingCount(), 0u) << "no file is written";
    // Without a node or without a size the result is an empty pointer, which callers can test.
    EXPECT_FALSE(frame::capturePicture(nullptr, 640, 800));
    EXPECT_FALSE(frame::capturePicture(activity->card, 0, 800));
}

// The cake's flattening: the painted layer is saved and read back, then
// painted on and saved again under the same name.
TEST_F(DrawTargetsTest, ASavedPictureReadsBackNewEveryTimeTheCacheIsEmptied) {
    activity->canvas.copy({activity->card});
    const std::string path = writableDir() + "BGS.png";
    // The card's centre, opaque in the first save and erased in the second, so this one texel
    // tells the two versions of the file apart.
    const Vec2 bite = kCardAt;

    SaveReport first;
    frame::saveToFile(activity->canvas.target(), saveAs("BGS.png", first, /*emptyCache=*/true));
    // Read at once, before the file was ever written: the load waits for it.
    // Held as a sprite holds it: emptying the cache does not take it away.
    const engine::RefPtr<engine::Texture> whole(loadBack(path));
    ASSERT_TRUE(whole);
    EXPECT_EQ(texel(whole.get(), int(bite.x), int(bite.y)), kCardColour);
    finishSaves();
    EXPECT_TRUE(first.ok);

    activity->canvas.eraseStamp(bite, kBrush);
    SaveReport second;
    // The name is the same as before, so without emptying the cache the next load could return the
    // picture from the first save.
    frame::saveToFile(activity->canvas.target(), saveAs("BGS.png", second, /*emptyCache=*/true));
    const engine::Texture* bitten = loadBack(path);
    ASSERT_NE(bitten, nullptr);
    EXPECT_EQ(texel(bitten, int(bite.x), int(bite.y)), kClear);
    EXPECT_EQ(texel(whole.get(), int(bite.x), int(bite.y)), kCardColour) << "a sprite keeps the picture it had";
    finishSaves();
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(find("cardCopy"), activity->canvas.target()) << "the saved layer stays in the scene";
}

TEST_F(DrawTargetsTest, ACaptureWhoseActivityHasLeftReportsNothing) {
    SaveReport report;
    frame::PictureSave save = saveAs("Test_Capture.png", report);
    // Ties the report to the activity: once the activity has gone, the callback must not run,
    // since it could refer to things that left with it.
    save.owner = activity;
    frame::captureToFile(activity->card, 64, 64, save);
    runScene(engine::Scene::create());
    // Replacing the scene ended the activity's life, so the fixture's pointer is dropped rather
    // than left dangling.
    activity = nullptr;
    finishSaves();
    // Extra frames give a late report the chance to show itself before the count is checked.
    frames(2);
    EXPECT_EQ(report.calls, 0);
}

// The photo: the content layer stands at the origin squeezed to 0.7 while
// the whole activity is drawn.
TEST_F(DrawTargetsTest, TheContentLayerSqueezedForAPhotoShowsSoInItAndComesBack) {
    const Vec2 layerAt = activity->contentLayer->getPosition();
    SaveReport report;
    {
        // The layer keeps this place and squeeze only while the object lives, so the capture has
        // to be made inside the block. Writing the file may go on after it, as the pixels have
        // been drawn by then.
        frame::ContentLayerAtOrigin forThePhoto(activity->contentLayer, 0.7f);
        EXPECT_EQ(activity->contentLayer->getPosition(), Vec2(0, 0));
        frame::captureToFile(activity, 640, 1136, saveAs("Test_Photo.png", report));
    }
    EXPECT_EQ(activity->contentLayer->getPosition(), layerAt);
    EXPECT_EQ(activity->contentLayer->getScaleX(), 1);
    finishSaves();
    ASSERT_TRUE(report.ok);
    const engine::Texture* photo = loadBack(report.path);
    ASSERT_NE(photo, nullptr);
    int cardWidth = 0;
    // Counts card texels along one row: 0.7 * 300 gives about 210, where an unsqueezed layer would
    // give 300.
    for (int x = 0; x < photo->getPixelsWide(); ++x) cardWidth += texel(photo, x, int(kCardAt.y)) == kCardColour;
    EXPECT_NEAR(cardWidth, 0.7 * kCardWidth, 2);
}

}  // namespace
}  // namespace drawtest
