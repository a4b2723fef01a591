// What must hold in the photo shoot after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "engine/storage/UserDefault.h"
#include "game/activities/photoshoot/PhotoShootView.h"
#include "game/activities/photoshoot/PhotoShootViewTables.h"

std::string PhotoShootView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    using namespace photoshoot;
    if (backgroundChosen < 0 || backgroundChosen > kBackgrounds)
        return "PhotoShootView shows background " + std::to_string(backgroundChosen);
    // The camera opens only once a background has been chosen.
    if (mainThumbs.contains(kCameraThumb) && backgroundChosen == 0 &&
        mainThumbs[kCameraThumb]->getOpacity() != kClosedOpacity)
        return "PhotoShootView opened the camera before a background was chosen";
    if (captures > 0 && backgroundChosen == 0) return "PhotoShootView took a photo before a background was chosen";
    const float percent = progressPercent();
    if (percent < 0 || percent > 100) return "PhotoShootView's bar shows " + std::to_string(percent) + " %";
    if (isDragging()) {
        if (!photoMode) return "PhotoShootView drags the frame outside a photo";
        if (photoFrame->getPositionY() < kFrameLowestY)
            return "PhotoShootView's frame is dragged down to y " + std::to_string(photoFrame->getPositionY());
        // The darkness and the bar move together, one step per move.
        if (frameDark && frameDark->getOpacity() <= kDevelopedDarkness)
            return "PhotoShootView's photo is developed while still dragged";
    }
    if (closeButton && closeButton->isVisible() && !photoMode)
        return "PhotoShootView shows its close button outside a photo";
    if (finished && !engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_12"))
        return "PhotoShootView finished without storing \"LevelComplate_12\"";
    if (finished && captures == 0) return "PhotoShootView finished without a photo";
    return "";
}
