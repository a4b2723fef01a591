// The dressed girl and boy as the photo shoot builds them: the girl on her
// body sprite with the items that are not worn hidden, the boy wearing
// what BoyDressupStore holds.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/activities/dressed/DressedBoy.h"
#include "game/activities/dressed/PhotoShootGirl.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"

namespace {

// Each test sets the shared outfit state first, then passes a body sprite in a running scene to
// the builder under test and checks the sprites it returns. The order matters, because the
// expected pictures come from the values held when the builder is called. The girl is built once
// with default hair and once with stored hair, the boy once for each outfit mode.
class DressedCharactersTest : public pmtest::GameTest {
protected:
    engine::Sprite* addSprite(const char* picture) {
        // Only the first call in a test creates and runs a scene; later bodies join it beside the
        // earlier ones.
        if (!scene) {
            scene = engine::Scene::create();
            runScene(scene);
        }
        engine::Sprite* sprite = engine::Sprite::create(picture);
        scene->addChild(sprite);
        return sprite;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(DressedCharactersTest, ThePhotoShootGirlWearsTheCarriedOverOutfitHairAndMakeUp) {
    MaintainDPToPhoto[3] = 5;
    MaintainDPToPhoto[6] = 2;
    MaintainMKToDP[4] = 9;
    engine::Sprite* body = addSprite("DP_Body.png");
    const dressed::DressedGirl girl = dressed::buildDressedGirl(body, dressed::kPhotoShootGirl);

    EXPECT_EQ(girl.body, nullptr);
    ASSERT_EQ(girl.useItems.count(), 6);
    ASSERT_EQ(girl.makeupItems.count(), 5);
    for (int k = 1; k <= 6; ++k) {
        // Only elements 3 and 6 were set above. Items not worn are hidden by visibility alone, so
        // opacity is 255 for all six.
        const bool wornNow = k == 3 || k == 6;
        EXPECT_EQ(girl.useItems[k]->isVisible(), wornNow) << k;
        EXPECT_EQ(girl.useItems[k]->getOpacity(), 255) << k;
    }
    EXPECT_EQ(girl.useItems[3]->getTextureName(), "DP_UseItems_3_5.png");
    EXPECT_EQ(girl.useItems[6]->getLocalZOrder(), -2);
    EXPECT_FALSE(girl.defaultDress->isVisible());
    EXPECT_TRUE(girl.makeupItems[4]->isVisible());
    EXPECT_EQ(girl.makeupItems[4]->getTextureName(), "DP_MaintainItem_4_9.png");
    EXPECT_FALSE(girl.makeupItems[3]->isVisible());
    // No hair is stored yet, so this girl falls back to hair 7, colour 1; the dress-up's own
    // default is 4_1.
    EXPECT_EQ(girl.hair->getTextureName(), "DP_MainTainHair_7_1.png");

    storeHair = 6;
    storeHairColor = 2;
    EXPECT_EQ(dressed::buildDressedGirl(addSprite("DP_Body.png"), dressed::kPhotoShootGirl).hair->getTextureName(),
              "DP_MainTainHair_6_2.png");
}

TEST_F(DressedCharactersTest, TheBoyWearsTheStoreOnlyWhenAskedTo) {
    BoyDressupStore[1] = 3;
    BoyDressupStore[4] = 7;
    // Both modes run against the same filled store, so Defaults must ignore it: item 4 is then
    // hidden and holds picture 1, not 7.
    for (dressed::BoyOutfit outfit : {dressed::BoyOutfit::Defaults, dressed::BoyOutfit::Stored}) {
        const bool stored = outfit == dressed::BoyOutfit::Stored;
        const dressed::DressedBoy boy = dressed::dressBoy(addSprite("BoyDP_Boy.png"), outfit);
        ASSERT_EQ(boy.items.count(), 6);
        EXPECT_EQ(boy.items[1]->getTextureName(), stored ? "BoyDP_UseItems_1_3.png" : "BoyDP_UseItems_1_1.png");
        EXPECT_EQ(boy.items[4]->isVisible(), stored);
        EXPECT_EQ(boy.items[4]->getTextureName(), stored ? "BoyDP_UseItems_4_7.png" : "BoyDP_UseItems_4_1.png");
        // Element 6 was never set, so this item stays hidden even with Stored.
        EXPECT_FALSE(boy.items[6]->isVisible());
        EXPECT_EQ(boy.items[6]->getAnchorPoint(), engine::Vec2(0.5f, 1));
        EXPECT_EQ(boy.eyeBlink->getNumberOfRunningActions(), 1u);
    }
}

}  // namespace
