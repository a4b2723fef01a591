// Category buttons and item rows whose pictures follow no one pattern: a
// picture function takes the place of the pattern when building, refilling
// and swapping back from the selected look.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/frame/CategoryBar.h"
#include "game/frame/ThumbRow.h"
#include "tests/support/GameTest.h"

namespace {

// Builds a CategoryBar and a ThumbRow under a bare parent node, with no activity or touches, and
// reads the texture names of their thumbs. Each setup has both a pattern and a picture function;
// the pattern names begin with "Unused", so a piece that fell back on its pattern would show up in
// the checks. The fixture holds its own reference to the parent from SetUp() until TearDown()
// releases it.
class PicturesByFunctionTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        parent = engine::Node::create();
        parent->retain();
    }
    void TearDown() override {
        parent->release();
        GameTest::TearDown();
    }
    engine::Node* parent = nullptr;
};

TEST_F(PicturesByFunctionTest, CategoryButtonsTakeTheirPicturesFromTheFunction) {
    frame::CategoryBarSetup setup;
    setup.count = 3;
    setup.picturePattern = "Unused_%d.png";
    // Thumbs 1 and 2 share one picture, which a numbered pattern could not express.
    setup.pictureFor = [](int k) { return k <= 2 ? std::string("Stand.png") : "Stone_" + std::to_string(k) + ".png"; };
    setup.look.selectedPattern = "Selected_%d.png";
    setup.startOpen = true;
    frame::CategoryBar bar;
    ASSERT_TRUE(bar.build(parent, setup));
    // Thumb 1 is selected from the start, so the selected pattern wins over the function here.
    EXPECT_EQ(bar.thumbs[1]->getTextureName(), "Selected_1.png");
    EXPECT_EQ(bar.thumbs[2]->getTextureName(), "Stand.png");
    EXPECT_EQ(bar.thumbs[3]->getTextureName(), "Stone_3.png");
    bar.select(3, 1);
    EXPECT_EQ(bar.thumbs[1]->getTextureName(), "Stand.png");  // its plain picture again
    EXPECT_EQ(bar.thumbs[3]->getTextureName(), "Selected_3.png");
}

TEST_F(PicturesByFunctionTest, RowItemsTakeTheirPicturesFromTheFunctionOnEveryFill) {
    int shape = 2;  // a choice made earlier in the scene
    frame::ThumbRowSetup setup;
    setup.itemCount = 3;
    setup.picturePattern = "Unused_%d_%d.png";
    // Captured by reference, so a later change of shape reaches the function without building the
    // row again.
    setup.pictureFor = [&shape](int category, int item) {
        return category == 5 ? "Chain_" + std::to_string(shape) + "_" + std::to_string(item) + ".png"
                             : "Item_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
    };
    setup.viewSize = {300, 100};
    setup.contentSize = {600, 100};
    frame::ThumbRow row;
    ASSERT_TRUE(row.build(parent, setup));
    // build() has already filled the row for category 1; fill() has not been called yet.
    EXPECT_EQ(row.items[2]->getTextureName(), "Item_1_2.png");
    row.fill(3);
    EXPECT_EQ(row.items[3]->getTextureName(), "Item_3_3.png");
    // Changed after the build: a picture name kept from then would give Chain_2_1.png, so
    // Chain_4_1.png shows that the function is asked again on this fill.
    shape = 4;
    row.fill(5);
    EXPECT_EQ(row.items[1]->getTextureName(), "Chain_4_1.png");
}

}  // namespace
