/*
 * Shows the loading picture for a few seconds and then replaces itself with the level map. init
 * asks AdNetwork once whether a full-screen advert is due, and the answer selects both the picture
 * frames and the timed sequence. That sequence runs on loadingPicture_ beside its endless
 * animation and ends in openLevelMap, with CallAd as an extra step on the advert path. Touches are
 * recorded and have no influence on the timing.
 */
#include "game/screens/LoadingScreen.h"

#include "game/core/AdNetwork.h"
#include "game/core/SharedState.h"
#include "game/frame/Placement.h"
#include "game/frame/SceneAnalytics.h"
#include "game/frame/Sounds.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/ScreenKit.h"

using namespace engine;
using frame::visiblePoint;

namespace {
// Both sets have three frames, so one loop of the picture takes 0.6 s.
constexpr float kFrame = 0.2f;        // s per frame of the loading picture
constexpr float kAdvertDelay = 1.0f;  // s before the rotation step
constexpr float kAfterAdvert = 3.0f;  // s from the rotation step to the level map
constexpr float kPlainFirst = 2.0f;   // s before IscomeFromMS is cleared
constexpr float kPlainSecond = 1.0f;  // s from there to the level map

const std::vector<std::string> kPlainFrames{"Loading_Img_1.png", "Loading_Img_2.png", "Loading_Img_3.png"};
const std::vector<std::string> kAdvertFrames{"Loading_Ads_Img_1.png", "Loading_Ads_Img_2.png", "Loading_Ads_Img_3.png"};
}  // namespace

// A layer that cannot be created leaves an empty scene; null is returned only when the scene
// itself is missing.
Scene* LoadingScreen::createScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    if (LoadingScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    setName("LoadingScreen");
    frame::logSceneAnalytics("LoadingScreen");
    // No sound is stopped here: the home press already stopped the effects
    // and the whole activity, and its own press sound plays on.

    const float scale = frame::layerScale();
    background_ = screens::addSprite(this, "lodingscreen.png", visiblePoint(320, 568));
    if (background_) background_->setScale(scale);
    title_ = screens::addSprite(this, "LS_Title.png", visiblePoint(333, 858));
    if (title_) {
        // The title starts transparent at three times its size and shrinks into place within 0.5
        // s, fading in over the same time.
        title_->setOpacity(0);
        title_->setScale(3);
        title_->runAction(Spawn::create(ScaleTo::create(0.5f, 1), FadeTo::create(0.5f, 255)));
    }
    icon_ = screens::addSprite(this, "Loading_Icon.png", visiblePoint(326, 532));
    if (icon_) {
        icon_->setScale(scale);
        icon_->setOpacity(0);
        icon_->runAction(FadeTo::create(0.5f, 255));
    }

    // Asked once and stored, so the frames, the timing and showsAdvert() agree for the whole
    // visit.
    advertPath_ = AdNetwork::getInstance()->isFullAdDue();
    const auto& frames = advertPath_ ? kAdvertFrames : kPlainFrames;
    loadingPicture_ = screens::addSprite(this, frames.front(), visiblePoint(326, 305));
    if (loadingPicture_) {
        loadingPicture_->setName("loadingPicture");
        loadingPicture_->setScale(scale);
        // Runs beside the timed sequence below. An endless action cannot be a step in that
        // sequence, because the steps after it would not be reached.
        loadingPicture_->runAction(RepeatForever::create(Animate::create(frames, kFrame)));
        if (advertPath_) {
            loadingPicture_->runAction(
                Sequence::create(DelayTime::create(kAdvertDelay), CallFunc::create([this] { CallAd(); }),
                                 DelayTime::create(kAfterAdvert), CallFunc::create([this] { openLevelMap(); })));
        } else {
            // With IscomeFromMS cleared, LevelScreen::enterMap skips the glide and restores the
            // stored scroll offset. It must be cleared before the map is created, since enterMap
            // runs during the map's init.
            loadingPicture_->runAction(
                Sequence::create(DelayTime::create(kPlainFirst), CallFunc::create([] { IscomeFromMS = false; }),
                                 DelayTime::create(kPlainSecond), CallFunc::create([this] { openLevelMap(); })));
        }
    }

    if (Sprite* strip = screens::addBottomStrip(this, 568)) strip->setScale(1);
    screens::listenToTouches(this, {[this](Touch* t) { onTouchesBegan(t); }, [this](Touch* t) { onTouchesMoved(t); },
                                    [this](Touch* t) { onTouchesEnded(t); }});
    return true;
}

// Nothing is read back from the request, so the sequence goes on to the map in the same way
// whatever comes of it.
void LoadingScreen::CallAd() { AdNetwork::getInstance()->showNextFullAd(); }

void LoadingScreen::openLevelMap() { screens::replaceSceneWith(&LevelScreen::createScene, "the level map"); }

void LoadingScreen::onTouchesBegan(Touch* touch) { tapPoint_ = convertTouchToNodeSpace(touch); }
void LoadingScreen::onTouchesMoved(Touch* touch) { tapPoint_ = convertTouchToNodeSpace(touch); }
void LoadingScreen::onTouchesEnded(Touch* touch) { tapPoint_ = convertTouchToNodeSpace(touch); }
