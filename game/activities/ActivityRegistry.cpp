// The activity registry.
//
// Each row names its view class with `BUILT(ViewClass, ...)`; its pilot has a
// row in ActivityPilots.cpp. The class name is taken from the
// class itself, so a mistyped name does not compile; the registry test
// checks that every built scene carries its row's name and level and that
// it has a pilot.
#include "game/activities/ActivityRegistry.h"

#include <string_view>

#include "game/activities/boydressup/BoyDressUp.h"
#include "game/activities/cake/CakeDecoration.h"
#include "game/activities/dressup/DressUp.h"
#include "game/activities/flowerdeco/FlowerDecoView.h"
#include "game/activities/giftbox/GiftBoxView.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/handspa/HandSpaView.h"
#include "game/activities/invitation/InvitationCard.h"
#include "game/activities/makeup/MakeUpView.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/photoshoot/PhotoShootView.h"
#include "game/activities/spa/SpaView.h"

namespace {

constexpr const char* kSparkle = "particle 1.mp3";
constexpr const char* kSparkleLoud = "PARTICLE1.mp3";  // the girl's dress-up and make-up

template <class View>
constexpr ActivityRow built(const char* className, int level, const char* itemId, const char* sparkle,
                            bool setsWhichLevel = true) {
    return {level, className, itemId, sparkle, setsWhichLevel, &View::createScene};
}

#define BUILT(View, ...) built<View>(#View, __VA_ARGS__)

constexpr bool kKeepsWhichLevel = false;  // the face spa: the level map has set it

constexpr ActivityRow kRows[] = {
    BUILT(SpaView, 1, "id4", kSparkle, kKeepsWhichLevel),
    BUILT(HairSpaView, 2, "id5", kSparkle),
    BUILT(HandSpaView, 3, "id6", kSparkle),
    BUILT(DressUp, 4, "id7", kSparkleLoud),
    BUILT(MakeUpView, 5, "id8", kSparkleLoud),
    BUILT(InvitationCard, 6, "id9", kSparkle),
    BUILT(GiftBoxView, 7, "id10", kSparkle),
    BUILT(FlowerDecoView, 8, "id11", kSparkle),
    BUILT(NeckleshDesign, 9, "id12", kSparkle),
    BUILT(CakeDecoration, 10, "id13", kSparkle),
    BUILT(BoyDressUp, 11, "id14", kSparkle),
    BUILT(PhotoShootView, 12, "id15", kSparkle),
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
