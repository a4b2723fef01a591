// The gift box's layout, timings and pictures, in the order the scene is
// built. Positions are design coordinates in the content layer; the two
// panels keep their distance to the bottom edge (placed with
// frame::fromBottom()), and the rows inside them start further left on wide
// screens (frame::fromLeft()).
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace giftbox {

using engine::Vec2;

inline constexpr int kCategories = 10;
inline constexpr int kItemsPerCategory = 10;
inline constexpr int kLastCategory = kCategories;  // its first entrance finishes the level

// --- pictures --------------------------------------------------------------
inline constexpr const char* kBackground = "GiftBox_BG.png";
inline constexpr const char* kItemPattern = "GiftBox_UseItems_%d_%d.png";      // (category, item)
inline constexpr const char* kMainPanel = "MainDummyPanel.png";
inline constexpr const char* kMainThumbPattern = "GiftBox_MainThumb_%d.png";   // category
inline constexpr const char* kBottomPanel = "Invite_BottomPanel.png";
inline constexpr const char* kSubThumbPattern = "GiftBox_SubThumb_%d_%d.png";  // (category, item)
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";

// --- the gift items ------------------------------------------------------------
// How a category's item arrives when one is chosen.
enum class Entrance {
    Fade,       // fades in where it stands
    Pop,        // from double size, fading in
    FromLeft,   // slides in from the left and jumps home; 9 and 10 step right meanwhile
    FromRight,  // the same from the right; 9 and 10 step left
};
enum class StartState { Hidden, Shown, OffRight };

struct GiftItem {
    Vec2 home;
    StartState start;
    Entrance entrance;
};

// Added in this order at z 0, so a higher category draws above a lower one.
inline constexpr std::array<GiftItem, kCategories> kGiftItems{{
    {{329, 690}, StartState::Hidden, Entrance::Fade},
    {{330, 688}, StartState::Hidden, Entrance::Pop},
    {{182, 558}, StartState::Shown, Entrance::FromLeft},
    {{149, 832}, StartState::Shown, Entrance::FromLeft},
    {{294, 723}, StartState::Hidden, Entrance::Pop},
    {{420, 879}, StartState::OffRight, Entrance::FromRight},
    {{498, 720}, StartState::Shown, Entrance::FromRight},
    {{437, 521}, StartState::Shown, Entrance::FromRight},
    {{332, 689}, StartState::Hidden, Entrance::Pop},
    {{332, 689}, StartState::Hidden, Entrance::Pop},
}};
inline constexpr Vec2 kOffRightStart{1920, 879};
// The two items that share the middle spot and step aside for a slide.
inline constexpr int kSharedSpotA = 9, kSharedSpotB = 10;
inline constexpr int kTurnedCategory = 6;  // arrives turned by 90 degrees
inline constexpr float kTurn = 90;         // degrees

// --- the category strip on the middle panel ----------------------------------------
inline constexpr float kMainPanelX = 320, kMainPanelY = 190;
inline constexpr Vec2 kStripCorner{30, 15};                    // in the panel's space
inline constexpr float kStripViewWidth = 900;
inline constexpr float kStripContentWidth = 2300;
inline constexpr float kStripContentShare = 0.5f;  // content height, of the panel's height
inline constexpr float kMainThumbX = 250, kMainThumbStepX = 200;
inline constexpr float kMainThumbDrop = 40;        // below the content's middle; anchor (0.5, 0)
inline constexpr int kClosedCategory = 200;        // opacity of a category not open yet

// --- the item row on the bottom panel ----------------------------------------------
inline constexpr Vec2 kPanelStart{320, 72 - 1000};
inline constexpr float kPanelY = 72;
inline constexpr Vec2 kRowCorner{30, 5};
inline constexpr float kRowViewWidth = 900;
inline constexpr float kRowContentWidth = 1650;
inline constexpr float kSubThumbX = 150, kSubThumbStepX = 140;
inline constexpr float kSubThumbDrop = 5;
inline constexpr float kSubThumbScale = 0.9f;

inline constexpr Vec2 kHairCompleteAt{320, 690};

// --- timings (seconds) --------------------------------------------------------------
inline constexpr float kSceneLock = 1.2f;
inline constexpr float kViewStartDelay = 1.0f;
inline constexpr float kEntranceLock = 4.0f;
inline constexpr float kPanelWait = 0.5f;
inline constexpr float kPanelTravel = 0.5f;
inline constexpr float kMainPanelUnfold = 0.5f;
inline constexpr float kBeforeStripGlide = 0.5f;
inline constexpr float kStripGlide = 1.0f;
inline constexpr float kAfterStripGlide = 1.0f;
inline constexpr float kFirstThumbDip = 0.8f;      // scale
inline constexpr float kFirstThumbDipHalf = 0.3f;  // each way
inline constexpr float kBeforeRow = 0.5f;
inline constexpr float kRowGlide = 1.0f;
inline constexpr float kRowLock = 1.05f;
inline constexpr float kCategoryLock = 1.0f;
inline constexpr float kItemLock = 1.2f;

inline constexpr float kFade = 0.5f;
inline constexpr float kPopScale = 2;
inline constexpr float kPop = 0.5f;
inline constexpr float kSlideFrom = 1500;    // design units beside home where a slide starts
inline constexpr float kLeftApproach = 190;  // stops this far left of home before the jump
inline constexpr float kRightApproach = 180; // stops this far right of home before the jump
inline constexpr float kApproach = 0.5f;
inline constexpr float kStepAside = 200;     // design units items 9 and 10 make room
inline constexpr float kStepAsideTime = 0.3f;
inline constexpr float kBeforeJump = 0.3f;
inline constexpr float kJumpHeight = 80;
inline constexpr float kJump = 0.5f;
inline constexpr float kTurnWait = 0.3f;
inline constexpr float kTurnBack = 0.5f;
inline constexpr float kFinishDelay = 1.0f;

// Feedback of the faded-in item 1: its burst is pushed this far right, off
// the screen, so only its sound is heard.
inline constexpr float kOffScreenShift = 10000;

}  // namespace giftbox
// clang-format on
