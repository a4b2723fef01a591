// The pilot rows, in level order, each naming the activity's player and its
// rules by their classes so that a mistyped name does not compile.
#include "game/activities/ActivityPilots.h"

#include <array>

#include "game/frame/ActivityLayer.h"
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

// Instantiated once per pilot class, so a row can hold a plain function pointer and the pilot is
// built only when that pointer is called. The caller owns the result.
template <class Pilot>
std::unique_ptr<ActivityPilot> makePilot(PilotDriver& driver) {
    return std::make_unique<Pilot>(driver);
}

// Checks an activity through its concrete class. An activity that is not a View falls back to the
// check reached through ActivityLayer, so a mismatched row still gives an answer and no null
// pointer is used.
template <class View>
std::string rulesOf(const ActivityLayer& activity) {
    const auto* view = dynamic_cast<const View*>(&activity);
    return view ? view->checkInvariants() : activity.checkInvariants();
}

// Ties a level to both classes at compile time; the row stores only the level and two function
// addresses, which lets the table be constexpr.
template <class View, class Pilot>
constexpr PilotRow pilot(int level) {
    return {level, &makePilot<Pilot>, &rulesOf<View>};
}

constexpr PilotRow kRows[] = {
    pilot<SpaView, SpaPilot>(1),
    pilot<HairSpaView, HairSpaPilot>(2),
    pilot<HandSpaView, HandSpaPilot>(3),
    pilot<DressUp, DressUpPilot>(4),
    pilot<MakeUpView, MakeUpPilot>(5),
    pilot<InvitationCard, InvitationCardPilot>(6),
    pilot<GiftBoxView, GiftBoxPilot>(7),
    pilot<FlowerDecoView, FlowerDecoPilot>(8),
    pilot<NeckleshDesign, NeckleshDesignPilot>(9),
    pilot<CakeDecoration, CakeDecorationPilot>(10),
    pilot<BoyDressUp, BoyDressUpPilot>(11),
    pilot<PhotoShootView, PhotoShootPilot>(12),
};
static_assert(std::size(kRows) == 12, "one pilot per level");

// pilotRow() finds a row by position, so index 0 must hold level 1 and index 11 level 12; a
// swapped or repeated row stops the build.
constexpr bool rowsInLevelOrder() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].level != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(rowsInLevelOrder(), "pilot row k plays level k");

// Indexed by level itself, hence the extra element: 12 rows give 13 slots and slot 0 stays unused.
// Null means the row's own check applies.
std::array<std::string (*)(const ActivityLayer&), std::size(kRows) + 1> overrides{};

}  // namespace

std::span<const PilotRow> pilotRows() { return kRows; }

const PilotRow* pilotRow(int level) {
    // Must come before the indexing: level 0 would read kRows[-1] and level 13 would read past the
    // end.
    if (level < 1 || level > static_cast<int>(std::size(kRows))) return nullptr;
    return &kRows[level - 1];
}

// Returns an empty string when no rule is broken.
std::string brokenActivityRule(const ActivityLayer& activity) {
    const int level = activity.level();
    if (const PilotRow* row = pilotRow(level)) {
        if (!overrides[level]) return row->checkRules(activity);
        // An override replaces the row's check but not the activity's invariants: those run first,
        // and the override is asked only when they hold.
        std::string broken = activity.checkInvariants();
        return broken.empty() ? overrides[level](activity) : broken;
    }
    return activity.checkInvariants();
}

void overrideActivityRules(int level, std::string (*checkRules)(const ActivityLayer& activity)) {
    // The row lookup doubles as the bounds check, so a level outside the table is ignored. A null
    // checkRules removes that level's override.
    if (pilotRow(level)) overrides[level] = checkRules;
}

void clearActivityRulesOverrides() { overrides.fill(nullptr); }
