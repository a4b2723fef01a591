// End to end in one process: the earlier activities are played by their
// pilots with known choices, then the photo shoot shows exactly those
// pictures on the girl and the boy; after a restart it shows the defaults.
#include "game/activities/boydressup/BoyDressUp.h"
#include "game/activities/boydressup/BoyDressUpPilot.h"
#include "game/activities/dressup/DressUp.h"
#include "game/activities/dressup/DressUpPilot.h"
#include "game/activities/hairspa/HairSpaPilot.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/makeup/MakeUpPilot.h"
#include "game/activities/makeup/MakeUpView.h"
#include "game/core/GameApplication.h"
#include "tests/game/activities/PhotoShootFixture.h"

namespace photoshoottest {
namespace {

// What the girl and the boy show, by picture name.
struct Look {
    const char* hair;
    std::array<const char*, 5> makeup;  // nullptr: hidden
    std::array<const char*, 6> outfit;  // nullptr: hidden
    bool defaultDress;
    std::array<const char*, 6> boy;  // nullptr: hidden
};

class PhotoShootCarryOverTest : public PhotoShootTest {
protected:
    void SetUp() override {
        PhotoShootTest::SetUp();
        addAssetFiles({"DressParticle.plist"});
    }
    // An activity from its own scene, played to the end by its pilot.
    template <class View, class Pilot>
    void play(const char* what) {
        SCOPED_TRACE(what);
        runScene(View::createScene());
        DirectorDriver driver;
        Pilot pilot(driver);
        const ActivityPilot::Result r = pilot.playToTheEnd();
        EXPECT_TRUE(r.ok) << r.failure;
    }
    // What a new process starts with: the globals at their start values and
    // the launch's layout for the device.
    void restart() {
        runScene(engine::Scene::create());
        resetSharedState();
        destroyApplication();
        GameApplication* app = installApplication();
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->launch());
    }

    void expectLook(const Look& look) {
        const dressed::DressedGirl& girl = view->girlLayers();
        EXPECT_EQ(girl.hair->getTextureName(), look.hair);
        for (int d = 1; d <= 5; ++d) {
            const char* shown = look.makeup[size_t(d - 1)];
            EXPECT_EQ(girl.makeupItems[d]->isVisible(), shown != nullptr) << "make-up " << d;
            if (shown) {
                EXPECT_EQ(girl.makeupItems[d]->getTextureName(), shown);
            }
        }
        for (int k = 1; k <= 6; ++k) {
            const char* worn = look.outfit[size_t(k - 1)];
            EXPECT_EQ(girl.useItems[k]->isVisible(), worn != nullptr) << "outfit " << k;
            if (worn) {
                EXPECT_EQ(girl.useItems[k]->getTextureName(), worn);
            }
            const char* boyWears = look.boy[size_t(k - 1)];
            engine::Sprite* item = view->boyLayers().items[k];
            EXPECT_EQ(item->isVisible(), boyWears != nullptr) << "boy " << k;
            if (boyWears) {
                EXPECT_EQ(item->getTextureName(), boyWears);
            }
        }
        EXPECT_EQ(girl.defaultDress->isVisible(), look.defaultDress);
    }
};

const Look kDefaults{
    "DP_MainTainHair_7_1.png",
    {"DP_MaintainItem_1_1.png", "DP_MaintainItem_2_1.png", nullptr, nullptr, "DP_MaintainItem_5_1.png"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    true,
    {"BoyDP_UseItems_1_1.png", "BoyDP_UseItems_2_1.png", "BoyDP_UseItems_3_1.png", nullptr, "BoyDP_UseItems_5_1.png",
     nullptr},
};

TEST_F(PhotoShootCarryOverTest, ThePhotoShootWearsWhatTheEarlierLevelsChoseAndTheDefaultsAfterARestart) {
    // The hair spa's pilot styles 3 in colour 5; the make-up's applies item
    // 2k in category k; the dress-up's: a dress, then a top over it (bottom
    // 1 comes in), a new bottom, then categories 4, 5 and 6; the boy's: one
    // item in each category.
    play<HairSpaView, HairSpaPilot>("hair spa");
    play<MakeUpView, MakeUpPilot>("make-up");
    play<DressUp, DressUpPilot>("dress-up");
    play<BoyDressUp, BoyDressUpPilot>("boy dress-up");
    start();
    Look chosen = kDefaults;
    chosen.hair = "DP_MainTainHair_3_5.png";
    chosen.makeup = {"DP_MaintainItem_1_2.png", "DP_MaintainItem_2_4.png", "DP_MaintainItem_3_6.png",
                     "DP_MaintainItem_4_8.png", "DP_MaintainItem_5_10.png"};
    chosen.outfit = {"DP_UseItems_1_7.png", "DP_UseItems_2_8.png", nullptr,
                     "DP_UseItems_4_9.png", "DP_UseItems_5_3.png", "DP_UseItems_6_10.png"};
    chosen.defaultDress = false;
    chosen.boy = {"BoyDP_UseItems_1_7.png", "BoyDP_UseItems_2_8.png", "BoyDP_UseItems_3_9.png",
                  "BoyDP_UseItems_4_6.png", "BoyDP_UseItems_5_2.png", "BoyDP_UseItems_6_10.png"};
    {
        SCOPED_TRACE("after the earlier levels");
        expectLook(chosen);
    }
    DirectorDriver driver;
    PhotoShootPilot pilot(driver);
    const ActivityPilot::Result r = pilot.playToTheEnd();
    EXPECT_TRUE(r.ok) << r.failure;

    restart();
    start();
    SCOPED_TRACE("after a restart");
    expectLook(kDefaults);
}

}  // namespace
}  // namespace photoshoottest
