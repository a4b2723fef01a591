// What must hold in the face spa after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/spa/SpaView.h"

std::string SpaView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    if (getToolStep() < 1 || getToolStep() > 10) return "SpaView is at step " + std::to_string(getToolStep());
    if (getPanelPage() < 1 || getPanelPage() > 5) return "SpaView shows page " + std::to_string(getPanelPage());
    if (progressCount < 0) return "SpaView counted " + std::to_string(progressCount);
    if (cucumberIndex < 1 || cucumberIndex > 3) return "SpaView is at cucumber slice " + std::to_string(cucumberIndex);
    return "";
}
