// A running gift box with the pictures at their placeholder sizes, its
// particle files present, the level-7 player to reach a category, and a
// hand that chooses a category the way the player does (dragging the strip
// when the category lies outside its window).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/giftbox/GiftBoxPilot.h"
#include "game/activities/giftbox/GiftBoxView.h"
#include "game/activities/giftbox/GiftBoxViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/SettingPanel.h"
#include "tests/support/ActivityTest.h"
#include "tests/support/ProbePilot.h"

namespace gifttest {

// ViewStart at 1.0 s locks 4.0 s; its SubPanelcome at 3.0 s (after the
// panel, the strip's glide and the first thumb's dip) keeps the lock until
// 1.0 + 3.0 + 1.05 s.
inline constexpr double kRowReady = 5.05;  // seconds after creation
inline constexpr double kMargin = 0.05;    // seconds either side of a threshold

class GiftBoxTest : public pmtest::ActivityTest<GiftBoxView, GiftBoxPilot> {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles(pmtest::kSparkleParticles);
    }

    GiftBoxView* startReady() { return startAndWait(kRowReady + kMargin); }
    // Chooses open category k through touches; its row is ready on return.
    void selectCategory(int k) {
        DirectorDriver driver;
        pmtest::ProbePilot hand(driver);
        hand.begin<GiftBoxView>();
        ASSERT_TRUE(hand.chooseCategory(k)) << hand.failure();
        ASSERT_EQ(view->currentCategory, k);
        advance(1.05 + kMargin);
    }
    // Bursts that end by themselves, so that each restart can be seen.
    void shortenBursts() {
        for (engine::ParticleSystem* p : {view->getHairCompleteParticle(), view->toolCompleteParticle})
            p->setDuration(0.1f);
    }

    engine::Sprite* mainThumb(int k) const { return view->mainThumbs[k]; }
    engine::Sprite* subThumb(int n) const { return view->subThumbs[n]; }
    engine::Sprite* gift(int k) const { return view->getGiftItem(k); }
    bool chosen(int n) const { return isMarked(subThumb(n)); }
    static std::string itemPicture(int k, int n) {
        return "GiftBox_UseItems_" + std::to_string(k) + "_" + std::to_string(n) + ".png";
    }
    static bool levelStored() { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_7"); }
};

}  // namespace gifttest
