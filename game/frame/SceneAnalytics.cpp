#include "game/frame/SceneAnalytics.h"

#include "engine/base/Log.h"
#include "game/core/Analytics.h"

namespace frame {

namespace {

struct SceneId {
    const char* className;
    const char* itemId;
};

// Navigation screens first, then the twelve activities in level order.
constexpr SceneId kSceneIds[] = {
    {"MainScreen", "id1"},
    {"LevelScreen", "id2"},
    {"LoadingScreen", "id3"},
    {"SpaView", "id4"},
    {"HairSpaView", "id5"},
    {"HandSpaView", "id6"},
    {"DressUp", "id7"},
    {"MakeUpView", "id8"},
    {"InvitationCard", "id9"},
    {"GiftBoxView", "id10"},
    {"FlowerDecoView", "id11"},
    {"NeckleshDesign", "id12"},
    {"CakeDecoration", "id13"},
    {"BoyDressUp", "id14"},
    {"PhotoShootView", "id15"},
};

}  // namespace

const char* sceneItemId(std::string_view className) {
    for (const SceneId& s : kSceneIds)
        if (className == s.className) return s.itemId;
    return nullptr;
}

void logSceneAnalytics(const char* className) {
    const char* name = className ? className : "";
    const char* id = sceneItemId(name);
    if (!id) {
        engine::log("frame", "no analytics id for scene \"%s\"; event not sent", name);
        return;
    }
    currentAnalytics().logEvent(name, {{"item_id", id}, {"item_name", name}});
}

}  // namespace frame
