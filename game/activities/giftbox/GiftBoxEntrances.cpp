// How each category's picture arrives once an item is chosen, and what
// follows its arrival.
#include "engine/particles/ParticleSystem.h"
#include "game/activities/giftbox/GiftBoxView.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace giftbox;

void GiftBoxView::fadeIn(int k) {
    Sprite* item = giftItems[k];
    item->setOpacity(0);
    item->runAction(Sequence::create(FadeTo::create(kFade, 255), CallFunc::create([this, k, item] {
                                         if (hairCompleteParticle) hairCompleteParticle->resetSystem();
                                         const Vec2 at = item->getPosition();
                                         arrived(k, {at.x + kOffScreenShift, at.y});
                                     })));
}

void GiftBoxView::popIn(int k) {
    Sprite* item = giftItems[k];
    item->setOpacity(0);
    item->setScale(kPopScale);
    frame::playSound("NewExtrySFX.mp3");
    item->runAction(Sequence::create(Spawn::create(ScaleTo::create(kPop, 1), FadeTo::create(kPop, 255)),
                                     CallFunc::create([this, k, item] { arrived(k, item->getPosition()); })));
}

// Items 9 and 10 move to their home shifted by dx, or back home with dx 0.
// Absolute targets: a slide restarted before its end (its step back never
// ran) still leaves them exactly at home after the new slide.
FiniteTimeAction* GiftBoxView::moveSharedSpot(float dx) {
    return CallFunc::create([this, dx] {
        for (int k : {kSharedSpotA, kSharedSpotB})
            giftItems[k]->runAction(MoveTo::create(kStepAsideTime, homeOf(k) + Vec2{dx, 0}));
    });
}

void GiftBoxView::slideIn(int k, bool fromLeft) {
    Sprite* item = giftItems[k];
    const Vec2 home = homeOf(k);
    const float side = fromLeft ? -1.0f : 1.0f;
    item->stopAllActions();
    item->setPosition(home + Vec2{side * kSlideFrom, 0});
    const bool turned = k == kTurnedCategory;
    if (turned) item->setRotation(kTurn);
    frame::playSound("NewExtrySFX.mp3");
    // The shared spot makes room on the side the item comes from.
    const float aside = -side * kStepAside;
    auto turnBack = CallFunc::create([item, turned] {
        if (turned) item->runAction(Sequence::create(DelayTime::create(kTurnWait), RotateTo::create(kTurnBack, 0)));
    });
    item->runAction(
        Sequence::create(MoveTo::create(kApproach, home + Vec2{side * (fromLeft ? kLeftApproach : kRightApproach), 0}),
                         moveSharedSpot(aside), turnBack, DelayTime::create(kBeforeJump),
                         Spawn::create(JumpBy::create(kJump, {0, 0}, kJumpHeight, 1), MoveTo::create(kJump, home)),
                         moveSharedSpot(0), CallFunc::create([this, k, home] { arrived(k, home); })));
}

void GiftBoxView::arrived(int k, Vec2 burstAt) {
    stepFeedbackWithCoinPraise(burstAt);
    if (k == kLastCategory) finishOnce(kFinishDelay);
}
