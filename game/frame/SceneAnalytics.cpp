/*
 * Turns a scene's class name into its analytics event: an id handed in wins over the one in the
 * table, and with neither the event is dropped and logged.
 */
#include "game/frame/SceneAnalytics.h"

#include "engine/base/Log.h"
#include "game/core/Analytics.h"

namespace frame {

namespace {

struct SceneId {
    const char* className;
    const char* itemId;
};

// The navigation screens; the activities' ids are in their registry rows.
constexpr SceneId kScreenIds[] = {
    {"MainScreen", "id1"},
    {"LevelScreen", "id2"},
    {"LoadingScreen", "id3"},
};

}  // namespace

const char* sceneItemId(std::string_view className) {
    for (const SceneId& s : kScreenIds)
        if (className == s.className) return s.itemId;
    return nullptr;
}

void logSceneAnalytics(const char* className, const char* itemId) {
    // A null class name becomes an empty string, which matches no row, so that call needs an id.
    const char* name = className ? className : "";
    const char* id = itemId ? itemId : sceneItemId(name);
    if (!id) {
        engine::log("frame", "no analytics id for scene \"%s\"; event not sent", name);
        return;
    }
    currentAnalytics().logEvent(name, {{"item_id", id}, {"item_name", name}});
}

}  // namespace frame
