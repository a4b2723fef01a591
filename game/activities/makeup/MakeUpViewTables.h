// The make-up scene's layout, pictures, counts and timings, in the order
// the scene is built. Positions are design coordinates in the content
// layer unless a comment says otherwise.
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "game/core/NodeStates.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace makeup {

using engine::Vec2;

inline constexpr int kCategories = 5;
inline constexpr int kItems = 10;  // per category

// --- the categories -----------------------------------------------------------

enum class ShownBy { Direct, CornerWipe, LeftToRightWipe };

// The face picture of each category and its button in the strip.
struct Category {
    Vec2 facePosition;
    int z;
    bool hasBarePicture;  // starts showing "MK_UseItems_<k>_0.png"; else hidden
    ShownBy shownBy;
    Vec2 thumbPosition;   // in the strip's content; y is added to half its height
};

inline constexpr std::array<Category, kCategories> kCategoryTable{{
    {{323, 696}, 0, true, ShownBy::Direct, {280, 10}},
    {{322, 705}, 5, true, ShownBy::Direct, {580, 0}},
    {{321, 711}, 2, false, ShownBy::CornerWipe, {880, 20}},
    {{324, 647}, 2, false, ShownBy::LeftToRightWipe, {1210, 20}},
    {{321, 576}, 2, true, ShownBy::Direct, {1480, 20}},
}};
inline const Category& category(int k) { return kCategoryTable[size_t(k - 1)]; }

inline constexpr const char* kFacePicturePattern = "MK_UseItems_%d_%d.png";  // (category, item); item 0 = bare
inline constexpr const char* kSubThumbPattern = "MK_SubThumb_%d_%d.png";     // (category, item)
inline constexpr const char* kMainThumbPattern = "MK_MainThumb_%d.png";      // category

// --- the elements of the content layer ------------------------------------------

inline constexpr const char* kBackground = "MK_BG.png";
inline constexpr Vec2 kBackgroundPosition{320, 568};
inline constexpr float kStartLock = 1.2f;  // seconds

inline constexpr float kProgressFrameX = 320;
inline constexpr float kProgressFrameShownY = 1086;
inline constexpr float kProgressFrameRise = 500;     // design units above the shown place
inline constexpr int kProgressFrameZ = 10;

inline constexpr const char* kWhitePart = "MK_WhitePart.png";
inline constexpr Vec2 kWhitePartPosition{325, 694};
inline constexpr int kWhitePartZ = 0;
inline constexpr const char* kBody = "MK_Body.png";
inline constexpr Vec2 kBodyPosition{325, 390};
inline constexpr int kBodyZ = 1;

inline constexpr const char* kBareOverlay = "MK_UseItems_5_0.png";
inline constexpr Vec2 kBareOverlayPosition{321, 576};
inline constexpr int kBareOverlayZ = 5;

inline constexpr const char* kDefaultHair = "HS_FrontHair_7_1.png";
inline constexpr const char* kHairPattern = "HS_FrontHair_%d_%d.png";  // (storeHair, storeHairColor)
inline constexpr Vec2 kHairPosition{326, 706};
inline constexpr int kHairZ = 5;

inline constexpr int kCheckPoints = 20;
inline constexpr std::array<Vec2, kCheckPoints> kCheckPointPositions{{
    {210, 713}, {221, 728}, {240, 734}, {265, 728}, {285, 718}, {294, 701}, {269, 713}, {248, 717}, {232, 713}, {355, 701},
    {360, 718}, {379, 729}, {402, 732}, {428, 729}, {441, 716}, {426, 711}, {407, 713}, {387, 708}, {374, 701}, {218, 700},
}};
inline constexpr int kCheckPointZ = 20;
inline constexpr const char* kDummy = "Dummy.png";

inline constexpr const char* kBottomPanel = "MK_MainPanel.png";
inline constexpr Vec2 kBottomPanelPosition{320, 25};
inline constexpr int kBottomPanelZ = 5;
inline constexpr Vec2 kMainThumbScrollPosition{35, 0};  // in the bottom panel
inline constexpr float kMainThumbScrollHeightFactor = 1.5f;  // of the panel's height
inline constexpr float kMainThumbScrollContentWidth = 1750;
inline constexpr int kMainThumbScrollZ = 20;

inline constexpr const char* kSidePanel = "HS_SidePanel.png";
inline constexpr float kSidePanelX = 594;
inline constexpr float kSidePanelY = 686;
inline constexpr float kSidePanelAway = 1000;    // design units right of its place while out of sight
inline constexpr int kSidePanelZ = 15;
inline constexpr Vec2 kSubThumbScrollPosition{5, 5};  // in the side panel
inline constexpr float kSubThumbViewHeight = 657;
inline constexpr float kSubThumbContentHeight = 1400;
inline constexpr float kSubThumbContentInset = 20;     // content width = panel width - this
inline constexpr float kSubThumbTopY = 1330;
inline constexpr float kSubThumbSpacing = 140;

inline constexpr int kParticleZ = 30;
inline constexpr const char* kMagicStarParticle = "MagicStarParticle.plist";
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";
inline constexpr Vec2 kHairCompleteParticlePosition{323, 632};

inline constexpr Vec2 kFingerMarkerStart{310, 599};
inline constexpr int kFingerMarkerZ = -50;

// --- timings (seconds) ----------------------------------------------------------

inline constexpr float kBarWait = 0.5f;          // before the progress bar drops in
inline constexpr float kBarDrop = 0.5f;
inline constexpr float kStripGlide = 1.0f;       // the category strip from its right end home
inline constexpr float kStripLock = 1.05f;       // from the glide's start until the strip scrolls
inline constexpr float kListGlide = 1.0f;
inline constexpr float kListLock = 1.05f;        // from the glide's start until the list scrolls
inline constexpr float kPanelTravel = 0.5f;      // the side panel in or out
inline constexpr float kPanelRefillWait = 0.5f;  // out of sight, between the refill and coming back
inline constexpr float kCategoryLock = 2.0f;
inline constexpr float kItemLock = 1.5f;
inline constexpr float kStarFlight = 0.5f;
inline constexpr float kWipe = 0.5f;
inline constexpr float kBarFill = 0.5f;
inline constexpr float kBarLeave = 0.5f;
inline constexpr float kRubSoundGate = 0.6f;     // least time between two rub sounds

// --- taps, progress and rubs ------------------------------------------------------

inline constexpr float kStarYOffset = 330;        // design units above the touch in the list's space
inline constexpr Vec2 kCategory1Feedback{0, -1000};  // below the visible area
inline constexpr double kProgressStep = 20;        // percent per category
inline constexpr float kBarLeavesAt = 98;          // percent
inline constexpr int kEyeRubCheckPoints = 17;      // of the 20
inline constexpr int kBareFadeStep = 3;            // opacity per rubbing move
inline constexpr int kBareFadeDone = 250;

// The wipes grow their bar over a copy of the face picture.
struct Wipe {
    Vec2 midpoint;
    Vec2 changeRate;
};
inline constexpr Wipe kCornerWipe{{1, 0}, {1, 1}};       // out of its lower right corner
inline constexpr Wipe kLeftToRightWipe{{0, 1}, {1, 0}};  // from left to right
inline constexpr int kWipeZ = 2;

}  // namespace makeup
// clang-format on
