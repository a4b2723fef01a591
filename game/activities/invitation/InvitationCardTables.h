// The invitation card's layout, timings and pictures, in the order the
// scene is built. Positions are design coordinates in the content layer;
// the panel's y and the main thumbs' y keep their distance to the bottom
// edge (placed with frame::fromBottom()).
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace invitation {

using engine::Vec2;

inline constexpr int kCategories = 4;
inline constexpr int kItemsPerCategory = 10;
inline constexpr int kCardCategory = 1;     // the card fades in
inline constexpr int kPatternCategory = 2;  // the pattern is rubbed in
inline constexpr int kOpenCardCategory = 3; // an item slides in with the open card
inline constexpr int kCloseCategory = 4;    // the card closes; the first item finishes the level

// --- pictures ----------------------------------------------------------------
inline constexpr const char* kBackground = "Invite_BG.png";
inline constexpr const char* kItemPattern = "Invite_UseItm_%d_%d.png";  // (category, item)
inline constexpr int kStartItem = 10;                                   // every card item starts with item 10
inline constexpr const char* kOpenCardPattern = "Invite_CardOpen_%d.png";    // item of category 3
inline constexpr const char* kClosedCardPattern = "Invite_CardClose_%d.png"; // item of category 3
inline constexpr const char* kDummy = "Dummy.png";
inline constexpr const char* kRubHintPicture = "head_move.png";
inline constexpr const char* kBottomPanel = "Invite_BottomPanel.png";
inline constexpr const char* kMainThumbPattern = "Invite_MainThumb_%d.png";   // category
inline constexpr const char* kSubThumbPattern = "Invite_SubThumb_%d_%d.png";  // (category, item)
inline constexpr const char* kBrush = "Sv_Brush.png";
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";

// --- sounds ---------------------------------------------------------------------
inline constexpr const char* kRubSound = "SpreadColor.mp3";
inline constexpr const char* kCardEntrySound = "NewExtrySFX.mp3";

// --- the scene ---------------------------------------------------------------------
inline constexpr float kSceneLock = 1.2f;       // seconds of input lock while the scene builds
inline constexpr float kViewStartDelay = 1.0f;  // seconds from init to ViewStart

// Elements, by z and in the order drawn at equal z.
inline constexpr Vec2 kBackgroundPosition{320, 568};  // z 0
inline constexpr Vec2 kOpenCardStart{450, 678};       // z 0, opacity 0
inline constexpr Vec2 kCardItemPositions[kCategories] = {{404, 681}, {424, 681}, {1259, 681}, {480, 681}};
inline constexpr int kCardItemZ[kCategories] = {0, 0, 6, 7};
inline constexpr int kMaskZ = 2;                      // at the centre of the content layer
inline constexpr Vec2 kRubPreviewPosition{424, 681};  // z 5, hidden
inline constexpr int kRubPreviewZ = 5;
inline constexpr int kRubPreviewLow = 50, kRubPreviewHigh = 150;  // opacities of its breathing
inline constexpr float kRubPreviewFade = 0.5f;                    // seconds each way
inline constexpr Vec2 kPanelStart{320, 72 - 1000};                // z 5, below the screen
inline constexpr float kPanelY = 72;
inline constexpr Vec2 kClosedCardPosition{250, 678};              // z 6, opacity 0
inline constexpr int kClosedCardZ = 6;
inline constexpr float kMainThumbX = 64, kMainThumbStepX = 170;
inline constexpr float kMainThumbY = 115;  // anchor (0.5, 0), z 15
inline constexpr Vec2 kRubHintPosition{319, 649};  // z 15, hidden
inline constexpr int kRubHintZ = 15;
inline constexpr Vec2 kRubHintSwing{200, 0};
inline constexpr float kRubHintOut = 0.9f;   // seconds, back-out easing
inline constexpr float kRubHintBack = 0.8f;  // seconds
inline constexpr int kCheckPointZ = 20;
inline constexpr Vec2 kHairCompleteAt{391, 680};  // z 30
inline constexpr Vec2 kFingerMarkerStart{310, 599};
inline constexpr int kFingerMarkerZ = -50;  // behind the background

// The area to be rubbed, in order.
inline constexpr int kCheckPoints = 30;
inline constexpr std::array<Vec2, kCheckPoints> kCheckPointPositions{{
    {275, 727}, {302, 726}, {339, 723}, {381, 719}, {422, 717}, {475, 717}, {573, 654}, {552, 635},
    {304, 634}, {345, 637}, {376, 639}, {409, 638}, {440, 639}, {474, 640}, {512, 640}, {281, 690},
    {347, 691}, {420, 691}, {483, 693}, {316, 661}, {372, 661}, {423, 658}, {465, 661}, {500, 661},
    {546, 659}, {385, 691}, {317, 695}, {451, 697}, {448, 718}, {524, 660},
}};

// --- the item panel -------------------------------------------------------------
inline constexpr Vec2 kRowCorner{30, 5};  // in the panel's space
inline constexpr float kRowViewWidth = 900;
inline constexpr float kRowContentWidth = 1650;
inline constexpr float kSubThumbX = 150, kSubThumbStepX = 140;
inline constexpr float kSubThumbDrop = 5;                        // below the content's middle
inline constexpr float kSubThumbScale = 0.8f;

// --- the rub ----------------------------------------------------------------------
inline constexpr float kMinStroke = 2;           // units: a move this short or shorter erases nothing
inline constexpr int kRubCheckPointsNeeded = 25;  // of the 30
inline constexpr float kRubSoundGate = 0.6f;     // seconds between two rub sounds at least

// --- choosing an item ----------------------------------------------------------------
inline constexpr float kCardFadeIn = 0.5f;  // seconds: card item 1, and card item 4
// Feedback pushed this far right lands off the screen: only its sound is heard.
inline constexpr float kOffScreenShift = 10000;
inline constexpr Vec2 kOpenCardFeedback{44510, 685};  // off the screen: sound only
inline constexpr Vec2 kCardItem3Home{259, 681};
inline constexpr float kCardItem3Travel = 0.5f;  // seconds
inline constexpr Vec2 kOpenCardHome{250, 678};
inline constexpr float kOpenCardWait = 0.3f;    // seconds
inline constexpr float kOpenCardTravel = 0.2f;  // seconds, moving and fading in together
inline constexpr float kOpenCardFadeOut = 0.5f;   // seconds, as the card closes
inline constexpr float kClosedCardFadeIn = 0.3f;  // seconds
inline constexpr float kFinishDelay = 1.0f;       // seconds from the first category-4 item to completion
inline constexpr int kClosedForGood = 100;        // main thumbs 1 and 2 after completion

}  // namespace invitation
// clang-format on
