// A small tool activity built from the frame's tool pieces: a tray of five
// entries on two pages (3 + 2), one dragged tool, a footprint, a progress
// bar, a done button and a garment to cross-fade. Tests set its paging
// before createScene and then drive the pieces directly.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/Builders.h"
#include "game/frame/DoneButton.h"
#include "game/frame/ProgressBar.h"
#include "game/frame/ToolDrag.h"
#include "game/frame/ToolTray.h"

class ToolActivity final : public Activity<ToolActivity> {
public:
    static inline frame::TrayPaging nextPaging{};

    ToolActivity() : Activity("HairSpaView", ActivityOptions{"Test_BG.png", 0.0f, 100.0f}), paging_(nextPaging) {}

    static std::vector<frame::TrayEntry> entries() {
        return {{1, "Tool_1.png", {100, 150}},
                {1, "Tool_2.png", {320, 150}},
                {1, "Tool_3.png", {540, 150}},
                {2, "Tool_4.png", {200, 150}},
                {2, "Tool_5.png", {440, 150}}};
    }

    frame::ToolTray tray;
    frame::ProgressBar progress;
    frame::DoneButton done;
    engine::Sprite* tool = nullptr;
    engine::Sprite* footprint = nullptr;
    engine::Sprite* garment = nullptr;
    engine::ParticleSystem* star = nullptr;

protected:
    void buildScene() override {
        star = addParticle("ToolStarParticle.plist", {0, 0});
        star->setName("toolStarParticle");
        tray.build(entries(), {contentLayer, background, this, star}, paging_);
        tool = frame::addSprite(*this, "Tool_Use.png", frame::kParkingPosition, 15, "toolSprite1");
        footprint = frame::addSprite(*this, "Dummy.png", {0, 0}, -50, "fingerMarker");
        progress.build(contentLayer);
        engine::Sprite* button = frame::addSprite(*this, "Done.png", {590, 300}, 15, "doneButton");
        button->setVisible(false);
        frame::DoneButtonLook look;
        look.sound = "NewTapSFX.mp3";
        done = frame::DoneButton(button, look);
        garment = frame::addSprite(*this, "Garment_1.png", {200, 600}, 3, "garment");
    }

private:
    frame::TrayPaging paging_;
};
