// The photo shoot: pictures, layout, timings, z-orders and counts, in the
// order the scene is built. Positions are design coordinates in the
// content layer (layer form) unless a comment says otherwise; the girl's
// and the boy's own layers are in game/activities/dressed/.
#pragma once

#include "engine/base/Types.h"
#include "game/core/NodeStates.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace photoshoot {

using engine::Vec2;

inline constexpr int kLevel = 12;
inline constexpr int kBackgrounds = 10;

// --- pictures -------------------------------------------------------------
inline constexpr const char* kBackgroundPattern = "PhotoShoot_Bg_%d.png";
inline constexpr const char* kBoy = "BoyDP_Boy.png";
inline constexpr const char* kGirl = "DP_Body.png";
inline constexpr const char* kMainThumbPattern = "PhotoShoot_MainThumb_%d.png";
inline constexpr const char* kMainThumbSelectedPattern = "PhotoShoot_MainThumb_Selected_%d.png";
inline constexpr const char* kBottomPanel = "Photoshop_BottomPanel.png";
inline constexpr const char* kBackgroundThumbPattern = "PhotoShoot_BGThumb_%d.png";
inline constexpr const char* kFrame = "PhotoShoot_Frame.png";
inline constexpr const char* kFrameDark = "PhotoShoot_FrameDark.png";
inline constexpr const char* kDimmer = "Transprant.png";
inline constexpr const char* kFlash = "PhotoShoot_ClickWhiteImg.png";
inline constexpr const char* kCloseButton = "ClosePopupButton.png";
inline constexpr const char* kHint = "head_click1.png";
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";
inline constexpr const char* kPhotoFile = "Vellmora_PS.png";  // in the writable directory, overwritten by every photo

// --- sounds -----------------------------------------------------------------
inline constexpr const char* kEntrySound = "NewExtrySFX.mp3";
inline constexpr const char* kPanelSound = "Panel Entry.mp3";
inline constexpr const char* kBackgroundSound = "particle 2.mp3";
inline constexpr const char* kCameraSound = "CameraClick.mp3";
inline constexpr const char* kDevelopedSound = "progress_bar.mp3";

// --- main thumbs ----------------------------------------------------------------
inline constexpr int kListThumb = 1;    // opens the backgrounds
inline constexpr int kCameraThumb = 2;  // takes the photo

// --- elements of the content layer (equal z draws in the order listed) ------
inline constexpr Vec2 kBackgroundAt{320, 568};
inline constexpr int kBackgroundZ = 0;
inline constexpr Vec2 kBoyStart{1876, 350};
inline constexpr Vec2 kGirlStart{-1246, 351};
inline constexpr Vec2 kCharacterAnchor{0.5f, 0.2f};
inline constexpr float kBoyScale = 0.69f;
inline constexpr float kGirlScale = 0.7f;
inline constexpr int kCharacterZ = 2;
inline constexpr Vec2 kBoyBreathIn{0.68f, 0.695f};
inline constexpr float kBoyBreathHalf = 1.0f;  // seconds each way
inline constexpr Vec2 kGirlBreathIn{0.69f, 0.705f};
inline constexpr float kGirlBreathInSeconds = 2.0f;
inline constexpr float kGirlBreathOutSeconds = 1.8f;
inline constexpr float kPanelY = 72;
inline constexpr int kBottomPanelZ = 5;
inline constexpr float kBelowScreen = 1000;       // the panel and the thumbs wait this far down
inline constexpr Vec2 kMainThumb1{119, 164};
inline constexpr Vec2 kMainThumb2{535, 164};
inline constexpr int kMainThumbZ = 7;
inline constexpr int kClosedOpacity = 150;
inline constexpr Vec2 kDimmerAt{320, 568};
inline constexpr int kDimmerZ = 7;
inline constexpr Vec2 kFrameStart{1321, 659};     // right of the screen
inline constexpr int kFrameZ = 7;
inline constexpr Vec2 kFrameDarkAt{252, 380};     // in the frame
inline constexpr int kFrameDarkZ = -1;
inline constexpr Vec2 kCloseButtonAt{543, 996};
inline constexpr int kCloseButtonZ = 7;
inline constexpr float kClosePulse = 1.1f;
inline constexpr float kClosePulseHalf = 0.5f;    // seconds each way
inline constexpr Vec2 kTapHintStart{536, 198};
inline constexpr int kTapHintZ = 10;
inline constexpr Vec2 kHintBesideThumb{30, -30};  // from the thumb it points at
inline constexpr int kProgressZ = 15;
inline constexpr Vec2 kProgressHidden{320, 1586}; // above the screen
inline constexpr Vec2 kProgressShown{320, 1086};
inline constexpr Vec2 kDragHintStart{164, 673};
inline constexpr int kDragHintZ = 20;
inline constexpr Vec2 kDragHintRight{441, 623};
inline constexpr Vec2 kDragHintLeft{164, 623};
inline constexpr float kDragHintLeg = 1.0f;       // seconds each way
inline constexpr Vec2 kFlashAt{320, 568};
inline constexpr int kFlashZ = 30;                // also its global z
inline constexpr int kParticleZ = 30;
inline constexpr Vec2 kHairParticleAt{305, 638};

// --- the background row (in the bottom panel) -------------------------------
inline constexpr Vec2 kRowCorner{30, 5};          // anchor (0, 0)
inline constexpr float kRowViewWidth = 900;       // by the panel's height
inline constexpr float kRowContentWidth = 1250;
inline constexpr float kFirstThumbX = 150;  // rounded down
inline constexpr float kThumbStep = 100;
inline constexpr float kThumbBelowMiddle = 5;
inline constexpr float kRowGlide = 1.0f;          // seconds from the far end home
inline constexpr float kRowGlideLock = 1.05f;     // seconds until the row takes touches
inline constexpr float kTapDistance = 10;         // a touch that ends nearer than this is a tap

// --- the looks --------------------------------------------------------------------
inline constexpr engine::Color3B kSelectedTint{150, 100, 255};
inline constexpr float kThumbPressScale = 0.9f;
inline constexpr float kThumbPressHalf = 0.3f;  // seconds each way

// --- timings (seconds) -------------------------------------------------------------
inline constexpr float kStartLock = 1.2f;
inline constexpr float kEntrance = 0.8f;          // the characters walk in
inline constexpr float kCharacterShift = 1500;    // boy left, girl right: to (376, 350) and (254, 351)
inline constexpr float kPanelDelay = 0.5f;
inline constexpr float kPanelSlide = 0.5f;
inline constexpr float kThumbFadeIn = 0.5f;
inline constexpr float kListLock = 2.0f;          // after opening the backgrounds
inline constexpr float kChoiceLock = 1.0f;        // after choosing a background
inline constexpr float kBackgroundFade = 0.3f;
inline constexpr float kCameraLock = 1.0f;
inline constexpr float kCameraFeedbackDelay = 2.0f;
inline constexpr Vec2 kCameraFeedbackAt{320, 595};
inline constexpr float kFlashDelay = 0.5f;
inline constexpr float kFlashFade = 0.3f;
inline constexpr float kFlashHold = 0.5f;
inline constexpr float kShowPhotoDelay = 0.2f;    // after the flash has faded

// --- the photo --------------------------------------------------------------------
inline constexpr float kCaptureSqueeze = 0.7f;    // horizontal scale of the content layer in the photo
inline constexpr Vec2 kPhotoAt{248, 405};         // in the frame
inline constexpr float kPhotoScaleX = 0.7f;
inline constexpr float kPhotoScaleY = 0.58f;
inline constexpr int kPhotoZ = -2;                // behind the dark cover
inline constexpr float kFrameEnterDelay = 0.5f;
inline constexpr float kProgressSlide = 0.5f;
inline constexpr float kFrameSlide = 0.8f;        // elastic-out
inline constexpr float kFrameElasticPeriod = 0.3f;
inline constexpr float kDimmerFade = 0.5f;
inline constexpr float kFrameFadeIn = 0.5f;

// --- developing ---------------------------------------------------------------------
inline constexpr float kFrameLowestY = 425;       // a dragged frame stays at or above this
inline constexpr int kDarkPerMove = 1;            // opacity points of the dark cover per move
inline constexpr float kBarPerMove = 0.39f;       // percentage points per move
inline constexpr int kDevelopedDarkness = 10;     // at or below: developed (after 245 moves)
inline constexpr float kFrameHomeGlide = 0.5f;
inline constexpr float kReleaseLock = 0.6f;
inline constexpr Vec2 kUnseenFeedbackAt{1000, 10000};  // only its sound is perceived

// --- closing --------------------------------------------------------------------------
inline constexpr float kCloseDip = 0.8f;
inline constexpr float kCloseDipHalf = 0.3f;       // seconds each way
inline constexpr float kProgressLeave = 0.5f;      // back-in
inline constexpr float kDimmerFadeOut = 0.3f;
inline constexpr float kFrameLeaveShift = -1500;
inline constexpr float kFrameLeave = 0.5f;         // back-in
inline constexpr float kCloseSettle = 0.5f;

// --- states held in opacity -------------------------------------------------------------
inline constexpr int kReacts = 255;

}  // namespace photoshoot
// clang-format on
