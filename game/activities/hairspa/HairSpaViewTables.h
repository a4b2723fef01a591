// The hair spa's layout, counts, timings and pictures, in the order the
// scene is built. All positions are design coordinates in the content
// layer unless a comment says otherwise.
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "game/core/NodeStates.h"
#include "game/frame/ToolDrag.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace hairspa {

using engine::Vec2;

inline constexpr int kSteps = 6;   // shampoo, shower, towel, dryer, comb, colour
inline constexpr int kTools = 4;   // steps 1 to 4 drag a tool; 5 and 6 open the side panel

// One tray entry per step: its tray page, picture, home and the tool that
// follows the finger (none for the comb and the colour entry).
struct TrayStep {
    int page;
    const char* trayPicture;
    Vec2 home;
    const char* toolPicture;
};

inline constexpr std::array<TrayStep, kSteps> kTraySteps{{
    {1, "HS_MainThumb_Shampoo.png", {99, 192}, "HS_UseTool_Shampoo.png"},
    {1, "Spa_Pnl_Shower.png", {314, 135}, "Spa_Use_Shower.png"},
    {1, "Spa_Pnl_Towel.png", {535, 123}, "Spa_Use_Towel.png"},
    {2, "HS_MainThumb_Dryer.png", {96, 159}, "HS_UseTool_Dryer.png"},
    {2, "HS_MainThumb_Comb.png", {308, 122}, nullptr},
    {2, "HS_MainThumb_ColorBottol.png", {531, 182}, nullptr},
}};

// Entries wait this far right of their homes and leave this far left.
inline constexpr Vec2 kTrayWaitShift{1500, 0};
inline constexpr Vec2 kTrayLeaveShift{-1000, 0};

// What the tools carry, in the tool's own space.
inline constexpr const char* kShowerSpray = "spa_shower.plist";
inline constexpr Vec2 kShowerSprayAt{50, 175};
inline constexpr const char* kDryerAir = "spa_dryer.plist";
inline constexpr Vec2 kDryerAirAt{6, 166};

// --- elements of the content layer, in element order --------------------------
inline constexpr Vec2 kProgressFrameStart{320, 1586};
inline constexpr float kProgressFrameShownY = 1086;
inline constexpr const char* kProgressFramePicture = "MK_ProgressBar_1.png";
inline constexpr const char* kProgressBarPicture = "MK_ProgressBar_2.png";
inline constexpr const char* kBackground = "HS_BG.png";
inline constexpr Vec2 kEyeWhites{327, 695};
inline constexpr Vec2 kIrises{327, 695};
inline constexpr Vec2 kBody{316, 567};  // body 1 and body 2
inline constexpr Vec2 kEyelashes{329, 700};
inline constexpr Vec2 kEyeBlink{329, 705};
inline constexpr Vec2 kHairLayers{316, 569};
inline constexpr int kHairLayerCount = 4;  // wet, half-dry, dry, combed
inline constexpr std::array<Vec2, 4> kShampooSpots{{{229, 893}, {414, 891}, {489, 598}, {165, 587}}};
inline constexpr Vec2 kBackHair{330, 600};
inline constexpr Vec2 kFrontHair{331, 706};
inline constexpr Vec2 kTray{320, 25};
inline constexpr Vec2 kRubHandStart{1556, 425};
inline constexpr Vec2 kTapHintStart{330, 550};
inline constexpr float kSpotArrowScale = 0.5f;

inline constexpr std::array<Vec2, 38> kWaterDrops{{
    {285, 967}, {222, 935}, {175, 863}, {156, 784}, {145, 698}, {139, 607}, {124, 515}, {126, 400},
    {124, 309}, {366, 963}, {430, 930}, {471, 868}, {502, 789}, {521, 674}, {517, 560}, {508, 446},
    {520, 351}, {516, 273}, {264, 894}, {335, 905}, {397, 873}, {440, 816}, {471, 739}, {483, 638},
    {477, 550}, {430, 516}, {420, 434}, {470, 394}, {426, 346}, {464, 276}, {222, 806}, {191, 686},
    {192, 580}, {179, 484}, {228, 405}, {181, 384}, {172, 302}, {218, 276},
}};
inline constexpr float kDropScale = 0.8f;

inline constexpr std::array<Vec2, 64> kBubbles{{
    {285, 965}, {229, 946}, {189, 901}, {162, 836}, {151, 765}, {154, 695}, {152, 623}, {139, 552},
    {135, 486}, {132, 417}, {132, 348}, {133, 282}, {126, 236}, {343, 973}, {405, 961}, {452, 908},
    {479, 848}, {499, 783}, {514, 714}, {522, 645}, {524, 578}, {524, 511}, {516, 443}, {513, 377},
    {518, 314}, {525, 250}, {476, 238}, {426, 238}, {186, 238}, {234, 238}, {295, 897}, {245, 874},
    {223, 827}, {207, 770}, {204, 714}, {199, 650}, {200, 589}, {246, 544}, {189, 530}, {184, 466},
    {238, 484}, {187, 407}, {247, 420}, {186, 344}, {245, 355}, {187, 288}, {240, 295}, {346, 907},
    {393, 894}, {420, 844}, {441, 788}, {463, 727}, {468, 661}, {470, 592}, {419, 552}, {470, 526},
    {416, 486}, {409, 420}, {465, 458}, {464, 395}, {465, 329}, {411, 354}, {418, 295}, {471, 285},
}};

// Particle systems (all at z 30, stopped at start).
inline constexpr Vec2 kHairCompleteParticle{320, 635};
inline constexpr Vec2 kViewCompleteParticle{320, 568};

// Z orders.
inline constexpr int kFigureZ = 0;       // background, girl, hair, spots, drops, bubbles
inline constexpr int kTrayZ = 5;         // tray, entries, tools, rub hand, arrows, tap hint
inline constexpr int kOverlayZ = 15;     // progress bar, side panel, done sign, colour bottle
inline constexpr int kDropSpriteZ = 5;   // the shampoo drop of a pour
inline constexpr int kParticleZ = 30;
inline constexpr int kFootprintZ = -50;  // the finger marker, never seen

// --- the tool protocol -----------------------------------------------------------
inline constexpr float kSceneLock = 1.2f;         // seconds of input lock at start (the tray slides in)
inline constexpr float kTraySlide = 0.5f;         // seconds an entry takes to its home
inline constexpr float kTrayHighlightWait = 0.5f;  // seconds after a page change starts
inline constexpr float kTraySwapDelay = 0.5f;      // seconds from page 1 leaving to page 2 arriving
inline constexpr float kTrayTurnHighlight = 1.0f;  // seconds from a page turn to the highlight
inline constexpr float kReleaseLock = 0.6f;       // seconds of input lock after a release
inline constexpr float kReturnSeconds = 0.5f;     // a tool back to its entry
inline constexpr float kPulseScale = 0.9f;        // the current entry breathes down to this
inline constexpr float kRubHandPulse = 1.1f;      // the resting rub hand breathes up to this
inline constexpr float kPulseHalf = 0.5f;         // seconds each way

// --- step 1, shampoo ------------------------------------------------------------------
inline constexpr float kBottleMinFingerY = 150;
inline constexpr Vec2 kBottleOffset{20, 20};       // the bottle beside the finger
inline constexpr Vec2 kParkedBottleOffset{100, 50};  // from the spot
inline constexpr Vec2 kSpotArrowOffset{0, 50};
inline constexpr float kTapHintBelow = 50;
inline constexpr float kPourTilt = -45;  // degrees
inline constexpr float kPourTiltSeconds = 0.5f;
inline constexpr Vec2 kDropFromBottle{-105, 10};
inline constexpr float kDropStartScale = 0.2f;
inline constexpr float kDropSeconds = 0.5f;
inline constexpr float kSpotGrowSeconds = 0.5f;
inline constexpr float kPourHold = 0.7f;  // seconds the bottle stays tilted
inline constexpr int kPours = 4;
inline constexpr Vec2 kRubHandHome{556, 425};
inline constexpr float kRubMinFingerY = 100;
inline constexpr int kRubStep = 25;     // a bubble's opacity per rub
inline constexpr int kRubFull = 250;    // a bubble counts at this
inline constexpr double kRubProgress = 1.5;  // percent per counted bubble
inline constexpr int kFoamBubbles = 60;
inline constexpr const char* kRubSound = "soap rub.mp3";
inline constexpr float kRubSoundGate = 1.28f;  // seconds
inline constexpr Vec2 kShampooFeedback{321, 910};
inline constexpr Vec2 kRubHandLeave{1000, 0};
inline constexpr float kAfterShampooLock = 0.5f;  // seconds

// --- step 2, shower ---------------------------------------------------------------------
inline constexpr float kShowerMinFingerY = 90;
inline constexpr Vec2 kShowerLift{0, 50};
inline constexpr Vec2 kShowerFootprint{-130, 0};
inline constexpr int kRinseStep = 25;   // a bubble's opacity per pass
inline constexpr int kRinseGone = 10;   // hidden at this or less
inline constexpr double kRinseProgress = 1.5;
inline constexpr int kRinsedBubbles = 60;
inline constexpr Vec2 kShowerFeedback{320, 927};

// --- step 3, towel -----------------------------------------------------------------------
inline constexpr float kTowelMinFingerY = 150;
inline constexpr Vec2 kTowelLift{0, 50};  // the towel and the marker
inline constexpr float kTowelFootprintScale = 2.5f;
inline constexpr double kDropProgress = 2.6;
inline constexpr int kDrops = 38;
inline constexpr const char* kTowelSound = "towel.mp3";
inline constexpr float kTowelSoundGate = 0.7f;  // seconds
inline constexpr Vec2 kTowelFeedback{318, 918};

// --- step 4, dryer ------------------------------------------------------------------------
inline constexpr float kDryerMinFingerY = 150;
inline constexpr float kCentreLine = 320;   // the dryer turns round at this x
inline constexpr float kAirReach = 200;     // the air point lies this far in front of the nozzle
inline constexpr float kAirLift = 50;
inline constexpr int kDryFade = 1;   // the outgoing layer's opacity per unit
inline constexpr int kDryGain = 2;   // the incoming layer's opacity per unit
inline constexpr int kDryFull = 250;
inline constexpr double kDryProgress = 0.39;
inline constexpr Vec2 kDryerFeedback{320, 913};

// --- how each tool hangs on the finger ----------------------------------------------------
// Every tool stands at the finger itself when picked up (no pick-up offset).
inline constexpr frame::ToolGeometry kBottleGeometry{
    .minFingerY = kBottleMinFingerY, .toolOffset = kBottleOffset, .pickUpOffset = {}, .footprintOffset = {}};
inline constexpr frame::ToolGeometry kRubHandGeometry{
    .minFingerY = kRubMinFingerY, .toolOffset = {}, .pickUpOffset = {}, .footprintOffset = {}};
inline constexpr frame::ToolGeometry kShowerGeometry{
    .minFingerY = kShowerMinFingerY, .toolOffset = kShowerLift, .pickUpOffset = {}, .footprintOffset = kShowerFootprint};
inline constexpr frame::ToolGeometry kTowelGeometry{.minFingerY = kTowelMinFingerY,
                                                    .toolOffset = kTowelLift,
                                                    .pickUpOffset = {},
                                                    .footprintOffset = kTowelLift,
                                                    .footprintScale = kTowelFootprintScale};
// The dryer faces the hair: at or left of the centre line it is mirrored and
// the air point lies to its right.
inline constexpr frame::ToolGeometry kDryerGeometry{.minFingerY = kDryerMinFingerY,
                                                    .toolOffset = {},
                                                    .pickUpOffset = {},
                                                    .footprintOffset = {-kAirReach, kAirLift},
                                                    .footprintScale = 1,
                                                    .mirrorAtX = kCentreLine};
inline constexpr std::array<frame::ToolGeometry, kTools> kToolGeometries{
    {kBottleGeometry, kShowerGeometry, kTowelGeometry, kDryerGeometry}};

// --- steps 5 and 6, the side panel -------------------------------------------------------------
inline constexpr const char* kSidePanelPicture = "HS_SidePanel.png";
inline constexpr float kSidePanelX = 50;
inline constexpr float kSidePanelY = 669;
inline constexpr float kSidePanelAway = 1000;  // out of sight to the left
inline constexpr Vec2 kItemScrollAt{5, 5};  // in the side panel's space
inline constexpr float kItemScrollHeight = 657;
inline constexpr float kItemContentHeight = 900;
inline constexpr float kItemContentNarrower = 20;
inline constexpr int kListItems = 7;
inline constexpr const char* kListThumbPattern = "HS_SubpnlThumb_%d_%d.png";  // (list, d)
inline constexpr int kStyleList = 1;
inline constexpr int kColorList = 2;
inline constexpr float kListTopY = 820;
inline constexpr float kListSpacing = 125;
inline constexpr float kListGlide = 1.0f;       // seconds
inline constexpr float kListGlideLock = 1.05f;  // seconds
inline constexpr float kSidePanelSlide = 0.5f;  // seconds

inline constexpr const char* kBackHairPattern = "HS_BackHair_%d_%d.png";    // (style, colour)
inline constexpr const char* kFrontHairPattern = "HS_FrontHair_%d_%d.png";  // (style, colour)
inline constexpr const char* kBottlePattern = "HS_UseTool_ColorBottol_%d.png";
inline constexpr const char* kColorParticlePattern = "HairColorPart_%d.plist";

inline constexpr const char* kDoneSignPicture = "HairSpa_RightSign.png";
inline constexpr float kDoneSignX = 104;
inline constexpr float kDoneSignY = 993;
inline constexpr const char* kDoneSignParticle = "DoneBtnParticle.plist";

inline constexpr Vec2 kColorBottleStart{1600, 568};
inline constexpr Vec2 kColorBottleHome{600, 568};
inline constexpr Vec2 kColorParticleAt{34, 181};  // in the bottle's own space
inline constexpr Vec2 kBottleLeave{1000, 0};

// The comb: the dry hair gives way to the combed hair, body 1 to body 2.
inline constexpr float kCombFadeOut = 0.4f;  // seconds
inline constexpr float kCombFadeIn = 0.2f;   // seconds

// Choosing from the list.
inline constexpr float kChoiceLock = 1.5f;       // seconds
inline constexpr float kStyleFadeOut = 0.5f;     // seconds
inline constexpr float kStyleFadeIn = 0.4f;      // seconds
inline constexpr Vec2 kColorFeedback{330, 706};
inline constexpr float kBottleArrive = 0.5f;     // seconds
inline constexpr float kChoiceBottleLock = 0.6f;  // seconds

// Colouring.
inline constexpr float kColorMinFingerY = 100;
inline constexpr Vec2 kColorFootprint{-80, 30};
inline constexpr frame::ToolGeometry kColorBottleGeometry{
    .minFingerY = kColorMinFingerY, .toolOffset = {}, .pickUpOffset = {}, .footprintOffset = kColorFootprint};
inline constexpr int kColorStep = 1;     // opacity per move over the hair
inline constexpr int kColorFull = 250;
inline constexpr double kColorProgress = 0.39;
inline constexpr float kBottleBack = 0.5f;    // seconds
inline constexpr float kBottleAway = 0.3f;    // seconds
inline constexpr float kDoneSignReturn = 0.5f;  // seconds after the list comes back

// The finish.
inline constexpr float kFinishBodyOut = 0.4f;  // seconds
inline constexpr float kFinishBodyIn = 0.3f;   // seconds
inline constexpr Vec2 kFinishFeedback{318, 887};
inline constexpr float kFinishFeedbackWait = 0.5f;  // seconds
inline constexpr float kFinishCompleteWait = 1.0f;  // seconds after the feedback

// Sounds.
inline constexpr const char* kTrayChangeSound = "Tool Entry & Exit 1.mp3";
inline constexpr const char* kPickUpSound = "NewTapSFX.mp3";
inline constexpr const char* kPutBackSound = "Panel Exit.mp3";
inline constexpr const char* kShowerSound = "Shower.mp3";
inline constexpr const char* kDryerSound = "Dryer.mp3";
inline constexpr const char* kDropSound = "Drop.mp3";
inline constexpr const char* kSidePanelSound = "NewExtrySFX.mp3";
inline constexpr const char* kColoringSound = "SpreadColor.mp3";

}  // namespace hairspa
// clang-format on
