// What the frame knows about each of the twelve activities: one row per
// level, kept in game/activities/ActivityRegistry.cpp (the only place that
// names the activity classes). The skeleton, the scene analytics and the
// level map all read these rows; none keeps a table of its own. The players
// of the activities have rows of their own beside them (ActivityPilots.h),
// outside the phone's library.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

struct ActivityRow {
    int level = 0;                              // 1..12, the station on the level map
    const char* className = "";                 // the activity's class, also its layer's name
    const char* itemId = "";                    // analytics "item_id", "id4".."id15"
    const char* sparkleSound = "";              // first of the four feedback sounds
    bool setsWhichLevel = true;                 // init() stores `level` in WhichLevel (not the face spa)
    engine::Scene* (*createScene)() = nullptr;  // null: the activity is not part of this build

    bool isBuilt() const { return createScene != nullptr; }
};

// The row of the activity class `className`, or null for any other name
// (navigation screens, test activities under a made-up name).
const ActivityRow* findActivityRow(std::string_view className);
