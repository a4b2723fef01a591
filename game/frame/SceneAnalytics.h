// The one analytics event every scene logs when it is built: the event is
// named after the scene's class, with "item_id" from the table below and
// "item_name" = the class name. Activities take their id from their
// registry row (game/activities/ActivityRegistry.cpp), which the activity
// hands over.
#pragma once

#include <string_view>

namespace frame {

// "id1" .. "id3" for the navigation screens; null for any other name.
const char* sceneItemId(std::string_view className);

// Logs the scene's event with `itemId`, or with the screen's id from the
// table when it is null. A scene with neither logs one line and sends
// nothing.
void logSceneAnalytics(const char* className, const char* itemId = nullptr);

}  // namespace frame
