// The monkey: random taps, drags, waits, back presses and host reports,
// drawn from a seed, for a stretch of game time, across every scene it can
// reach. Most taps land on something a player can see (a visible sprite),
// some anywhere; drags run from one visible thing to another, the way tools
// are dragged. When it has stayed long in one activity it leaves through the
// overlay panel, and on the level map it opens a station, so every reachable
// scene comes round. Started inside a level (MonkeyOptions::level), it goes
// there from launch through the title and the map by touches first, then
// plays only that level: it does not leave on its own, and when its touches
// take it out, it goes straight back (the map opens the same station as soon
// as it takes a touch, the title's play button leads to the map, another
// activity that a drag on the map opened is left at once), so nearly all of
// its game time is spent in the level.
//
// After every frame it checks what must always hold: no missing asset,
// finite positions and scales, opacities within 0..255, the level within 1..12,
// the rotation of advert networks within 0..2, the completion count not
// negative, and whatever the running activity's rules name (its pilot row)
// (the frame: its level and category; each activity: its own rules). The
// first broken rule ends the run.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace headless {

class HeadlessSession;

struct MonkeyOptions {
    uint32_t seed = 1;
    double gameSeconds = 180;  // of random play (inside the level, with `level`)
    int level = 0;             // 1..12: start in this built level and stay there; 0: roam from launch
};

struct MonkeyReport {
    bool ok = true;
    std::string failure;  // includes the seed
    uint32_t seed = 0;
    int level = 0;
    double gameSeconds = 0;
    uint64_t touches = 0;
    uint64_t actions = 0;
    std::set<std::string> scenes;  // every scene class that ran
    // "seed 7: 180.0 game s, 5123 touch events, 400 actions, scenes: ...";
    // started in a level: "seed 7, in level 1: ..."
    std::string summary() const;
};

// `session` has been launched.
MonkeyReport runMonkey(HeadlessSession& session, const MonkeyOptions& options);

// The invariants above for the running scene and the shared state; "" when
// all hold, else the first broken one.
std::string brokenSessionRule(HeadlessSession& session);

}  // namespace headless
