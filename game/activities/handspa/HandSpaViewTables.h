// The hand spa's layout, counts and timings, in the order the scene is
// built. All positions are design coordinates in the content layer.
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace handspa {

using engine::Vec2;

inline constexpr int kSteps = 4;  // cutter, cream, polish, ring

// Members.
inline constexpr Vec2 kHand{273, 522};  // the hand, its nails and the polish overlay
inline constexpr Vec2 kRing{291, 603};
inline constexpr Vec2 kFingerMarkerStart{310, 599};

inline constexpr int kLongNails = 5;
inline constexpr std::array<Vec2, kLongNails> kLongNailPositions{{
    {584, 662}, {375, 956}, {269, 1003}, {182, 959}, {31, 809},
}};
// Where the cutter closes on nail k.
inline constexpr std::array<Vec2, kLongNails> kCutPositions{{
    {597, 722}, {391, 1031}, {281, 1076}, {194, 1034}, {42, 881},
}};

inline constexpr int kCreams = 3;
inline constexpr std::array<Vec2, kCreams> kEczemaSpots{{{304, 569}, {176, 472}, {304, 350}}};
inline constexpr std::array<Vec2, kCreams> kCreamBlobs{{{304, 559}, {176, 462}, {304, 340}}};

inline constexpr int kIndicators = 8;  // 1..5 mark the long nails
inline constexpr int kIndicatorsHiddenOnRelease = 6;

inline constexpr Vec2 kNailCutParticle{320, -100};
inline constexpr std::array<Vec2, 5> kNailShineParticles{{
    {563, 630}, {371, 922}, {267, 964}, {179, 924}, {44, 783},
}};

// Tool panel entries: tool k = step k.
struct ToolEntry {
    int page;
    const char* picture;
    Vec2 home;
};
inline constexpr std::array<ToolEntry, kSteps> kToolEntries{{
    {1, "HandSpa_PnlTool_NailCuttter.png", {162, 130}},
    {1, "HandSpa_PnlTool_Eczema.png", {473, 123}},
    {2, "HandSpa_PnlTool_NailPolise.png", {172, 155}},
    {2, "HandSpa_PnlTool_RingStand.png", {454, 132}},
}};
inline constexpr Vec2 kPanelSlide{1000, 0};  // entries wait right of home and leave to the left

// Content-layer elements.
inline constexpr Vec2 kBottomPanel{320, 25};
inline constexpr Vec2 kSidePanelWaiting{1585, 633};
inline constexpr float kSidePanelShownX = 585;
inline constexpr float kDoneButtonX = 531;
inline constexpr float kDoneButtonY = 955;
inline constexpr Vec2 kTapHintStart{323, 661};
inline constexpr Vec2 kClickParticleInHint{13, 55};  // in the tap hint's own space

// The side panel's list.
inline constexpr int kSideItems = 10;
inline constexpr engine::Color3B kSideChosenPulseTint{150, 100, 254};  // the chosen side thumb's pulse
inline constexpr engine::Color3B kSideChosenPulseRest{254, 254, 254};
inline constexpr Vec2 kSideScrollCorner{5, 5};  // in the side panel's space
inline constexpr float kSideViewHeight = 657;
inline constexpr float kSideContentHeight = 1400;
inline constexpr float kSideContentNarrower = 20;  // content width = panel width - this
inline constexpr float kSideTopItemY = 1330;
inline constexpr float kSideItemSpacing = 140;

// Z-orders in the content layer.
inline constexpr int kHandZ = 0;
inline constexpr int kRingZ = 5;
inline constexpr int kPanelZ = 5;
inline constexpr int kCutterZ = 15;
inline constexpr int kSidePanelZ = 15;
inline constexpr int kDoneButtonZ = 15;
inline constexpr int kIndicatorZ = 5;
inline constexpr int kTapHintZ = 5;
inline constexpr int kRubHintZ = 15;
inline constexpr int kNailParticleZ = 10;
inline constexpr int kFeedbackParticleZ = 30;
inline constexpr int kFingerMarkerZ = -50;

// Pictures, particle files and sounds.
inline constexpr const char* kBackground = "HandSpa_BG.png";
inline constexpr const char* kHandPicture = "HandSpa_Hand.png";
inline constexpr const char* kNailsPicture = "HandSpa_Nail.png";
inline constexpr const char* kPolishPattern = "HandSpa_DecoUseNailPolice_%d.png";
inline constexpr const char* kLongNailPattern = "HandSpa_ExtraNail_%d.png";
inline constexpr const char* kEczemaPicture = "HandSpa_Eczema.png";
inline constexpr const char* kCreamPicture = "BackSpa_Eczema_Cream.png";
inline constexpr const char* kRingPattern = "HandSpa_DecoUseRing_%d.png";
inline constexpr const char* kCutterFrame1 = "HandSpa_UseTool_NailCutter_1.png";
inline constexpr const char* kCutterFrame2 = "HandSpa_UseTool_NailCutter_2.png";
inline constexpr const char* kSidePanelPicture = "HS_SidePanel.png";
inline constexpr const char* kSideThumbPattern = "HandSpa_SidePnlDecoThumb_%d_%d.png";  // (category, item)
inline constexpr const char* kDoneButtonPicture = "HairSpa_RightSign.png";
inline constexpr const char* kDoneButtonParticle = "DoneBtnParticle.plist";
inline constexpr const char* kIndicatorPicture = "round_Indicator.png";
inline constexpr const char* kTapHintFrame1 = "head_click1.png";
inline constexpr const char* kTapHintFrame2 = "head_click2.png";
inline constexpr const char* kClickParticle = "ClickHandParticle.plist";
inline constexpr const char* kRubHintPicture = "head_move.png";
inline constexpr const char* kFootprintPicture = "Dummy.png";
inline constexpr const char* kBottomPanelPicture = "MK_MainPanel.png";
inline constexpr const char* kNailCutParticleFile = "NailCutParticle.plist";
inline constexpr const char* kNailShineParticleFile = "NailCngPart.plist";

inline constexpr const char* kPickUpSound = "NewTapSFX.mp3";
inline constexpr const char* kPanelSound = "Tool Entry & Exit 1.mp3";
inline constexpr const char* kSidePanelSound = "NewExtrySFX.mp3";
inline constexpr const char* kCutSound = "GrassCut.mp3";
inline constexpr const char* kCreamSound = "cream.mp3";
inline constexpr const char* kRubSound = "soap rub.mp3";

// Touch handling.
inline constexpr float kMinFingerY = 150;  // y' = max(y, this)
inline constexpr float kCutterLift = 50;   // the cutter stands this far above the finger
inline constexpr Vec2 kTapHintOffset{30, -20};  // from the blob it points at
inline constexpr Vec2 kRubHintOffset{30, -30};
inline constexpr float kRubHintSway = 30;  // units of each to-and-fro move

// Counts and opacity steps.
inline constexpr int kRubStep = 3;   // a blob and its spot fade this much per touching move
inline constexpr int kRubGone = 10;  // a blob at this opacity or less is rubbed in (after 82 moves)

// Timings, seconds.
inline constexpr float kSceneLock = 1.2f;
inline constexpr float kToolEnterDelay = 1.0f;
inline constexpr float kFirstHighlightDelay = 1.5f;
inline constexpr float kPanelSlideSeconds = 0.5f;
inline constexpr float kPageSwapDelay = 0.7f;
inline constexpr float kNextHighlightDelay = 1.0f;  // after the page change
inline constexpr float kCutterFrameSeconds = 0.2f;
inline constexpr int kCutterAnimationLoops = 3;
inline constexpr float kCutterApproach = 0.5f;
inline constexpr float kCutterWork = 2.0f;
inline constexpr float kCutterReturn = 0.5f;
inline constexpr float kReleaseLock = 0.6f;
inline constexpr float kReleaseReturn = 0.5f;
inline constexpr float kDabLock = 0.5f;
inline constexpr float kRubHintStepSeconds = 0.5f;
inline constexpr float kRubSoundGate = 1.28f;
inline constexpr float kTapHintFrameSeconds = 0.8f;
inline constexpr float kSidePanelSlide = 0.5f;
inline constexpr float kSideGlide = 1.0f;
inline constexpr float kSideGlideLock = 1.05f;
inline constexpr float kSideChoiceLock = 1.5f;
inline constexpr float kDoneLock = 0.6f;
inline constexpr float kFinishDelay = 0.5f;  // from the ring's done button to the completion

// Feedback positions.
inline constexpr Vec2 kPolishFeedback{-1000, 0};  // off screen: only its sound is perceived
inline constexpr Vec2 kCompletionPoint{0, 0};

// The finger that wears ring n (1..10): where its feedback bursts.
inline constexpr Vec2 ringFinger(int n) {
    switch (n) {
        case 3:
        case 7:
        case 9: return {193, 679};
        case 4: return {109, 640};
        case 5: return {470, 520};
        case 6:
        case 8: return {261, 711};
        default: return {345, 702};  // 1, 2, 10
    }
}

}  // namespace handspa
// clang-format on
