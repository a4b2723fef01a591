// The cake decoration's layout, pictures, timings and sounds, in the order
// the scene is built. Positions are design coordinates in the content
// layer; the code places the ones near an edge with frame::fromBottom() and
// friends, so they keep their distance to that edge of the screen.
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace cake {

using engine::Vec2;

inline constexpr int kLevel = 10;
inline constexpr int kCategories = 5;  // cake, colour, decoration, topping, plate
inline constexpr int kCakes = 5;       // items of category 1
inline constexpr int kItems = 10;      // items of every other category

enum Category { kCakeCategory = 1, kColourCategory, kDecorationCategory, kToppingCategory, kPlateCategory };

// --- pictures -------------------------------------------------------------
inline constexpr const char* kBackground = "CakeD_BackGround.png";
inline constexpr const char* kPlatePattern = "CakeD_CakePlat_%d.png";
inline constexpr const char* kPlateShadow = "CakeD_Shadow.png";
inline constexpr const char* kCakePattern = "CakeD_UseCake_%d.png";
inline constexpr const char* kColourPattern = "CakeD_CakeColor_%d_%d.png";  // (cake, colour)
inline constexpr const char* kDecorationPattern = "CakeD_CakeDecoration_%d.png";
inline constexpr const char* kToppingPattern = "CakeD_CakeTopping_%d.png";
inline constexpr const char* kDoneButton = "CakeDeco_PnlDoneBtn.png";
inline constexpr const char* kRubHint = "head_move.png";
inline constexpr const char* kSoundThrottle = "Dummy.png";
inline constexpr const char* kBottomPanel = "Invite_BottomPanel.png";
inline constexpr const char* kMainThumbPattern = "CakeD_MainThumb_%d.png";
inline constexpr const char* kSubThumbPattern = "CakeD_SubThumb_%d_%d.png";  // (category, item)
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";
inline constexpr const char* kEatParticle = "EatParticle.plist";
inline constexpr const char* kBrush = "Sv_Brush.png";
inline constexpr const char* kSavedPicture = "BGS.png";  // the flattened paint, in the writable directory

// --- the elements of the content layer ----------------------------------------
inline constexpr Vec2 kPlate{326, 251};  // anchor (0.5, 0)
inline constexpr Vec2 kPlateAnchor{0.5f, 0};
inline constexpr int kPlateShadowZ = -1;  // under the plate, as its child
// Where the shadow sits inside plate k, at [k - 1].
inline constexpr std::array<Vec2, kItems> kShadowOffsets{{
    {272, 46}, {264, 65}, {263, 41}, {267, 103}, {254, 111}, {269, 111}, {268, 45}, {256, 116}, {255, 66}, {275, 105}}};
inline constexpr Vec2 kCake{319, 717};
inline constexpr Vec2 kCakeColour{319, 717};
inline constexpr Vec2 kTapHint{323, 689};
inline constexpr Vec2 kDecoration{301, 712};
inline constexpr Vec2 kTopping{322, 1006};
inline constexpr int kFirstTopping = 7;  // the picture the topping waits with, unseen
inline constexpr Vec2 kBottomPanelAt{320, 72};
inline constexpr Vec2 kBottomPanelShift{0, -1000};  // where it waits below the screen
inline constexpr float kMainThumbX0 = 65;
inline constexpr float kMainThumbStep = 130;
inline constexpr float kMainThumb2Nudge = 20;  // thumb 2 stands at 215
inline constexpr float kMainThumbY = 118;
inline constexpr Vec2 kMainThumbAnchor{0.5f, 0};
inline constexpr Vec2 kDoneButtonAt{590, 299};
inline constexpr Vec2 kHairCompleteAt{320, 709};
inline constexpr Vec2 kBrushAt{100, 100000};  // outside the screen

inline constexpr int kBackgroundZ = 0;
inline constexpr int kPlateZ = 0;
inline constexpr int kCakeZ = 0;
inline constexpr int kPaintLayerZ = 2;
inline constexpr int kEatTargetZ = 5;
inline constexpr int kTapHintZ = 5;
inline constexpr int kDecorationZ = 10;
inline constexpr int kToppingZ = 10;
inline constexpr int kRubHintZ = 10;
inline constexpr int kBottomPanelZ = 15;
inline constexpr int kMainThumbZ = 15;
inline constexpr int kDoneButtonZ = 15;
inline constexpr int kParticleZ = 30;
inline constexpr int kBrushZ = 500;
inline constexpr int kSoundThrottleZ = -1;

// --- the sub-panel (in the bottom panel's space) -------------------------------
inline constexpr Vec2 kRowAt{30, 5};             // anchor (0, 0)
inline constexpr float kRowViewWidth = 900;      // height: the panel's
inline constexpr float kCakeRowWidth = 930;  // five cakes
inline constexpr float kItemRowWidth = 1650;  // ten items
inline constexpr float kSubThumbX0 = 150;  // whole units
inline constexpr float kSubThumbStep = 140;
inline constexpr float kSubThumbBelowMiddle = 5;
inline constexpr float kSubThumbScale = 0.8f;

// --- looks ---------------------------------------------------------------------
inline constexpr float kDoneIdleLow = 0.9f;
inline constexpr float kDoneIdleHalf = 0.5f;  // seconds each way
inline constexpr float kDonePressLow = 0.9f;
inline constexpr float kDonePressHalf = 0.3f;  // seconds each way
inline constexpr float kThumbsClose = 0.5f;    // seconds: main thumbs scale to 0 after the done button
inline constexpr int kClosedOpacity = 150;

// --- flying copies and arrivals (seconds) ---------------------------------------
inline constexpr float kFlyFromLeft = 120;   // the copy starts this far left of the finger (row space)
inline constexpr float kFlyFromAbove = 50;   // and this far above the panel's centre
inline constexpr float kFlySeconds = 0.5f;
inline constexpr int kFlyZ = 15;
inline constexpr float kToppingDrop = 50;    // the topping settles from this high
inline constexpr float kToppingSettle = 0.3f;
inline constexpr float kPlateFlyStartScale = 0.4f;
inline constexpr float kPlateLandingRise = 150;  // above the plate's bottom: its middle
inline constexpr float kDecorationStartScale = 2;
inline constexpr float kDecorationArrive = 0.3f;

// --- timings (seconds) ------------------------------------------------------------
inline constexpr float kPanelWait = 1.0f;
inline constexpr float kPanelTravel = 0.5f;
inline constexpr float kRowGlide = 1.0f;
inline constexpr float kRowLock = 1.0f;
inline constexpr float kCakeLock = 0.8f;
inline constexpr float kColourLock = 0.5f;
inline constexpr float kDecorationLock = 0.6f;
inline constexpr float kToppingLock = 0.6f;
inline constexpr float kPlateLock = 0.8f;
inline constexpr float kCompletionDelay = 0.7f;
inline constexpr float kPanelLeaveWait = 0.5f;
inline constexpr float kPanelLeave = 0.5f;
inline constexpr Vec2 kPanelLeaveBy{0, -1000};
inline constexpr float kEatWait = 0.5f;  // after the panel has gone

// --- sounds -------------------------------------------------------------------------
inline constexpr const char* kPanelSound = "Tool Entry & Exit 1.mp3";
inline constexpr const char* kCategorySound = "NewTapSFX.mp3";
inline constexpr const char* kTapToEatSound = "TapToEat.mp3";
inline constexpr const char* kPaintSound = "Mask Spread.mp3";
inline constexpr const char* kEatSound = "eatSound.mp3";

// --- painting and eating ---------------------------------------------------------------
inline constexpr float kStrokeMinMove = 2;         // a move must be longer to draw
inline constexpr float kPaintSoundGap = 1.1f;      // seconds: at most one painting sound
inline constexpr float kPaintLayerDelay = 0.1f;    // seconds from a colour to RenderCreate
inline constexpr float kPictureLoadDelay = 0.1f;   // seconds from a capture to TextureSpriteGet
inline constexpr Vec2 kPhotoPictureAt{320, 568};
inline constexpr float kEatLock = 2.0f;
inline constexpr float kBiteScale = 2;
inline constexpr float kEatAreaX = 88, kEatAreaY = 420, kEatAreaWidth = 600, kEatAreaHeight = 700;

// The painting hint's path: from the start through three points, 0.5 s
// each, then back to the start at once.
inline constexpr Vec2 kRubHintStart{253, 815};
inline constexpr std::array<Vec2, 3> kRubHintPath{{{427, 748}, {196, 669}, {434, 553}}};
inline constexpr float kRubHintLeg = 0.5f;  // seconds

// --- selection tints ----------------------------------------------------------------------
inline constexpr engine::Color3B kMainThumbTint{150, 250, 200};
inline constexpr engine::Color3B kMainThumbRest{250, 250, 250};
inline constexpr engine::Color3B kSubThumbTint{150, 100, 255};
inline constexpr engine::Color3B kSubThumbRest{255, 255, 255};

}  // namespace cake
// clang-format on
