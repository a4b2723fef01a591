// The necklace design's layout, timings and pictures, in the order the
// scene is built. Positions are design coordinates in the content layer
// (the pop-up's in its own layer); the panel's y and the main thumbs' y
// keep their distance to the bottom edge (placed with frame::fromBottom()).
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace necklace {

using engine::Vec2;

inline constexpr int kCategories = 5;
inline constexpr int kItemsPerCategory = 10;
inline constexpr int kTowelCategory = 1;
inline constexpr int kWeldCategory = 2;
inline constexpr int kBigStoneCategory = 3;
inline constexpr int kSmallStoneCategory = 4;
inline constexpr int kChainCategory = 5;  // its first colour finishes the level
inline constexpr int kShapes = 5;
inline constexpr int kStartShape = 2;  // before the player chooses
inline constexpr int kMaxSmallStones = 8;

// --- pictures ----------------------------------------------------------------
inline constexpr const char* kBackground = "Necklesh_BG.png";
inline constexpr const char* kStandShadow = "Necklesh_StandShadow.png";
inline constexpr const char* kStand = "Necklesh_Stand.png";
inline constexpr const char* kChainPattern = "Necklesh_UseChain_%d_%d.png";  // (shape, colour)
inline constexpr const char* kBigStonePattern = "Necklesh_UseBigStone_%d.png";   // design, 0 = plain
inline constexpr const char* kSmallStonePattern = "Necklesh_UseSmallStone_%d.png"; // design, 0 = plain
inline constexpr const char* kCrack = "Necklesh_Crack.png";
inline constexpr const char* kDirt = "Necklesh_Dirt.png";
inline constexpr const char* kBottomPanel = "Invite_BottomPanel.png";
inline constexpr const char* kStandThumb = "Necklesh_Thumb_Stand.png";  // main thumbs 1 and 2
inline constexpr const char* kBigStoneThumb = "Necklesh_Thumb_BigStone.png";
inline constexpr const char* kSmallStoneThumb = "Necklesh_Thumb_SmallStone.png";
inline constexpr const char* kChainThumb = "Necklesh_Thumb_Chain.png";
inline constexpr const char* kTowelIcon = "Necklesh_Thumb_Towel.png";
inline constexpr const char* kWeldingIcon = "Necklesh_Thumb_Welding.png";
inline constexpr const char* kTowelTool = "Necklesh_Use_Towel.png";
inline constexpr const char* kWelderTool = "Necklesh_Use_Welding.png";
inline constexpr const char* kStartSubThumbPattern = "Flower_SubThumb_1_%d.png";  // until the first refill
inline constexpr const char* kBigStoneSubThumbs = "Necklesh_SubPnl_BigStone_%d.png";
inline constexpr const char* kSmallStoneSubThumbs = "Necklesh_SubPnl_SmallStone_%d.png";
inline constexpr const char* kChainSubThumbs = "Necklesh_SubPnl_Chain_%d_%d.png";  // (shape, colour)
inline constexpr const char* kPopupBackdrop = "Transprant.png";
inline constexpr const char* kPopupFrame = "NeckLesh_Popup.png";
inline constexpr const char* kShapeThumbPattern = "NeckLesh_PopThumb_%d.png";
inline constexpr const char* kChainTick = "NeckLesh_PopRightSign.png";
inline constexpr const char* kPopupDone = "NeckLesh_PopDoneBtn.png";
inline constexpr const char* kIndicator = "round_Indicator.png";
inline constexpr const char* kDummy = "Dummy.png";

// --- particle files and sounds ------------------------------------------------
inline constexpr const char* kWeldSparksFile = "ValdingPartical.plist";
inline constexpr const char* kWeldSmokeFile = "ValdingParticalSmok.plist";
inline constexpr const char* kHairCompleteFile = "HairCompltParticle.plist";
inline constexpr const char* kStoneParticleFile = "Necklesh_StoneParticle.plist";
inline constexpr const char* kStoneSparksFile = "StonePart.plist";
inline constexpr const char* kEntrySound = "NewExtrySFX.mp3";
inline constexpr const char* kPopInSound = "Tool Entry & Exit 1.mp3";
inline constexpr const char* kPopupCloseSound = "pop up Window close.mp3";
inline constexpr const char* kPickUpSound = "NewTapSFX.mp3";
inline constexpr const char* kTowelSound = "towel.mp3";
inline constexpr const char* kWeldSound = "ElectricalWelding.mp3";
inline constexpr const char* kToolBackSound = "Panel Exit.mp3";

// --- the scene ---------------------------------------------------------------------
inline constexpr float kSceneLock = 1.2f;       // seconds of input lock while the scene builds
inline constexpr float kViewStartDelay = 1.0f;  // seconds from init to ViewStart

inline constexpr Vec2 kStandShadowAt{464, 451};
inline constexpr Vec2 kStandAt{320, 695};
inline constexpr Vec2 kChainAt{325, 860};
inline constexpr Vec2 kPanelStart{320, -928};  // below the screen
inline constexpr float kPanelY = 72;
inline constexpr int kCopyZ = 7;               // fade-in copies over a stone or the chain
inline constexpr float kMainThumbX = 65, kMainThumbStepX = 130;
inline constexpr float kMainThumbY = 118;  // anchor (0.5, 0), z 15
inline constexpr Vec2 kTowelIconAt{43, 53};    // in main thumb 1's space
inline constexpr Vec2 kWeldingIconAt{38, 80};  // in main thumb 2's space
inline constexpr int kToolZ = 15;
inline constexpr int kIndicatorZ = 20;
inline constexpr float kIndicatorTurn = 3;  // seconds per full turn
inline constexpr Vec2 kFingerMarkerStart{310, 599};
inline constexpr int kFingerMarkerZ = -50;
inline constexpr Vec2 kHairCompleteAt{331, 717};
inline constexpr Vec2 kStoneSparksAt{320, -100};
inline constexpr Vec2 kWeldParticlesAt{0, 231};  // in the torch's space, z -1
inline constexpr float kWeldSparksScale = 0.6f;  // times the common particle scale

// --- the chain-shape pop-up (its own layer) -----------------------------------------
inline constexpr Vec2 kPopupCentre{320, 568};
inline constexpr float kPopupFrameScale = 0.92f;
inline constexpr std::array<Vec2, kShapes> kShapeThumbsAt{{{200, 870}, {449, 870}, {200, 610}, {449, 610}, {321, 376}}};
inline constexpr Vec2 kTickAt{322, 184};
inline constexpr Vec2 kTickFromThumb{50, -50};
inline constexpr Vec2 kPopupDoneAt{322, 184};
inline constexpr float kPopupOpen = 0.8f;       // seconds, elastic-out
inline constexpr float kBackdropFade = 0.5f;    // seconds
inline constexpr float kPopStep = 0.1f;         // seconds between two thumbs popping in
inline constexpr float kPop = 0.3f;             // seconds, elastic-out
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kShapeLock = 0.6f;       // seconds after a shape is chosen
inline constexpr float kPressDown = 0.3f;       // seconds to 0.8, back-in
inline constexpr float kPressUp = 0.3f;         // seconds back to 1, elastic-out
inline constexpr float kPressScale = 0.8f;
inline constexpr float kDonePulseLow = 0.9f;
inline constexpr float kDonePulseDown = 0.5f;   // seconds, back-in
inline constexpr float kDonePulseUp = 0.4f;     // seconds, back-out
inline constexpr float kPopupDoneLock = 2;      // seconds
inline constexpr float kPopupLeave = 0.5f;      // seconds, back-in
inline constexpr float kPopupLeaveRise = 1500;  // units above its place
inline constexpr int kClosedShapeOpacity = 150;

// --- the entrance of the panel -------------------------------------------------------
inline constexpr float kEntranceLock = 2.5f;   // seconds
inline constexpr float kPanelWait = 0.5f;      // seconds
inline constexpr float kPanelTravel = 0.5f;    // seconds, back-out

// --- the chain shapes ------------------------------------------------------------------
struct ChainShape {
    int smallStones;
    int firstRightStone;  // stones from this one on lie on the right half
    Vec2 bigStone, dirt, crack;
    std::array<Vec2, kMaxSmallStones> smallStonesAt;
};
inline constexpr std::array<ChainShape, kShapes> kChainShapes{{
    {4, 3, {329, 678}, {327, 691}, {320, 683}, {{{191, 816}, {246, 737}, {456, 816}, {400, 737}}}},
    {8, 5, {329, 677}, {328, 690}, {322, 682},
     {{{204, 883}, {192, 811}, {252, 807}, {246, 737}, {449, 889}, {455, 814}, {397, 813}, {400, 739}}}},
    {4, 3, {327, 772}, {326, 785}, {318, 773}, {{{197, 899}, {249, 827}, {451, 902}, {405, 836}}}},
    {6, 4, {329, 772}, {327, 785}, {320, 773}, {{{194, 902}, {239, 836}, {233, 737}, {448, 898}, {400, 829}, {415, 734}}}},
    {4, 3, {331, 772}, {329, 785}, {322, 774}, {{{200, 888}, {268, 804}, {443, 882}, {385, 810}}}},
}};
inline constexpr const ChainShape& chainShape(int shape) { return kChainShapes[static_cast<size_t>(shape - 1)]; }

// Small-stone designs that face a side: mirrored on the right half.
inline constexpr bool facesASide(int design) { return design >= 4 && design <= 9; }

// --- the towel and the torch ------------------------------------------------------------
inline constexpr float kTowelMinY = 130;
inline constexpr float kTowelFootprintScale = 2;
inline constexpr float kTowelSoundGate = 0.7f;  // seconds
inline constexpr int kDirtStep = 2;             // opacity wiped per touching move
inline constexpr float kWelderMinY = 150;
inline constexpr Vec2 kFlameFromFinger{-100, 100};
inline constexpr Vec2 kIndicatorOnCrack{10, 10};
inline constexpr float kWeldSoundGate = 2.3f;   // seconds
inline constexpr int kCrackStep = 1;            // opacity welded per touching move
inline constexpr int kGoneAt = 10;              // opacity at or below which the dirt or crack is gone
inline constexpr float kToolBack = 0.5f;        // seconds to its button
inline constexpr float kToolReleaseLock = 0.6f; // seconds
inline constexpr float kDoneTint = 0.3f;        // seconds
inline constexpr int kDoneTintGrey = 150;

// --- choosing an item -----------------------------------------------------------------------
inline constexpr float kBigStoneFade = 0.3f;    // seconds, from scale 2
inline constexpr float kSmallStoneFade = 0.4f;  // seconds, from scale 2
inline constexpr float kChainFade = 0.3f;       // seconds
inline constexpr float kFadeInStartScale = 2;
inline constexpr float kFinishDelay = 1;        // seconds

}  // namespace necklace
// clang-format on
