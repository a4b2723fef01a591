// The activity registry.
//
// Adding an activity that has been built: include its view's and its
// pilot's headers below, and replace its `planned(...)` row with
// `BUILT(ViewClass, PilotClass, ...)` (or `BUILT_WITHOUT_PILOT(ViewClass,
// ...)` while it has none). The class name is taken from the class itself,
// so a mistyped name does not compile; the registry test checks that every
// built scene carries its row's name and level and that it has a pilot.
#include "game/activities/ActivityRegistry.h"

#include <string_view>

#include "game/frame/PilotKit.h"

#include "game/activities/boydressup/BoyDressUp.h"
#include "game/activities/boydressup/BoyDressUpPilot.h"
#include "game/activities/cake/CakeDecoration.h"
#include "game/activities/cake/CakeDecorationPilot.h"
#include "game/activities/dressup/DressUp.h"
#include "game/activities/dressup/DressUpPilot.h"
#include "game/activities/flowerdeco/FlowerDecoPilot.h"
#include "game/activities/flowerdeco/FlowerDecoView.h"
#include "game/activities/giftbox/GiftBoxPilot.h"
#include "game/activities/giftbox/GiftBoxView.h"
#include "game/activities/hairspa/HairSpaPilot.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/handspa/HandSpaPilot.h"
#include "game/activities/handspa/HandSpaView.h"
#include "game/activities/invitation/InvitationCard.h"
#include "game/activities/invitation/InvitationCardPilot.h"
#include "game/activities/makeup/MakeUpPilot.h"
#include "game/activities/makeup/MakeUpView.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/necklace/NeckleshDesignPilot.h"
#include "game/activities/photoshoot/PhotoShootPilot.h"
#include "game/activities/photoshoot/PhotoShootView.h"
#include "game/activities/spa/SpaPilot.h"
#include "game/activities/spa/SpaView.h"

namespace {

constexpr const char* kSparkle = "particle 1.mp3";
constexpr const char* kSparkleLoud = "PARTICLE1.mp3";  // the girl's dress-up and make-up

template <class Pilot>
std::unique_ptr<ActivityPilot> makePilot(PilotDriver& driver) {
    return std::make_unique<Pilot>(driver);
}

// A level whose activity is not part of the build: the level map only logs
// its name.
constexpr ActivityRow planned(int level, const char* className, const char* itemId, const char* sparkle,
                              bool setsWhichLevel = true) {
    return {level, className, itemId, sparkle, setsWhichLevel, nullptr, nullptr};
}

template <class View, class Pilot>
constexpr ActivityRow built(const char* className, int level, const char* itemId, const char* sparkle,
                            bool setsWhichLevel = true) {
    return {level, className, itemId, sparkle, setsWhichLevel, &View::createScene, &makePilot<Pilot>};
}

template <class View>
constexpr ActivityRow builtWithoutPilot(const char* className, int level, const char* itemId, const char* sparkle,
                                        bool setsWhichLevel = true) {
    return {level, className, itemId, sparkle, setsWhichLevel, &View::createScene, nullptr};
}

#define BUILT(View, Pilot, ...) built<View, Pilot>(#View, __VA_ARGS__)
#define BUILT_WITHOUT_PILOT(View, ...) builtWithoutPilot<View>(#View, __VA_ARGS__)

constexpr bool kKeepsWhichLevel = false;  // the face spa: the level map has set it

constexpr ActivityRow kRows[] = {
    BUILT(SpaView, SpaPilot, 1, "id4", kSparkle, kKeepsWhichLevel),
    BUILT(HairSpaView, HairSpaPilot, 2, "id5", kSparkle),
    BUILT(HandSpaView, HandSpaPilot, 3, "id6", kSparkle),
    BUILT(DressUp, DressUpPilot, 4, "id7", kSparkleLoud),
    BUILT(MakeUpView, MakeUpPilot, 5, "id8", kSparkleLoud),
    BUILT(InvitationCard, InvitationCardPilot, 6, "id9", kSparkle),
    BUILT(GiftBoxView, GiftBoxPilot, 7, "id10", kSparkle),
    BUILT(FlowerDecoView, FlowerDecoPilot, 8, "id11", kSparkle),
    BUILT(NeckleshDesign, NeckleshDesignPilot, 9, "id12", kSparkle),
    BUILT(CakeDecoration, CakeDecorationPilot, 10, "id13", kSparkle),
    BUILT(BoyDressUp, BoyDressUpPilot, 11, "id14", kSparkle),
    BUILT(PhotoShootView, PhotoShootPilot, 12, "id15", kSparkle),
};
static_assert(std::size(kRows) == 12, "one row per level");

constexpr bool rowsInLevelOrder() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].level != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(rowsInLevelOrder(), "row k is level k");

}  // namespace

std::span<const ActivityRow> activityRows() { return kRows; }

const ActivityRow* activityRow(int level) {
    if (level < 1 || level > static_cast<int>(std::size(kRows))) return nullptr;
    return &kRows[level - 1];
}

const ActivityRow* findActivityRow(std::string_view className) {
    for (const ActivityRow& row : kRows)
        if (className == row.className) return &row;
    return nullptr;
}
