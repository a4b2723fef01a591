// The face spa's layout and counts, in the order the scene is built. All
// positions are design coordinates in the content layer.
#pragma once

#include <array>

#include "engine/base/Types.h"

// The tables keep the rows and columns they are laid out in.
// clang-format off

namespace spa {

using engine::Vec2;

inline constexpr int kSteps = 10;

// One panel entry per step: the page it sits on, its picture, its home and
// the tool that follows the finger.
struct StepEntry {
    int page;
    const char* panelPicture;
    Vec2 home;
    const char* toolPicture;
};

inline constexpr std::array<StepEntry, kSteps> kStepEntries{{
    {1, "Spa_Pnl_SoapPlat.png", {101, 143}, "Spa_Use_Soap.png"},
    {1, "Spa_Pnl_Shower.png", {320, 126}, "Spa_Use_Shower.png"},
    {1, "Spa_Pnl_Towel.png", {540, 124}, "Spa_Use_Towel.png"},
    {2, "Spa_Pnl_FacialTool_1.png", {102, 160}, "Spa_Use_FacialTool.png"},
    {2, "Spa_Pnl_Shower.png", {320, 126}, "Spa_Use_Shower.png"},
    {2, "Spa_Pnl_Towel.png", {540, 122}, "Spa_Use_Towel.png"},
    {3, "Spa_Pnl_Plucker.png", {168, 133}, "Spa_Use_Plucker_1.png"},
    {3, "Spa_Pnl_CuccumberPlat.png", {440, 118}, "Spa_Use_Tool_Caccumber.png"},
    {4, "Spa_Pnl_PimpleRemover.png", {174, 126}, "Spa_Use_PimpleRemover.png"},
    {4, "Spa_Pnl_NoseDish.png", {441, 117}, "Spa_Use_Nose_Bandage.png"},
}};

// Entries wait this far right of their homes and leave the same distance
// to the left.
inline constexpr Vec2 kPanelSlide{1500, 0};

// Where the footprint sits relative to the clamped finger, and its scale.
struct Footprint {
    Vec2 offset;
    float scale;
};

inline constexpr std::array<Footprint, kSteps> kFootprints{{
    {{0, 50}, 1},     // soap
    {{-170, 0}, 1},   // shower
    {{0, 50}, 2.5f},  // first towel: a wider cloth
    {{-50, 160}, 1},  // face-mask spatula
    {{-170, 0}, 1},   // shower
    {{0, 50}, 1},     // second towel
    {{-75, 115}, 1},  // plucker
    {{0, 50}, 1},     // cucumber slice
    {{-85, 140}, 1},  // pimple remover
    {{0, 50}, 1},     // nose strip
}};

inline constexpr float kMinFingerY = 150;
inline constexpr float kToolLift = 50;

// Face elements.
inline constexpr Vec2 kEyeWhites{325, 646};
inline constexpr Vec2 kIrises{325, 646};
inline constexpr Vec2 kCharacter{318, 463};
inline constexpr Vec2 kEyelashes{325, 649};
inline constexpr Vec2 kFaceDirt{330, 613};
inline constexpr Vec2 kSoapDirt{325, 600};
inline constexpr Vec2 kNoseDirt{327, 569};
inline constexpr Vec2 kNoseStrip{326, 564};
inline constexpr Vec2 kFaceMask{329, 625};
inline constexpr Vec2 kTapHint{330, 550};
inline constexpr Vec2 kEyeBlink{326, 647};
inline constexpr Vec2 kFingerMarkerStart{310, 599};
inline constexpr Vec2 kBottomPanel{320, 25};
inline constexpr Vec2 kHairLockLeft{155, 677};
inline constexpr Vec2 kHairLockRight{500, 689};
inline constexpr Vec2 kProgressFrameStart{320, 1586};
inline constexpr float kProgressFrameShownY = 1086;
inline constexpr Vec2 kHairCompleteParticle{319, 600};

inline constexpr std::array<Vec2, 8> kPimples{{
    {263, 769}, {422, 735}, {248, 569}, {221, 514}, {399, 577}, {431, 503}, {327, 587}, {328, 435},
}};

inline constexpr std::array<Vec2, 10> kEyebrowHairs{{
    {203, 704}, {224, 702}, {249, 700}, {267, 700}, {282, 704},
    {445, 705}, {427, 702}, {404, 700}, {384, 700}, {365, 703},
}};

inline constexpr std::array<Vec2, 2> kEyeCucumbers{{{232, 635}, {419, 639}}};

inline constexpr std::array<Vec2, 27> kBubbles{{
    {210, 573}, {230, 518}, {271, 466}, {330, 443}, {387, 466}, {423, 521}, {454, 571},
    {270, 570}, {389, 572}, {329, 577}, {325, 641}, {323, 706}, {275, 741}, {224, 751},
    {375, 741}, {325, 773}, {435, 746}, {386, 789}, {264, 786}, {180, 609}, {463, 606},
    {292, 525}, {355, 527}, {176, 713}, {481, 706}, {480, 652}, {171, 658},
}};

inline constexpr std::array<Vec2, 18> kWaterDrops{{
    {225, 740}, {292, 782}, {370, 786}, {444, 753}, {454, 577}, {417, 502},
    {373, 461}, {272, 464}, {214, 519}, {191, 589}, {300, 726}, {336, 684},
    {316, 629}, {339, 583}, {288, 577}, {404, 569}, {239, 550}, {363, 735},
}};

inline constexpr std::array<Vec2, 30> kCheckPoints{{
    {228, 736}, {279, 770}, {337, 770}, {392, 763}, {196, 578}, {213, 532}, {257, 477}, {325, 442},
    {400, 481}, {440, 543}, {462, 587}, {419, 584}, {364, 602}, {327, 607}, {280, 600}, {229, 583},
    {326, 655}, {324, 711}, {378, 545}, {257, 542}, {408, 515}, {245, 507}, {279, 734}, {366, 734},
    {308, 689}, {299, 568}, {342, 568}, {368, 453}, {290, 448}, {412, 727},
}};

// Children of the panel plates, in the plate's own space.
inline constexpr Vec2 kPlateSoap{94, 75};
inline constexpr std::array<Vec2, 2> kPlateSlices{{{52, 49}, {125, 50}}};
inline constexpr Vec2 kPlateNoseStrip{93, 48};
inline constexpr Vec2 kShowerSpray{41, 175};

// Counts that finish a step.
inline constexpr int kLatherBubbles = 27;
inline constexpr int kRinseBubbles = 27;
inline constexpr int kDrops = 18;
inline constexpr int kMaskCheckPoints = 25;
inline constexpr int kHairs = 10;
inline constexpr int kPimpleCount = 8;

// Progress per counted target, percent.
inline constexpr double kLatherProgress = 4.6;
inline constexpr double kRinseProgress = 4.6;
inline constexpr double kDropProgress = 5.5;
inline constexpr double kMaskProgress = 3.33;
inline constexpr double kMaskRinseProgress = 0.4;
inline constexpr double kHairProgress = 10;

// Per-event changes of a target's opacity.
inline constexpr int kLatherStep = 25;       // a bubble rises 25 per touching move
inline constexpr int kLatherFull = 250;      // and counts once it reaches this
inline constexpr int kRinseStep = 25;        // and falls 25 under the shower
inline constexpr int kRinseGone = 10;        // vanishing at this or less
inline constexpr int kMaskRinseGone = 10;    // the mask is washed off at this or less

// Feedback positions.
inline constexpr Vec2 kPluckFeedback{319, 788};
inline constexpr Vec2 kPimpleFeedback{323, 695};
inline constexpr Vec2 kPeelFeedback{325, 564};
inline constexpr Vec2 kPeelMove{300, 0};

// Sounds and their gates.
inline constexpr const char* kSoapRubSound = "soap rub.mp3";
inline constexpr float kSoapRubGate = 1.28f;  // seconds
inline constexpr const char* kTowelSound = "towel.mp3";
inline constexpr float kTowelGate = 0.7f;     // seconds
inline constexpr float kPimpleGate = 0.3f;    // seconds between two pops
inline constexpr float kOuchGate = 0.91f;     // seconds

// Timing.
inline constexpr float kSceneLock = 1.2f;           // seconds of input lock at start
inline constexpr float kToolEnterDelay = 1.0f;      // seconds after init
inline constexpr float kFirstHighlightDelay = 1.5f; // seconds after init
inline constexpr float kPageSwapDelay = 0.7f;       // seconds between leaving and arriving entries
inline constexpr float kReturnSeconds = 0.5f;
inline constexpr float kNextHighlightDelay = 1.0f;  // seconds after a page change
inline constexpr float kCucumberRest = 4.0f;        // seconds the slices rest on the eyes
inline constexpr float kCucumberClock = 3.7f;       // seconds the bar takes to fill meanwhile

}  // namespace spa
// clang-format on
