// The girl's dress-up: layout, timings and pictures, in the order the scene
// is built. Positions are design coordinates in the content layer.
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "game/activities/dressed/DressedGirl.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace dressup {

using engine::Vec2;

inline constexpr int kLevel = 4;
inline constexpr int kCategories = 6;
inline constexpr int kMainThumbs = 7;  // the seventh is shown but never reacts
inline constexpr int kItems = 10;

// --- pictures -------------------------------------------------------------
inline constexpr const char* kBackground = "DP_BG.png";
inline constexpr const char* kSidePanel = "DP_Side_Panel.png";
inline constexpr const char* kMainThumbPattern = "DP_MainThumb_%d.png";
inline constexpr const char* kMainThumbSelectedPattern = "DP_MainThumb_Selected_%d.png";
inline constexpr const char* kSubThumbPattern = "DP_SubThumb_%d_%d.png";  // (category, item)
inline constexpr const char* kUseItemPattern = "DP_UseItems_%d_%d.png";   // (category, item)
inline constexpr const char* kDressParticle = "DressParticle.plist";

// --- the girl (element table; equal z draws in this order) -----------------
inline constexpr dressed::GirlLayout kGirl{
    .whitePart = {{188, 843}, 1},
    .shadow = {{203, 79}, 1},
    .body = {{208, 484}, 2},
    .extraHand = {{93, 609}, 7},
    .defaultDress = {{198, 603}, 2},
    .hair = {{189, 846}, 5},
    .makeup = {{{{188, 843}, 1}, {{189, 845}, 4}, {{186, 847}, 3}, {{186, 823}, 4}, {{188, 807}, 4}}},
    // Category table: top, bottom, dress, then the three independent ones.
    .outfit = {{{{193, 644}, 7},
                {{195, 298}, 3},
                {{195, 384}, 3},
                {{204, 102}, 2},
                {{188, 828}, 6, {0.5f, 1.0f}},
                {{185, 517}, 0}}},
    .order = {dressed::GirlPart::WhitePart, dressed::GirlPart::Makeup, dressed::GirlPart::Shadow,
              dressed::GirlPart::Body, dressed::GirlPart::ExtraHand, dressed::GirlPart::Outfit,
              dressed::GirlPart::DefaultDress, dressed::GirlPart::Hair},
    .partCount = 8,
    .defaultHair = "DP_MainTainHair_4_1.png",
    .unwornHidden = false,
};

// --- the side panel (edge-anchored on the right; the list inside it is
// game/activities/dressed/DressingPanel.h) ----------------------------------
inline constexpr float kSidePanelX = 583;  // from the right edge
inline constexpr float kMainThumbX = 535;  // from the right edge; anchor (1, 0.5)

// --- particles (the frame adds the two common ones) ---------------------------------------------------------------
inline constexpr Vec2 kDressParticleAt{195, 400};
inline constexpr int kParticleZ = 30;
inline constexpr Vec2 kDressFeedbackAt{195, 584};  // a dress's sparkle, instead of its own position

// --- timings (seconds) ---------------------------------------------------------
inline constexpr float kStartLock = 1.2f;
inline constexpr float kFirstGlide = 1.0f;     // the list to its top while the scene builds
inline constexpr float kGarmentFade = 0.2f;     // a garment fading in or out
inline constexpr float kTopOthersWait = 0.2f;   // a top: default dress and dress wait, then fade
inline constexpr float kBottomDressWait = 0.1f; // a bottom: the dress waits 0.1 s (the default dress 0.2 s)
inline constexpr float kDressOthersWait = 0.1f; // a dress: default dress, top and bottom wait
inline constexpr int kPartnerFadeFrom = 200;    // the partner garment's opacity as it fades in
inline constexpr float kAccessoryFade = 0.5f;   // categories 4 to 6 fading in

}  // namespace dressup
// clang-format on
