// The one analytics event every scene logs when it is built: the event is
// named after the scene's class, with "item_id" from the table below and
// "item_name" = the class name. Activities take their id from their
// registry row (game/activities/ActivityRegistry.cpp).
#pragma once

#include <string_view>

namespace frame {

// "id1" .. "id3" for the navigation screens, an activity's registry id
// ("id4" .. "id15"); null for any other name.
const char* sceneItemId(std::string_view className);

// Logs the scene's event. A class missing from the table logs one line
// and sends nothing.
void logSceneAnalytics(const char* className);

}  // namespace frame
