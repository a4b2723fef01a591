// The flower decoration's layout, timings and pictures, in the order the
// scene is built. Positions are design coordinates in the content layer;
// the panel's y and the main thumbs' y keep their distance to the bottom
// edge (placed with frame::fromBottom()).
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace flowerdeco {

using engine::Vec2;

inline constexpr int kCategories = 5;
inline constexpr int kItemsPerCategory = 10;
inline constexpr int kLastCategory = kCategories;  // its first item finishes the level

// --- pictures --------------------------------------------------------------
inline constexpr const char* kBackground = "Flower_BG.png";
inline constexpr const char* kWaterFramePattern = "Flower_WaterAnimation_%d.png";  // 1..kWaterFrames
inline constexpr const char* kTable = "Flower_Table.png";
inline constexpr const char* kItemPattern = "Flower_UseItems_%d_%d.png";  // (category, item)
inline constexpr const char* kShadow = "Flower_Shadow.png";
inline constexpr const char* kBottomPanel = "Invite_BottomPanel.png";
inline constexpr const char* kMainThumbPattern = "Flower_MainThumb_%d.png";    // category
inline constexpr const char* kSubThumbPattern = "Flower_SubThumb_%d_%d.png";   // (category, item)
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";

// --- the scene ----------------------------------------------------------------
inline constexpr float kSceneLock = 1.2f;     // seconds of input lock while the scene builds
inline constexpr float kViewStartDelay = 1.0f;  // seconds from init to ViewStart

// The water runs its frames, then rests a pause drawn once per scene.
inline constexpr Vec2 kWater{334, 784};
inline constexpr int kWaterFrames = 12;
inline constexpr float kWaterFrameSeconds = 0.1f;
inline constexpr float kWaterPauseMin = 1.0f;    // seconds, included
inline constexpr float kWaterPauseSpread = 2.0f;  // seconds: the pause lies in [1, 3)

inline constexpr Vec2 kTablePosition{320, 568};

// One spot on the table per category; item 1 stands on its bottom edge.
inline constexpr std::array<Vec2, kCategories> kItemSpots{{{320, 423}, {302, 718}, {329, 729}, {322, 514}, {320, 550}}};
inline constexpr Vec2 kFirstItemAnchor{0.5f, 0};
inline constexpr Vec2 kShadowInFirstItem{256, 2};  // in item 1's own space
inline constexpr int kShadowZ = -1;                 // under item 1

// --- the item panel -------------------------------------------------------------
inline constexpr Vec2 kPanelStart{320, 72 - 1000};
inline constexpr float kPanelY = 72;
inline constexpr float kMainThumbX = 65, kMainThumbStepX = 130;
inline constexpr float kMainThumbY = 118;  // anchor (0.5, 0)
inline constexpr Vec2 kRowCorner{30, 5};   // in the panel's space
inline constexpr float kRowViewWidth = 900;
inline constexpr float kRowContentWidth = 1650;
inline constexpr float kSubThumbX = 150, kSubThumbStepX = 140;
inline constexpr float kSubThumbDrop = 5;  // below the content's middle
inline constexpr float kSubThumbScale = 0.8f;
inline constexpr float kRowGlideOut = 1.0f;  // seconds: the empty row glides to its far end at the start

inline constexpr Vec2 kHairCompleteAt{331, 717};

// --- choosing an item --------------------------------------------------------------
inline constexpr int kNewItemZ = 7;           // the incoming picture, above the table's items
inline constexpr float kOldItemFade = 0.2f;   // seconds
inline constexpr float kNewItemFade = 0.3f;   // seconds
inline constexpr float kShadowFade = 0.2f;    // seconds
// Feedback for the items under the flowers: the burst is pushed this far
// right, off the screen, so only its sound is heard.
inline constexpr float kOffScreenShift = 10000;
inline constexpr Vec2 kLowItemsFeedback{324, 530};  // categories 4 and 5
inline constexpr float kLowItemPopScale = 1.5f;
inline constexpr float kLowItemPopSeconds = 0.3f;
inline constexpr float kFinishDelay = 1.0f;  // seconds from the last category's item to completion

// Categories whose placing restarts the sparkle over the flowers.
inline constexpr bool sparklesOverFlowers(int category) { return category >= 1 && category <= 3; }

}  // namespace flowerdeco
// clang-format on
