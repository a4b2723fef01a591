// The three item categories of the necklace: the big stone, the small
// stones and the chain colour. Each choice opens the next category; the
// first chain colour finishes the level.
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/necklace/NeckleshDesignTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/Builders.h"

using namespace engine;
using namespace necklace;

namespace {
// Off the screen: only the feedback's sound is perceived.
constexpr Vec2 kSoundOnlyFeedback{100000, 100000};
}  // namespace

// Opens the next category as soon as an item is chosen, without waiting for the fade. The chain
// category is last and has no successor to open.
void NeckleshDesign::onItemChosen(int category, int item) {
    if (category != kChainCategory && mainThumbs.contains(category + 1))
        mainThumbs[category + 1]->setOpacity(kReadyOpacity);
    switch (category) {
        case kBigStoneCategory: placeBigStone(item); break;
        case kSmallStoneCategory: placeSmallStones(item); break;
        case kChainCategory: colourChain(item); break;
        default: break;
    }
}

// The stone itself is animated, without a copy: it vanishes, takes the new picture while
// invisible, then fades in as it shrinks from twice its size. The particles and the praise wait
// for the end of that sequence.
void NeckleshDesign::placeBigStone(int design) {
    bigStone->setOpacity(0);
    bigStone->setScale(kFadeInStartScale);
    bigStone->setTexture(frame::formatPicture(kBigStonePattern, design));
    bigStone->runAction(Sequence::create(
        Spawn::create(FadeTo::create(kBigStoneFade, 255), ScaleTo::create(kBigStoneFade, 1)), CallFunc::create([this] {
            if (hairCompleteParticle) hairCompleteParticle->resetSystem();
            stepFeedbackWithCoinPraise(bigStonePosition);
        })));
}

// Each stone is hidden while a copy with the new picture fades in above it, then takes over the
// picture as the copy removes itself.
void NeckleshDesign::placeSmallStones(int design) {
    const std::string picture = frame::formatPicture(kSmallStonePattern, design);
    const int firstRight = chainShape(chainType).firstRightStone;
    for (int k = 1; k <= smallStoneCount; ++k) {
        Sprite* stone = smallStones[k];
        stone->setOpacity(0);
        stone->setFlippedX(false);  // another design clears the mirroring first
        Sprite* copy = frame::addSprite(*this, picture, stone->getPosition(), kCopyZ, "smallStoneCopy");
        copy->setOpacity(0);
        // The mirroring goes on both sprites, so that the stone doesn't turn round when it
        // replaces its copy. With shape 4 and design 7, stones 4 to 6 are mirrored and 1 to 3 are
        // not; with design 3 none are.
        if (facesASide(design) && k >= firstRight) {
            copy->setFlippedX(true);
            stone->setFlippedX(true);
        }
        copy->setScale(kFadeInStartScale);
        ParticleSystem* sparkle = stoneParticles[k];
        // The callback captures this stone's own pointers and picture by value, because it runs
        // after the loop has ended. RemoveSelf comes last, so the stone is visible again before
        // the copy goes.
        copy->runAction(
            Sequence::create(Spawn::create(FadeTo::create(kSmallStoneFade, 255), ScaleTo::create(kSmallStoneFade, 1)),
                             CallFunc::create([stone, picture, sparkle] {
                                 stone->setTexture(picture);
                                 stone->setOpacity(kReadyOpacity);
                                 if (sparkle) sparkle->resetSystem();
                             }),
                             RemoveSelf::create()));
    }
    // The praise runs once per choice, not once per stone. Its delay equals the fade time, so it
    // comes as the stones land; the marker merely carries the action.
    fingerMarker->runAction(Sequence::create(DelayTime::create(kSmallStoneFade), CallFunc::create([this] {
                                                 stepFeedbackWithCoinPraise(kSoundOnlyFeedback);
                                             })));
}

// The picture depends on the shape as well as the colour: shape 4 in colour 9 gives
// Necklesh_UseChain_4_9.png. The copy fades in at full size, and the chain takes the picture over
// at the end.
void NeckleshDesign::colourChain(int colour) {
    const std::string picture = frame::formatPicture(kChainPattern, chainType, colour);
    chain->setOpacity(0);
    Sprite* copy = frame::addSprite(*this, picture, chain->getPosition(), kCopyZ, "chainCopy");
    copy->setOpacity(0);
    copy->runAction(Sequence::create(FadeTo::create(kChainFade, 255), CallFunc::create([this, picture] {
                                         chain->setTexture(picture);
                                         chain->setOpacity(kReadyOpacity);
                                         if (hairCompleteParticle) hairCompleteParticle->resetSystem();
                                         stepFeedbackWithCoinPraise(chain->getPosition());
                                         // Reached after each colour that lands, not just the
                                         // first, so the finish has to go through the call that
                                         // acts once.
                                         finishOnce(kFinishDelay);
                                     }),
                                     RemoveSelf::create()));
}
