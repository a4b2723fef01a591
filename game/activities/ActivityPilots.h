// The players of the twelve activities, one row per level beside the
// activity registry's rows, and the rules the monkey checks in each
// activity after every frame. Both live in the pilots library (the pilot
// kit, every activity's *Pilot and *Invariants sources and this table),
// which the headless runner, the tests and the benchmarks link and the
// phone's library leaves out.
#pragma once

#include <memory>
#include <span>
#include <string>

class ActivityLayer;
class ActivityPilot;
class PilotDriver;

struct PilotRow {
    int level = 0;  // the registry row it plays (activityRow(level))
    // A player for the running activity that touches through `driver`. The
    // caller owns the pilot; `driver` must outlive it.
    std::unique_ptr<ActivityPilot> (*createPilot)(PilotDriver& driver) = nullptr;
    // The activity's own rules when `activity` is this level's class: ""
    // when all hold, else the first broken rule in words. Only the frame's
    // rules for a layer of another class (a stand-in under the same name).
    std::string (*checkRules)(const ActivityLayer& activity) = nullptr;
};

// All twelve pilot rows, level 1 first.
std::span<const PilotRow> pilotRows();

// The pilot row of `level` (1..12), or null for any other number.
const PilotRow* pilotRow(int level);

// What the monkey asks after every frame: the frame's rules, then the
// activity's own (by its level's row, or the override below).
std::string brokenActivityRule(const ActivityLayer& activity);

// Tests: the rules checked in `level` in place of its row's, until cleared.
void overrideActivityRules(int level, std::string (*checkRules)(const ActivityLayer& activity));
void clearActivityRulesOverrides();
