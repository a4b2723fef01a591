/*
 * Tests drawing by reading back single pixels whose colours are worked out by hand. The tests
 * write tiny PNG files into the fixture's directory, load them as sprites and draw the node tree
 * either into a fresh framebuffer or into a RenderTexture. Pixel rows count from the bottom, as
 * node coordinates do. Later tests follow pictures through saving, the texture and frame caches,
 * and failure reports. These share singletons such as TextureCache, PictureSaver and FileUtils, so
 * state changed there reaches beyond one call. A save with a callback needs a frame to start, a
 * wait for the writer and a further frame to deliver the result.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/engine/LogCapture.h"

using namespace engine;

namespace {

// Draws `root` into a fresh w x h frame cleared to `bg` and returns it.
Image drawn(Node* root, int w, int h, Color4B bg = {0, 0, 0, 255}) {
    // The root's own transform is the starting matrix, so the root's position counts while a
    // parent above it would be ignored. Each call uses a new framebuffer, so no pixels carry over
    // between two draws in one test.
    Framebuffer fb;
    fb.resize(w, h);
    fb.clear(bg);
    Renderer::getInstance()->drawNode(root, root->getNodeToParentTransform(), fb.view());
    return fb.image();
}

// The default anchor is the bottom-left corner, so `pos` is the lowest pixel covered: a picture 10
// wide at x = 20 fills x 20..29. With a centre anchor the expected pixels would shift by half the
// picture.
Sprite* spriteAt(const std::string& file, Vec2 pos, Vec2 anchor = {0, 0}) {
    Sprite* s = Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(pos);
    return s;
}

}  // namespace

TEST_F(RenderTest, SpriteCompositesAtItsPositionWithOpacityAndTint) {
    // With the last argument true, the second colour fills the top-left quarter: here columns 0..4
    // and, counted from the bottom, rows 3..5.
    writePicture("red.png", 10, 6, {255, 0, 0, 255}, {0, 0, 255, 255}, true);
    Node* root = Node::create();
    Sprite* s = spriteAt("red.png", {20, 30});
    root->addChild(s);
    Image plain = drawn(root, 64, 64, {0, 0, 0, 255});
    // Bottom-left origin: the picture's bottom row sits on y = 30, and its
    // top-left quarter (blue) is at the top left.
    EXPECT_EQ(at(plain, 20, 30), (Color4B{255, 0, 0, 255}));
    // The 10 x 6 picture covers x 20..29 and y 30..35. These four points check both ends of its
    // top row and the first pixel outside it to the left and above, so a shift by one pixel is
    // caught.
    EXPECT_EQ(at(plain, 20, 35), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(at(plain, 29, 35), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(plain, 19, 30), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(plain, 20, 36), (Color4B{0, 0, 0, 255}));

    // The picture has only red at the checked point, so the tint's green and blue change nothing.
    // The background's blue gives 200 * 127/255 = 99.6, rounded to 100.
    s->setOpacity(128);
    s->setColor({150, 250, 200});
    Image faded = drawn(root, 64, 64, {0, 0, 200, 255});
    // Colour: 255 * 150/255 * 128/255 = 75; the background keeps 127/255.
    EXPECT_EQ(at(faded, 25, 31), (Color4B{75, 0, 100, 255}));
}

// Opacity does not pass down: activities fade a parent out while its
// children stay fully drawn (and the other way round).
TEST_F(RenderTest, AChildUnderAFadedParentIsDrawnAtItsOwnOpacity) {
    writePicture("red.png", 8, 8, {255, 0, 0, 255});
    writePicture("green.png", 8, 8, {0, 255, 0, 255});
    // Second case: the parent alone gives 255 * 100/255 = 100 red over black, while the opaque
    // child hides it fully. Third case: a child at 128 over full red leaves 255 * 127/255 = 127
    // red and adds 128 green.
    const struct {
        uint8_t parent, child;
        Color4B childPixel, parentPixel;
    } cases[] = {
        {0, 255, {0, 255, 0, 255}, {0, 0, 0, 255}},
        {100, 255, {0, 255, 0, 255}, {100, 0, 0, 255}},
        {255, 128, {127, 128, 0, 255}, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        Sprite* parent = spriteAt("red.png", {8, 8});
        Sprite* child = spriteAt("green.png", {4, 0});  // parent space: over the parent's right half
        parent->addChild(child);
        root->addChild(parent);
        parent->setOpacity(c.parent);
        child->setOpacity(c.child);
        Image img = drawn(root, 32, 32, {0, 0, 0, 255});
        // The parent covers x 8..15 and the child starts at 8 + 4 = 12, so x = 14 lies in both and
        // x = 9 in the parent alone.
        EXPECT_EQ(at(img, 14, 10), c.childPixel) << int(c.parent) << "/" << int(c.child);
        EXPECT_EQ(at(img, 9, 10), c.parentPixel) << int(c.parent) << "/" << int(c.child);
    }
}

TEST_F(RenderTest, OrderFollowsGlobalZThenLocalZThenInsertion) {
    writePicture("r.png", 4, 4, {255, 0, 0, 255});
    writePicture("g.png", 4, 4, {0, 255, 0, 255});
    writePicture("b.png", 4, 4, {0, 0, 255, 255});
    // Blue is both the root and the parent, so its own place in the order is tested against its
    // children's local z as well.
    struct Case {
        const char* name;
        int zR, zG;     // local z of red and green (children of blue)
        float globalR;  // global z of red
        Color4B expected;
    };
    // In the third case green (-2) draws first, red (-1) next and blue last, so blue shows. In the
    // fourth red has the lowest local z, yet its global z of 1 puts it on top of nodes whose
    // global z was not set.
    const Case cases[] = {
        {"insertion order: green added last", 0, 0, 0, {0, 255, 0, 255}},
        {"local z lifts red", 1, 0, 0, {255, 0, 0, 255}},
        {"negative z goes under the parent", -1, -2, 0, {0, 0, 255, 255}},
        {"global z beats everything", -5, 3, 1, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        // Blue covers 2..5 on both axes and the children sit exactly on it, so pixel (3, 3)
        // belongs to all three and shows whichever was drawn last.
        Sprite* blue = spriteAt("b.png", {2, 2});
        Sprite* red = spriteAt("r.png", {0, 0});
        Sprite* green = spriteAt("g.png", {0, 0});
        red->setGlobalZOrder(c.globalR);
        blue->addChild(red, c.zR);
        blue->addChild(green, c.zG);
        EXPECT_EQ(at(drawn(blue, 8, 8), 3, 3), c.expected) << c.name;
    }
}

TEST_F(RenderTest, HiddenNodesAndTheirChildrenDrawNothing) {
    writePicture("w.png", 4, 4, {255, 255, 255, 255});
    Node* root = Node::create();
    Sprite* parent = spriteAt("w.png", {0, 0});
    // The child starts where the 4-pixel parent ends. Pixel (5, 1) therefore belongs to the child
    // alone and (1, 1) to the parent alone, which tells the two visibility flags apart.
    Sprite* child = spriteAt("w.png", {4, 0});
    parent->addChild(child);
    root->addChild(parent);
    parent->setVisible(false);
    EXPECT_EQ(at(drawn(root, 16, 8), 5, 1), (Color4B{0, 0, 0, 255}));
    parent->setVisible(true);
    child->setVisible(false);
    const Image img = drawn(root, 16, 8);
    EXPECT_EQ(at(img, 1, 1), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(at(img, 5, 1), (Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTest, TargetDrawsANodeWithItsOwnTransformOnly) {
    writePicture("dot.png", 2, 2, {0, 255, 0, 255});
    RenderTexture* rt = RenderTexture::create(32, 16);
    ASSERT_NE(rt, nullptr);
    // The parent is moved and scaled; only the sprite's own transform counts.
    Node* parent = Node::create();
    // If the parent's transform counted, the dot would land at x = 100 + 3 * 5 = 115, far outside
    // the 32-pixel target, and every check for green would fail.
    parent->setPosition(100, 100);
    parent->setScale(3);
    Sprite* dot = spriteAt("dot.png", {5, 7});
    Sprite* grandchild = spriteAt("dot.png", {10, 0});  // relative to dot
    dot->addChild(grandchild);
    parent->addChild(dot);
    // Clearing to alpha 0 lets the later checks tell a pixel that was never drawn from one that
    // was.
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(dot);
    rt->end();
    const Image img = rt->newImage();
    EXPECT_EQ(at(img, 5, 7), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 6, 8), (Color4B{0, 255, 0, 255}));
    // The grandchild still follows the visited node: 5 + 10 = 15 across and 7 up. Only what lies
    // above the visited node is left out.
    EXPECT_EQ(at(img, 15, 7), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 4, 7).a, 0);
    EXPECT_EQ(at(img, 5, 9).a, 0);
}

TEST_F(RenderTest, TargetInALayerShowsPixelXYOverLayerCoordinateXY) {
    RenderTexture* rt = RenderTexture::create(40, 20);
    rt->clear(0, 0, 0, 0);
    writePicture("px.png", 1, 1, {255, 255, 0, 255});
    Sprite* p = spriteAt("px.png", {12, 3});
    // The sprite is visited with no begin and end around it, and the pixel is still expected in
    // the target.
    rt->visit(p);
    Node* layer = Node::create();
    layer->setContentSize({40, 20});
    // The target is as large as the layer and centred on its position, so its bottom-left corner
    // falls on 20 - 20 = 0 and 10 - 10 = 0. Pixel (12, 3) of the target then appears at (12, 3) of
    // the layer.
    rt->setPosition(20, 10);  // the layer's centre
    layer->addChild(rt);
    const Image shown = drawn(layer, 40, 20, {0, 0, 0, 0});
    EXPECT_EQ(at(shown, 12, 3), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(at(shown, 13, 3).a, 0);
}

TEST_F(RenderTest, EraseStampsRemoveCoverageInTheBrushShape) {
    // A brush that is opaque in its left half only.
    writePicture("half.png", 8, 8, {0, 0, 0, 0}, {255, 255, 255, 255}, true);
    writePicture("card.png", 32, 32, {200, 100, 50, 255});
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(spriteAt("card.png", {0, 0}));
    rt->end();
    // A plain begin keeps what the first pass drew. Clearing here would remove the card and leave
    // nothing for the brush to erase.
    rt->begin();
    Sprite* brush = spriteAt("half.png", {10, 10});
    // Under the erase blend the brush's alpha decides how much is removed and its white is not
    // drawn. Colour goes along with alpha, which is why erased pixels are expected to be zero in
    // all four channels.
    brush->setBlendFunc(BlendFunc::erase());
    rt->visit(brush);
    rt->end();
    const Image img = rt->newImage();
    // The brush's opaque corner is its top-left quarter: x 10..13, y 14..17.
    EXPECT_EQ(at(img, 10, 17), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(at(img, 13, 14), (Color4B{0, 0, 0, 0}));
    // One pixel to the right of the opaque corner and one below it the brush is transparent, so
    // the card must be unchanged there.
    EXPECT_EQ(at(img, 14, 14), (Color4B{200, 100, 50, 255}));
    EXPECT_EQ(at(img, 10, 13), (Color4B{200, 100, 50, 255}));
}

TEST_F(RenderTest, SavedTargetLoadsBackThroughTheEmptiedCacheAsDrawn) {
    // The half-transparent quarter matters: a save or load that altered colour under partial alpha
    // would show up in the full pixel comparison at the end.
    writePicture("mark.png", 6, 4, {10, 200, 30, 255}, {250, 0, 0, 128}, true);
    RenderTexture* rt = RenderTexture::create(20, 10);
    // Holds the target with a reference of the test's own, so that the release further down hands
    // its life over to the pending save.
    rt->retain();
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(spriteAt("mark.png", {3, 2}));
    rt->end();
    const Image drawnPicture = rt->newImage();
    bool reported = false, ok = false;
    std::string savedPath;
    ASSERT_TRUE(rt->saveToFile("shot.png", true, [&](RenderTexture*, const std::string& path, bool success) {
        reported = true;
        ok = success;
        savedPath = path;
    }));
    rt->release();  // the save keeps it alive until done
    EXPECT_FALSE(reported) << "reported with a later frame";
    frame();  // the save starts with the next frame
    PictureSaver::getInstance()->waitForAll();
    frame();  // the result comes back on the main thread
    EXPECT_TRUE(reported);
    EXPECT_TRUE(ok);
    EXPECT_EQ(savedPath, dir + "shot.png");

    // With the cache emptied, the sprite has to take its picture from the saved file and not from
    // a texture still in memory.
    TextureCache::getInstance()->removeAllTextures();
    Sprite* back = Sprite::create(dir + "shot.png");
    ASSERT_NE(back->getTexture(), nullptr);
    EXPECT_EQ(back->getContentSize(), Size(20, 10));
    EXPECT_EQ(back->getTexture()->pixels(), drawnPicture.pixels());
}

TEST_F(RenderTest, ALoadRightAfterASaveWaitsForTheNewPicture) {
    writePicture("pic.png", 4, 4, {255, 0, 0, 255});
    // Keeps the red picture in use, so the test can show that neither the overwrite nor the
    // emptied cache changes a texture already on screen.
    Sprite* old = Sprite::create("pic.png");
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->clear(0, 0, 1, 1);
    // Saved over the picture the old sprite shows; no frame runs in between.
    ASSERT_TRUE(rt->saveToFile("pic.png"));
    // Without this the name would still lead to the cached red texture, and the load would not
    // touch the file at all.
    TextureCache::getInstance()->removeAllTextures();
    Sprite* fresh = Sprite::create("pic.png");
    ASSERT_NE(fresh->getTexture(), nullptr);
    // Pixels are stored as R, G, B, A bytes, so index 2 is the first pixel's blue and index 0 its
    // red.
    EXPECT_EQ(fresh->getTexture()->pixels()[2], 255) << "blue: the new file";
    EXPECT_EQ(old->getTexture()->pixels()[0], 255) << "the old sprite keeps its red picture";
}

// A save waits for the next frame to take its pixels; a reset forgets that
// frame. The file is written all the same, before the reset goes on.
TEST_F(RenderTest, ASaveStillWaitingWhenTheDirectorResetsIsWritten) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->clear(0, 1, 0, 1);
    ASSERT_TRUE(rt->saveToFile("pending.png"));
    // Two saves are queued so that a reset which finished only the first one would be noticed.
    ASSERT_TRUE(rt->saveToFile("other.png"));
    EXPECT_EQ(PictureSaver::getInstance()->pendingCount(), 2u);
    Director::getInstance()->reset();
    // No frame and no wait come between the reset and this check, so both files must be finished
    // by the time reset returns.
    EXPECT_EQ(PictureSaver::getInstance()->pendingCount(), 0u);
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir + "pending.png"));
    EXPECT_EQ(at(back, 0, 0), (Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(std::filesystem::exists(dir + "other.png"));
    scene = Scene::create();  // the fixture's scene went with the reset
    Director::getInstance()->runWithScene(scene);
    frame();
}

TEST_F(RenderTest, AFirstSaveIsFoundByALoadRightAfterIt) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->clear(0, 1, 0, 1);
    // No file of that name exists yet and no frame runs before the load.
    ASSERT_TRUE(rt->saveToFile("new.png"));
    // The save was given a bare name and the load a full path. Both must lead to the same file for
    // the load to know that it has to wait.
    Sprite* fresh = Sprite::create(dir + "new.png");
    ASSERT_NE(fresh->getTexture(), nullptr);
    EXPECT_EQ(fresh->getTexture()->pixels()[1], 255) << "green: the picture just saved";
    // The file did not exist when the load began, so a lookup made before the save was finished
    // would have left an entry here.
    EXPECT_TRUE(FileUtils::getInstance()->missingAssets().empty());
}

TEST_F(RenderTest, ASaveThatCannotBeWrittenReportsFailure) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    LogCapture logs;
    // Names that lead out of the writable directory or into a folder below it are refused at once:
    // the call itself returns false, and no callback is involved.
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    EXPECT_FALSE(rt->saveToFile("sub/dir.png"));
    // A writable directory under a plain file cannot exist.
    writePicture("file.png", 1, 1, {0, 0, 0, 255});
    FileUtils::getInstance()->setWritablePath(dir + "file.png/");
    // `ok` starts as true, so the final check passes only if the callback really delivered a
    // failure.
    bool reported = false, ok = true;
    ASSERT_TRUE(rt->saveToFile("x.png", true, [&](RenderTexture*, const std::string&, bool success) {
        reported = true;
        ok = success;
    }));
    // The request was accepted, so the failure can only arrive the long way: one frame starts the
    // save, the wait lets the write fail and the next frame runs the callback.
    frame();
    PictureSaver::getInstance()->waitForAll();
    frame();
    EXPECT_TRUE(reported);
    EXPECT_FALSE(ok);
    // FileUtils is shared, so the unusable path must not stay set for whatever runs next.
    FileUtils::getInstance()->setWritablePath(dir);
}

TEST_F(RenderTest, CacheLoadsOnceAndEmptyingItKeepsLiveTextures) {
    writePicture("a.png", 3, 3, {255, 0, 0, 255});
    TextureCache* cache = TextureCache::getInstance();
    Texture* first = cache->addImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), first);
    Sprite* holder = Sprite::createWithTexture(first);
    holder->retain();

    // The new picture differs in size, so the width alone tells which version a texture came from:
    // 3 for the old file, 5 for the new.
    writePicture("a.png", 5, 5, {0, 255, 0, 255});
    EXPECT_EQ(cache->addImage("a.png"), first) << "loaded once: the file is not read again";
    cache->removeAllTextures();
    EXPECT_EQ(holder->getTexture()->getPixelsWide(), 3) << "the sprite keeps its picture";
    EXPECT_EQ(holder->getTexture()->pixels()[0], 255);
    Texture* again = cache->addImage("a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 5) << "the next load reads the file again";

    Texture* held = cache->addImage("a.png");
    held->retain();
    writePicture("b.png", 2, 2, {1, 2, 3, 255});
    cache->addImage("b.png");
    // References waiting in the pool would count as uses. Once they are gone only the cache refers
    // to b.png, while a.png still has the reference taken by `held`.
    Director::getInstance()->stepFrame();  // drain the autorelease pool
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    held->release();
    holder->release();
}

TEST_F(RenderTest, DamagedOrMissingPicturesShowNothingAndAreReportedOnce) {
    // The file begins with the correct eight-byte PNG signature and continues as plain text, so it
    // looks like a PNG until its contents are decoded.
    std::FILE* f = std::fopen((dir + "bad.png").c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\n garbage", f);
    std::fclose(f);
    LogCapture logs;
    Sprite* bad = Sprite::create("bad.png");
    // A second attempt at the same bad file must not add a second log line or a second entry, as
    // the counts of 1 below require.
    Sprite::create("bad.png");
    Sprite* missing = Sprite::create("nowhere.png");
    EXPECT_EQ(bad->getTexture(), nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    // Said once, as damaged, and recorded the way a missing one is.
    EXPECT_EQ(logs.count("damaged asset: bad.png"), 1);
    const auto& misses = FileUtils::getInstance()->missingAssets();
    EXPECT_NE(std::find(misses.begin(), misses.end(), "nowhere.png"), misses.end());
    const auto& problems = FileUtils::getInstance()->assetProblems();
    EXPECT_EQ(
        std::count_if(problems.begin(), problems.end(),
                      [](const AssetIssue& i) { return i.name == "bad.png" && i.problem == AssetProblem::Damaged; }),
        1);
    // Sprites without a texture stay in the tree and are visited like others; drawing them must
    // leave the background untouched.
    Node* root = Node::create();
    root->addChild(bad);
    root->addChild(missing);
    EXPECT_EQ(at(drawn(root, 4, 4), 0, 0), (Color4B{0, 0, 0, 255}));
}

// A picture another user's run left readable only to that user: it exists,
// so it is not missing, and showing nothing must still be reported. Root
// reads any file, so the check runs in a child that gives up root.
TEST_F(RenderTest, APictureThatCannotBeReadIsReportedAsUnreadable) {
    writePicture("private.png", 2, 2, {255, 0, 0, 255});
    ASSERT_EQ(::chmod((dir + "private.png").c_str(), 0), 0);
    // The child may run as another user and has to be able to pass through the directory.
    // Otherwise the lookup would fail there and not at the unreadable file.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. When the tests do not run as root, the first condition is false and the identity
        // stays as it is. The child leaves through _exit, so it does not run the parent's exit
        // handlers or the rest of the test run a second time.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        Sprite* s = Sprite::create("private.png");
        const auto& problems = FileUtils::getInstance()->assetProblems();
        const bool reported = problems.size() == 1 && problems[0].name == "private.png" &&
                              problems[0].problem == AssetProblem::Unreadable;
        ::_exit(s && !s->getTexture() && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this must hold before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported as unreadable, 3: could not give up root";
}

TEST_F(RenderTest, UnusedSpriteFramesAreDropped) {
    writePicture("f.png", 2, 2, {9, 9, 9, 255});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    // The cache was just emptied and no frame was added under this name, so the frame is made from
    // the picture file itself.
    SpriteFrame* kept = frames->getSpriteFrameByName("f.png");
    ASSERT_NE(kept, nullptr);
    kept->retain();
    frames->addSpriteFrame(SpriteFrame::create(kept->getTexture(), Rect(0, 0, 1, 1)), "corner");
    // Drains the pool, so that the cache holds the last reference to "corner" while `kept` still
    // has the test's own.
    Director::getInstance()->stepFrame();
    frames->removeUnusedSpriteFrames();
    EXPECT_TRUE(frames->hasSpriteFrame("f.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("corner"));
    kept->release();
    frames->removeSpriteFrames();
}

TEST_F(RenderTest, ScreenshotShowsTheRunningSceneAtTheVisibleSize) {
    writePicture("s.png", 2, 2, {0, 0, 255, 255});
    scene->addChild(spriteAt("s.png", {1, 1}));
    // The file is opened right afterwards without running a frame, so the screenshot must be
    // complete on disk when the call returns.
    ASSERT_TRUE(saveScreenshot(dir + "screen.png"));
    Image img;
    ASSERT_TRUE(img.initWithImageFile(dir + "screen.png"));
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(img.getWidth(), int(visible.width));
    EXPECT_EQ(img.getHeight(), int(visible.height));
    EXPECT_EQ(at(img, 1, 1), (Color4B{0, 0, 255, 255}));
    // The sprite covers pixels 1..2 on both axes, so (3, 3) is the first diagonal pixel outside it
    // and shows the opaque black background.
    EXPECT_EQ(at(img, 3, 3), (Color4B{0, 0, 0, 255}));
}
