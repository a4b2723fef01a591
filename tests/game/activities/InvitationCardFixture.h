// A running invitation card on the tall test phone, with the pictures at
// their placeholder sizes, the particle files present (so the bursts can be
// seen to restart), and the level-6 player at hand to reach a category.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/invitation/InvitationCard.h"
#include "game/activities/invitation/InvitationCardPilot.h"
#include "game/activities/invitation/InvitationCardTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "tests/support/ActivityTest.h"

namespace invitetest {

inline constexpr double kMargin = 0.05;  // seconds either side of a threshold

class InvitationCardTest : public pmtest::ActivityTest<InvitationCard, InvitationCardPilot> {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles(pmtest::kSparkleParticles);
    }

    // Category 2 chosen with pattern `n`, the row settled: the rub waits.
    void armPattern(int n = 1) {
        playTo(invitation::kPatternCategory);
        if (mainThumb(2)->getOpacity() == 255) {
            tapNode(mainThumb(2));
            advance(1.05 + kMargin);
        }
        chooseAndSettle(n);
        ASSERT_TRUE(view->isRubArmed());
    }

    engine::Sprite* mainThumb(int k) const { return view->mainThumbs[k]; }
    engine::Sprite* subThumb(int n) const { return view->subThumbs[n]; }
    engine::Sprite* cardItem(int k) const { return view->getCardItem(k); }
    engine::Sprite* checkPoint(int i) const { return view->getCheckPoint(i); }
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return ActivityPilot::onScreen(view, contentPoint); }
    // A tap on sub-thumb n (on screen with the row at rest), then its lock.
    void chooseAndSettle(int n) {
        tapNode(subThumb(n));
        advance(1.0 + kMargin);
    }
    // A finger down on the pattern preview's centre: the rub starts.
    void startRub() {
        touchBegan(onScreen(view->getRubPreview()->getPosition()));
        ASSERT_TRUE(view->isRubbing());
    }
    // The finger moves onto checkpoints first..last, one move each.
    void crossCheckPoints(int first, int last) {
        for (int i = first; i <= last; ++i) touchMoved(onScreen(checkPoint(i)->getPosition()));
    }
    int crossedCheckPoints() const {
        int n = 0;
        for (int i = 1; i <= invitation::kCheckPoints; ++i) n += isMarked(checkPoint(i));
        return n;
    }

    static std::string itemPicture(int k, int n) {
        return "Invite_UseItm_" + std::to_string(k) + "_" + std::to_string(n) + ".png";
    }
    size_t feedbackSounds() const {
        size_t n = 0;
        for (const std::string& s : ActivityLayer::feedbackSounds(findActivityRow("InvitationCard")))
            n += countEffect(s);
        return n;
    }
    static bool levelStored() { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_6"); }
};

}  // namespace invitetest
