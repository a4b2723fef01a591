/*
 * Checks progress bars and scroll views by the pixels they draw and the state they report. The bar
 * cases draw into a cleared texture and measure the box of pixels that got any alpha; the
 * percentage cases step the Director's clock by hand. The scroll cases share a fixture with a view
 * narrower than its content: queued touches are followed by a frame, and a scene listener counts
 * those that also reach the scene. Within a scroll test a drag starts from the offset the step
 * before it left, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Columns and rows of a drawn target that are not clear.
Rect coveredArea(const Image& img) {
    // The minima start past the far edge and the maxima at -1, so the first pixel with alpha sets
    // all four, and a maximum still at -1 means a blank image.
    int x0 = img.getWidth(), y0 = img.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.data()[(size_t(y) * img.getWidth() + x) * 4 + 3]) {
                // Image rows run from the top down, but the expected rectangles count from the
                // bottom: row 0 of 100 becomes y 99.
                const int upY = img.getHeight() - 1 - y;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, upY);
                y1 = std::max(y1, upY);
            }
    if (x1 < 0) return {};
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

}  // namespace

TEST_F(RenderTest, BarAt37PercentShows37PercentFromTheMidpointSide) {
    writePicture("bar.png", 200, 100, {255, 0, 0, 255}, {0, 0, 255, 255}, true);
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        Rect expected;  // in the picture's pixels, origin bottom-left
    };
    // On an axis with rate 1 the bar shows 37%, which is 74 of 200 columns or 37 of 100 rows; with
    // rate 0 it shows the whole axis. The midpoint shares out the hidden rest: at x = 1 all 126
    // hidden columns lie to the left, at 0.5 there are 63 on each side.
    const Case cases[] = {
        {"fills left to right", {0, 1}, {1, 0}, {0, 0, 74, 100}},
        {"grows out of the lower-right corner", {1, 0}, {1, 1}, {126, 0, 74, 37}},
        {"centred, both axes", {0.5f, 0.5f}, {1, 1}, {63, 31, 74, 37}},  // half rows round up the picture
        {"rate 0 shows everything", {0, 0}, {0, 0}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(37);
        bar->setPosition(100, 50);
        RenderTexture* rt = RenderTexture::create(200, 100);
        rt->clear(0, 0, 0, 0);
        rt->visit(bar);
        const Image img = rt->newImage();
        EXPECT_EQ(coveredArea(img), c.expected) << c.name;
        // The picture is cut, not squeezed: its blue top-left quarter stays put.
        if (c.expected.getMinX() == 0 && c.expected.getMaxY() == 100) {
            EXPECT_EQ(at(img, 0, 99), (Color4B{0, 0, 255, 255})) << c.name;
            EXPECT_EQ(at(img, 0, 0), (Color4B{255, 0, 0, 255})) << c.name;
        }
    }
}

TEST_F(RenderTest, ProgressPercentageIsClampedAndActionsEndExactly) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(140);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_EQ(bar->getPercentage(), 0);
    // Moves off 0 first, so the 0 read after the NaN cannot be left over from the -3.
    bar->setPercentage(50);
    bar->setPercentage(std::nanf(""));
    EXPECT_EQ(bar->getPercentage(), 0);
    // Runs from the current 0 to 60 in 0.5 s: about 30 halfway, and exactly 60 although the clock
    // goes on to 0.75 s.
    bar->runAction(ProgressTo::create(0.5f, 60));
    Director::getInstance()->advance(0.25);
    EXPECT_NEAR(bar->getPercentage(), 30, 2);
    Director::getInstance()->advance(0.5);
    EXPECT_EQ(bar->getPercentage(), 60);
    bar->runAction(ProgressFromTo::create(0.2f, 10, 90));
    // 10 to 90 in 0.2 s is 10 per 25 ms, so one short frame stays below 20; a start from the
    // current 60 would not.
    frame();
    EXPECT_LT(bar->getPercentage(), 20);
    Director::getInstance()->advance(0.3);
    EXPECT_EQ(bar->getPercentage(), 90);
}

// The view covers x 20 to 120 and y 40 to 90 of the scene, and a drag can move its content between
// offset 0 and 100 - 300 = -200.
class ScrollTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        view = ScrollView::create({100, 50});
        view->setContentSize({300, 50});
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setPosition(20, 40);
        scene->addChild(view);
        // A scene handler under the scroll view that sees every touch.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++sceneBegan;
            return true;
        };
        listener->onTouchEnded = [this](Touch*, Event*) { ++sceneEnded; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }
    void touch(TouchPhase phase, Vec2 p) {
        Director::getInstance()->queueTouch(phase, 1, p);
        frame();
    }
    // Each phase gets its own frame, and the move is a single jump with no points between.
    void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    }
    ScrollView* view = nullptr;
    int sceneBegan = 0, sceneEnded = 0;
};

TEST_F(ScrollTest, DragInsideScrollsWithinBoundsAndTheSceneStillHearsTheTouch) {
    drag({100, 60}, {60, 70});
    EXPECT_EQ(view->getContentOffset(), Vec2(-40, 0)) << "horizontal only";
    EXPECT_EQ(sceneBegan, 1);
    EXPECT_EQ(sceneEnded, 1);
    // From -40 this asks for -650 and stops at -200; the drag back asks for 370 and stops at 0.
    drag({110, 60}, {-500, 60});
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0)) << "stops at the content's end, no bounce";
    drag({30, 60}, {600, 60});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

// Both drags go left, where a scroll would show as a negative offset; a drag to the right would be
// held at 0 anyway.
TEST_F(ScrollTest, TouchesOutsideTheViewOrWhileDisabledDoNotScroll) {
    drag({10, 60}, {-100, 60});  // begins left of the view
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setTouchEnabled(false);
    drag({100, 60}, {0, 60});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(sceneBegan, 2);
}

TEST_F(ScrollTest, CodeOffsetsAreNotClampedButADragSettlesIntoRange) {
    view->setContentOffset({-900, 0});
    EXPECT_EQ(view->getContentOffset(), Vec2(-900, 0));
    view->setContentOffsetInDuration({50, 0}, 0.5f);
    Director::getInstance()->advance(0.6);
    EXPECT_EQ(view->getContentOffset(), Vec2(50, 0));
    // One unit is enough: 51 lies above the range, so the offset comes back to 0.
    drag({100, 60}, {101, 60});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentSize({60, 20});  // smaller than the view
    drag({100, 60}, {40, 60});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, ContentIsClippedToTheViewRectangle) {
    writePicture("wide.png", 300, 50, {0, 255, 0, 255});
    Sprite* strip = Sprite::create("wide.png");
    strip->setAnchorPoint({0, 0});
    view->addChild(strip);
    EXPECT_EQ(strip->getParent(), view->getContainer());
    // The strip now starts at scene x 10, so column 19 would be green without the clipping;
    // columns 20 and 119 are the first and last inside.
    view->setContentOffset({-10, 0});
    const Image img = Renderer::getInstance()->renderScene(scene).image();
    EXPECT_EQ(at(img, 20, 40), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 119, 89), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 120, 40), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(img, 19, 40), (Color4B{0, 0, 0, 255}));
}
