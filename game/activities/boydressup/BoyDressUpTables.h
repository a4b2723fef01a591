// The boy's dress-up: layout, timings and pictures, in the order the scene
// is built. Positions are design coordinates in the content layer; the
// boy's own layers are in game/activities/dressed/DressedBoy.h.
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace boydressup {

using engine::Vec2;

inline constexpr int kLevel = 11;
inline constexpr int kCategories = 6;
inline constexpr int kItems = 10;

// --- pictures -------------------------------------------------------------
inline constexpr const char* kBackground = "BoyDP_BG.png";
inline constexpr const char* kBoy = "BoyDP_Boy.png";
inline constexpr const char* kSidePanel = "DP_Side_Panel.png";
inline constexpr const char* kMainThumbPattern = "BoyDP_MainThumb_%d.png";
inline constexpr const char* kMainThumbSelectedPattern = "BoyDP_MainThumb_%d_Selected.png";
inline constexpr const char* kSubThumbPattern = "BoyDP_SubThumb_%d_%d.png";  // (category, item)
inline constexpr const char* kUseItemPattern = "BoyDP_UseItems_%d_%d.png";   // (category, item)
inline constexpr const char* kHairCompleteParticle = "HairCompltParticle.plist";

// --- the boy ------------------------------------------------------------------
inline constexpr Vec2 kBoyStart{1397, 276};
inline constexpr Vec2 kBoyAnchor{0.5f, 0.2f};
inline constexpr Vec2 kBoyEntrance{-1000, 0};  // to (397, 276)
inline constexpr int kBoyZ = 0;
inline constexpr Vec2 kBreathIn{0.99f, 1.008f};
inline constexpr float kBreathHalf = 1.0f;  // seconds each way

// --- the side panel (edge-anchored on the left; the list inside it is
// game/activities/dressed/DressingPanel.h) ----------------------------------
inline constexpr float kSidePanelX = 55;   // from the left edge
inline constexpr float kMainThumbX = 105;  // from the left edge; anchor (0, 0.5)

// --- particles ---------------------------------------------------------------
inline constexpr int kParticleZ = 30;

// --- the flying copy of a chosen item --------------------------------------------
inline constexpr float kFlyRise = 200;       // above the touch in the list's space
inline constexpr float kFlyStartScale = 0.5f;
inline constexpr float kFlySeconds = 0.3f;
inline constexpr int kFlyZ = 20;
// Where the copy of category k lands, at [k - 1].
inline constexpr std::array<Vec2, kCategories> kLandingPoints{{
    {400, 987}, {397, 727}, {396, 417}, {397, 727}, {391, 147}, {400, 730}}};
inline constexpr float kUnroll = 0.5f;  // seconds: category 6 unrolls downwards on arrival

// --- timings (seconds) ---------------------------------------------------------
inline constexpr float kStartLock = 1.2f;
inline constexpr float kEntrance = 0.5f;

}  // namespace boydressup
// clang-format on
