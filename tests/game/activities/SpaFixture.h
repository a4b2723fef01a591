// A running face spa on the tall test phone, with the face-spa pictures at
// the sizes the placeholder assets have (the rules depend on them), sound
// effects recorded, and the level-1 player at hand to reach any step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/activities/SpaPilot.h"
#include "game/activities/SpaView.h"
#include "game/activities/SpaViewTables.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"

namespace spatest {

struct PictureSize {
    const char* name;
    int width, height;
};

// The face-spa pictures and their sizes in design units.
inline constexpr PictureSize kSpaPictures[] = {
    {"Spa_Background.png", 860, 1400}, {"Spa_WhitePart.png", 220, 60},     {"Spa_EyeBall.png", 200, 50},
    {"Spa_Character.png", 600, 930},   {"Spa_Eye_Lesh.png", 240, 70},      {"Spa_Pimple.png", 26, 26},
    {"Spa_Facial_Dirt.png", 260, 300}, {"Spa_SoapDirt.png", 260, 320},     {"Spa_Nose_Durt.png", 60, 40},
    {"Spa_Use_Nose_Bandage.png", 110, 44}, {"Spa_Use_Tool_Caccumber.png", 100, 70},
    {"Spa_Facial_Mask.png", 300, 380}, {"Shampoo_Bubble.png", 56, 56},     {"Spa_CharHair_1.png", 120, 300},
    {"Spa_CharHair_2.png", 120, 300},  {"MK_MainPanel.png", 660, 220},     {"Spa_Pnl_SoapPlat.png", 170, 130},
    {"Spa_Pnl_Shower.png", 140, 150},  {"Spa_Pnl_Towel.png", 150, 120},    {"Spa_Pnl_FacialTool_1.png", 120, 160},
    {"Spa_Pnl_FacialTool_2.png", 120, 160}, {"Spa_Pnl_Plucker.png", 120, 140},
    {"Spa_Pnl_CuccumberPlat.png", 180, 110}, {"Spa_Pnl_PimpleRemover.png", 120, 140},
    {"Spa_Pnl_NoseDish.png", 180, 100}, {"Spa_PnlSoap.png", 90, 60},       {"Spa_CuccumberInPlat_1.png", 64, 50},
    {"Spa_CuccumberInPlat_2.png", 64, 50}, {"Spa_Pnl_Nose.png", 100, 40},  {"Spa_Use_Soap.png", 110, 80},
    {"Spa_Use_Shower.png", 120, 220},  {"Spa_Use_Towel.png", 150, 120},    {"Spa_Use_FacialTool.png", 80, 180},
    {"Spa_Use_Plucker_1.png", 60, 160}, {"Spa_Use_Plucker_2.png", 60, 160},
    {"Spa_Use_PimpleRemover.png", 60, 170}, {"Spa_Water_Drop.png", 24, 32}, {"Dummy.png", 60, 60},
    {"round_Indicator.png", 80, 80},   {"head_click1.png", 90, 110},       {"head_click2.png", 90, 110},
    {"MK_ProgressBar_1.png", 420, 60}, {"MK_ProgressBar_2.png", 400, 40},  {"Spa_EyeBlink.png", 240, 70},
    {"Sv_Brush.png", 64, 64},
};
inline constexpr const char* kEyebrowPattern = "Spa_UseEyebrow_%d.png";  // 1..10
inline constexpr int kEyebrowWidth = 14, kEyebrowHeight = 22;

inline void applySpaPictureSizes(pmtest::TestTextures& textures) {
    for (const PictureSize& p : kSpaPictures) textures.setSize(p.name, p.width, p.height);
    for (int n = 1; n <= 10; ++n)
        textures.setSize("Spa_UseEyebrow_" + std::to_string(n) + ".png", kEyebrowWidth, kEyebrowHeight);
}

class SpaTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        applySpaPictureSizes(textures());
        audio = &engine::RecordingAudioBackend::install();
        startSpa();
    }
    void TearDown() override {
        engine::AudioEngine::end();
        GameTest::TearDown();
    }

    // A new face spa, its clock at 0.
    void startSpa() {
        runScene(SpaView::createScene());
        spa = SpaPilot::runningSpa();
        ASSERT_NE(spa, nullptr);
        audio->clear();
    }

    // Plays through touches until `step` is current and ready in the panel.
    void playTo(int step) {
        DirectorDriver driver;
        SpaPilot pilot(driver);
        const SpaPilot::Result r = pilot.play(step);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(spa->getToolStep(), step);
    }

    engine::Node* node(const std::string& name) const { return find(name); }
    engine::Node* entry(int step) const { return spa->getToolEntry(step); }
    engine::Vec2 onScreen(const engine::Node* n) const { return SpaPilot::onScreen(n); }
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return SpaPilot::onScreen(spa, contentPoint); }
    // The finger point that puts step `step`'s footprint centre on `target`.
    engine::Vec2 fingerOver(int step, engine::Vec2 target) const {
        return onScreen(target - spa::kFootprints[step - 1].offset);
    }
    engine::Vec2 fingerOver(int step, const engine::Node* target) const {
        return fingerOver(step, target->getPosition());
    }
    void pickUp(int step) { touchBegan(onScreen(entry(step))); }

    size_t timesPlayed(const std::string& file) const {
        const auto played = audio->effectsPlayed();
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }
    bool eyesClosed() const {
        engine::Node* lids = node("eyeBlink");
        return lids->isVisible() && lids->getNumberOfRunningActions() == 0;
    }
    bool blinking() const { return node("eyeBlink")->getNumberOfRunningActions() > 0; }
    float progressFrameY() const { return node("progressFrame")->getPositionY(); }
    float shownBarY() const { return spa::kProgressFrameShownY + GameLayerPositionY; }

    SpaView* spa = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace spatest
