// The twelve activities of the level map. Each joins the table as soon as
// its header is part of the source tree; until then its station only logs
// the level's name.
#include "game/screens/LevelScreen.h"

#define PM_LEVEL_ENTRY(Class)                                                                                          \
    { #Class, nullptr }

#if __has_include("game/activities/spa/SpaView.h")
#include "game/activities/spa/SpaView.h"
#define PM_LEVEL_1                                                                                                     \
    { "SpaView", &SpaView::createScene }
#else
#define PM_LEVEL_1 PM_LEVEL_ENTRY(SpaView)
#endif

#if __has_include("game/activities/HairSpaView.h")
#include "game/activities/HairSpaView.h"
#define PM_LEVEL_2                                                                                                     \
    { "HairSpaView", &HairSpaView::createScene }
#else
#define PM_LEVEL_2 PM_LEVEL_ENTRY(HairSpaView)
#endif

#if __has_include("game/activities/HandSpaView.h")
#include "game/activities/HandSpaView.h"
#define PM_LEVEL_3                                                                                                     \
    { "HandSpaView", &HandSpaView::createScene }
#else
#define PM_LEVEL_3 PM_LEVEL_ENTRY(HandSpaView)
#endif

#if __has_include("game/activities/DressUp.h")
#include "game/activities/DressUp.h"
#define PM_LEVEL_4                                                                                                     \
    { "DressUp", &DressUp::createScene }
#else
#define PM_LEVEL_4 PM_LEVEL_ENTRY(DressUp)
#endif

#if __has_include("game/activities/MakeUpView.h")
#include "game/activities/MakeUpView.h"
#define PM_LEVEL_5                                                                                                     \
    { "MakeUpView", &MakeUpView::createScene }
#else
#define PM_LEVEL_5 PM_LEVEL_ENTRY(MakeUpView)
#endif

#if __has_include("game/activities/InvitationCard.h")
#include "game/activities/InvitationCard.h"
#define PM_LEVEL_6                                                                                                     \
    { "InvitationCard", &InvitationCard::createScene }
#else
#define PM_LEVEL_6 PM_LEVEL_ENTRY(InvitationCard)
#endif

#if __has_include("game/activities/GiftBoxView.h")
#include "game/activities/GiftBoxView.h"
#define PM_LEVEL_7                                                                                                     \
    { "GiftBoxView", &GiftBoxView::createScene }
#else
#define PM_LEVEL_7 PM_LEVEL_ENTRY(GiftBoxView)
#endif

#if __has_include("game/activities/FlowerDecoView.h")
#include "game/activities/FlowerDecoView.h"
#define PM_LEVEL_8                                                                                                     \
    { "FlowerDecoView", &FlowerDecoView::createScene }
#else
#define PM_LEVEL_8 PM_LEVEL_ENTRY(FlowerDecoView)
#endif

#if __has_include("game/activities/NeckleshDesign.h")
#include "game/activities/NeckleshDesign.h"
#define PM_LEVEL_9                                                                                                     \
    { "NeckleshDesign", &NeckleshDesign::createScene }
#else
#define PM_LEVEL_9 PM_LEVEL_ENTRY(NeckleshDesign)
#endif

#if __has_include("game/activities/CakeDecoration.h")
#include "game/activities/CakeDecoration.h"
#define PM_LEVEL_10                                                                                                    \
    { "CakeDecoration", &CakeDecoration::createScene }
#else
#define PM_LEVEL_10 PM_LEVEL_ENTRY(CakeDecoration)
#endif

#if __has_include("game/activities/BoyDressUp.h")
#include "game/activities/BoyDressUp.h"
#define PM_LEVEL_11                                                                                                    \
    { "BoyDressUp", &BoyDressUp::createScene }
#else
#define PM_LEVEL_11 PM_LEVEL_ENTRY(BoyDressUp)
#endif

#if __has_include("game/activities/PhotoShootView.h")
#include "game/activities/PhotoShootView.h"
#define PM_LEVEL_12                                                                                                    \
    { "PhotoShootView", &PhotoShootView::createScene }
#else
#define PM_LEVEL_12 PM_LEVEL_ENTRY(PhotoShootView)
#endif

namespace {
const LevelEntry kLevelTable[LevelScreen::kLevels] = {
    PM_LEVEL_1, PM_LEVEL_2, PM_LEVEL_3, PM_LEVEL_4,  PM_LEVEL_5,  PM_LEVEL_6,
    PM_LEVEL_7, PM_LEVEL_8, PM_LEVEL_9, PM_LEVEL_10, PM_LEVEL_11, PM_LEVEL_12,
};
const LevelEntry kNoLevel{"no activity", nullptr};
LevelEntry gOverrides[LevelScreen::kLevels] = {};
}  // namespace

const LevelEntry& levelEntry(int level) {
    if (level < 1 || level > LevelScreen::kLevels) return kNoLevel;
    if (gOverrides[level - 1].createScene) return gOverrides[level - 1];
    return kLevelTable[level - 1];
}

void overrideLevelScene(int level, engine::Scene* (*createScene)()) {
    if (level < 1 || level > LevelScreen::kLevels) {
        engine::log("LevelScreen", "no level %d to stand a scene in for", level);
        return;
    }
    gOverrides[level - 1] = {kLevelTable[level - 1].className, createScene};
}

void clearLevelSceneOverrides() {
    for (LevelEntry& e : gOverrides) e = {};
}
