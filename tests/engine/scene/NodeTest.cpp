/*
 * Checks the node tree and its geometry by plain numbers, without drawing. Most positions follow
 * from box.png being 100 x 50 and from sprites being anchored at their centre, so a sprite reaches
 * 50 to each side and 25 up and down. Rotation results are compared with a small tolerance, while
 * the other sprite boxes and conversions must match exactly.
 */
#include "tests/engine/CoreFixture.h"

using namespace engine;

TEST_F(CoreTest, ChildrenSortByLocalZThenInsertionOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, -1);
    scene->addChild(c, 5);
    scene->addChild(d, 0);
    // Sorted by z this is -1, 0, 5, 5; a and c tie and keep the order in which they were added.
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // Changing z on a child already in the tree must re-sort its parent's list.
    b->setLocalZOrder(10);
    EXPECT_EQ(scene->getChildren().back(), b);
}

TEST_F(CoreTest, SpriteTakesItsSizeFromThePictureAndChangesIt) {
    Sprite* s = Sprite::create("box.png");
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setTexture("big.png");
    EXPECT_EQ(s->getContentSize(), Size(200, 300));
    EXPECT_EQ(s->getTextureName(), "big.png");
    // A missing picture shows nothing but keeps its name for the game's checks.
    s->setTexture("nothing.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getTextureName(), "nothing.png");
    EXPECT_EQ(pictures.missing(), std::vector<std::string>{"nothing.png"});
}

TEST_F(CoreTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Sprite* s = Sprite::create("box.png");  // 100 x 50
    s->setPosition(200, 300);
    // The centre anchor gives 200 - 50 = 150 and 300 - 25 = 275.
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 275, 100, 50));
    s->setScale(2, 0.5f);
    // Scaling keeps the anchor in place: the width doubles to 200 from x = 100, and the height
    // halves to 25 from y = 300 - 12.5 = 287.5.
    EXPECT_EQ(s->getBoundingBox(), Rect(100, 287.5f, 200, 25));
    // Negative scale mirrors; the box stays a normal rectangle.
    s->setScale(-1, 1);
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 275, 100, 50));
    s->setScale(1);
    // A quarter turn swaps width and height around the same centre, so the middle stays at x =
    // 200.
    s->setRotation(90);
    const Rect r = s->getBoundingBox();
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
    EXPECT_NEAR(r.getMidX(), 200, 1e-3);
    // Flip-x is a drawing flag and changes no geometry.
    s->setRotation(0);
    s->setFlippedX(true);
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 275, 100, 50));
    EXPECT_EQ(s->getScaleX(), 1);
}

TEST_F(CoreTest, ClockwiseRotationAndNodeSpaceConversions) {
    Layer* layer = Layer::create();
    layer->setPosition(0, 125);
    scene->addChild(layer);
    Sprite* s = Sprite::create("box.png");
    s->setPosition(320, 568);
    layer->addChild(s);
    // The sprite's bottom-left corner is (320 - 50, 568 - 25) = (270, 543) in the layer, and the
    // layer adds 125 to y.
    EXPECT_EQ(s->convertToWorldSpace({0, 0}), Vec2(270, 668));
    EXPECT_EQ(s->convertToNodeSpace({270, 668}), Vec2(0, 0));
    EXPECT_EQ(layer->convertToNodeSpace({320, 693}), Vec2(320, 568));
    s->setRotation(90);                                // clockwise: the node's +x axis points down
    const Vec2 p = s->convertToWorldSpace({100, 25});  // right-middle of the box
    EXPECT_NEAR(p.x, 320, 1e-3);
    // The point lies 50 to the right of the centre. Turned clockwise it lies 50 below it, and the
    // centre is at 568 + 125 = 693 in the world.
    EXPECT_NEAR(p.y, 693 - 50, 1e-3);
}

TEST_F(CoreTest, LayersFillTheVisibleAreaAndScaleAboutTheirCentre) {
    // The frame size is set before the layer is created, because the layer takes its size from the
    // visible area.
    Director::getInstance()->getView()->setFrameSize(1080, 2340);
    Layer* layer = Layer::create();
    // The width stays at 640 and the height follows the frame's shape: 640 * 2340 / 1080 =
    // 1386.67.
    EXPECT_NEAR(layer->getContentSize().height, 1386.67f, 0.01f);
    EXPECT_EQ(layer->getContentSize().width, 640);
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(0, 0));
    layer->setScale(1, 0.5f);
    const Rect r = layer->getBoundingBox();
    // Halving the height leaves the middle where it was, so the layer shrinks equally from top and
    // bottom.
    EXPECT_NEAR(r.getMidY(), 1386.67f / 2, 0.01f);
    EXPECT_NEAR(r.size.height, 1386.67f / 2, 0.01f);
}

TEST_F(CoreTest, OpacityIsAnIntegerClampedAndHiddenNodesKeepTheirBox) {
    Sprite* s = Sprite::create("box.png");
    // Values outside 0..255 are clamped, not wrapped: cut down to a byte, 300 would become 44 and
    // -4 would become 252.
    s->setOpacity(300);
    EXPECT_EQ(s->getOpacity(), 255);
    s->setOpacity(-4);
    EXPECT_EQ(s->getOpacity(), 0);
    s->setOpacity(254);
    EXPECT_EQ(s->getOpacity(), 254);
    s->setVisible(false);
    EXPECT_EQ(s->getBoundingBox().size, Size(100, 50));
}

TEST_F(CoreTest, OpacityAndColourDoNotCascade) {
    Sprite* parent = Sprite::create("box.png");
    Sprite* child = Sprite::create("box.png");
    parent->addChild(child);
    parent->setOpacity(10);
    parent->setColor({1, 2, 3});
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), Color3B::white());
}

TEST_F(CoreTest, ParentKeepsChildrenAliveAndRemovalReleasesThem) {
    Sprite* s = Sprite::create("box.png");
    s->retain();  // watch it from the test
    scene->addChild(s);
    frame();  // autorelease pool drained: the scene's reference remains
    // The two references are the test's own and the scene's. Removal drops the scene's, and the
    // final release gives up the last one.
    EXPECT_EQ(s->getReferenceCount(), 2u);
    EXPECT_TRUE(s->isRunning());
    s->removeFromParent();
    EXPECT_FALSE(s->isRunning());
    EXPECT_EQ(s->getReferenceCount(), 1u);
    s->release();
}

TEST_F(CoreTest, FindsNodesByNameAndTag) {
    Node* a = Node::create();
    Node* b = Node::create();
    // The third argument of addChild is a name when it is a string and a tag when it is a number.
    a->addChild(b, 0, "deep");
    scene->addChild(a, 0, 7);
    EXPECT_EQ(scene->getChildByTag(7), a);
    EXPECT_EQ(scene->findDescendantByName("deep"), b);
    // The lookup by name covers direct children only, and "deep" is a grandchild, so the search
    // through descendants finds it and this one does not.
    EXPECT_EQ(scene->getChildByName("deep"), nullptr);
}
