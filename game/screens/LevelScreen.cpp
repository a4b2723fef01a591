/*
 * Shows the level map, lets the player scroll it and opens the activity of a tapped station.
 * init() builds the map before the stations, then enters it either with a glide from the top or at
 * the offset saved by the last tap, and may lay a rating prompt over it. Any action running on the
 * first map picture locks the touch handlers, so waits are run there on purpose. A tap stores the
 * level and scroll offset in shared state, and ReplaceScene() reads the level back a moment later.
 */
#include "game/screens/LevelScreen.h"

#include <cstdio>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NativeBridge.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"
#include "game/frame/SceneAnalytics.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/screens/MainScreen.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/StoreLinks.h"

using namespace engine;

namespace {

// Station pictures and their tap markers, level 1 to 12, in the scroll
// container's space.
constexpr Vec2 kLevelPictures[LevelScreen::kLevels] = {
    {433, 362},  {278, 618},  {599, 668},  {312, 1004}, {617, 946},  {607, 1188},
    {431, 1366}, {624, 1376}, {277, 1533}, {498, 1671}, {643, 1874}, {336, 1917},
};
constexpr Vec2 kLevelMarkers[LevelScreen::kLevels] = {
    {451, 305},  {278, 538},  {601, 602},  {599, 860},  {337, 889},  {604, 1111},
    {388, 1231}, {599, 1336}, {278, 1428}, {508, 1620}, {639, 1827}, {339, 1859},
};
// Each point serves twice: the tree stands on it with its bottom centre, and TreeAnimation() drops
// leaves from above it.
constexpr Vec2 kTreeFeet[LevelScreen::kTrees] = {
    {131, 147},  {600, 156}, {828, 242},  {692, 353},  {61, 306},   {89, 583},   {367, 692},
    {875, 458},  {728, 714}, {847, 928},  {0, 897},    {161, 1044}, {758, 1119}, {25, 1296},
    {850, 1455}, {67, 1588}, {358, 1599}, {747, 1685}, {850, 1843}, {625, 1952}, {303, 2013},
};

constexpr float kMarkerScale = 12;
constexpr uint8_t kMarkerReady = 255;
constexpr uint8_t kHomeReady = 255;

constexpr float kGlide = 1.0f;          // s: the map glides to level 1
// Slightly longer than the glide, so no station reacts while the map is still moving.
constexpr float kStationsWait = 1.05f;  // s from the glide's start before the stations react
constexpr float kMapBottomTrim = 500;   // design units of the picture stack not scrolled to
constexpr float kLeafRise = 60;         // leaves fall from above the tree's foot
constexpr float kLeafPause = 3.5f;      // s between two leaf falls
constexpr float kWaveStep = 0.3f;       // s between two stations of the wave
constexpr float kWavePause = 3.0f;      // s between two waves
constexpr float kPromptPark = 1500;     // the prompt waits this far above its place
constexpr int kRatingEvery = 3;         // completed activities between two prompts
constexpr float kTapSlop = 10;          // a touch that moved this far is a drag, not a tap
constexpr float kStationLock = 2.0f;
// Shorter than the 2 s station lock, so the scene change is requested while further taps are still
// refused.
constexpr float kStationDelay = 0.4f;  // s from the tap to the activity
constexpr float kHomeLock = 2.0f;
constexpr float kPromptLock = 1.0f;

}  // namespace

Scene* LevelScreen::createScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (LevelScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    setName("LevelScreen");
    // The caches are emptied before the first sprite of this screen is made, so nothing loaded for
    // the map is thrown out again.
    TextureCache::getInstance()->removeUnusedTextures();
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    frame::logSceneAnalytics("LevelScreen");

    // The order matters: the stations go into the container buildMap() makes, the area check needs
    // the markers, and enterMap() needs both the scroll view and the markers.
    buildMap();
    buildStations();
    checkMarkerAreas();
    enterMap();

    if (!UserDefault::getInstance()->getBoolForKey("RateDone", false) && countViewDone >= kRatingEvery) {
        // Resetting the count here means three more completed activities are needed before the
        // prompt returns, whichever button closes it.
        countViewDone = 0;
        // This follows enterMap(), which turns scrolling on when the player comes back from a
        // level. closeRatePrompt() turns it on again.
        UITouchDisable(false);
        buildRatePrompt();
        RatePopupOpn();
    }

    if (mapScroll_) {
        // The particle lives in the scroll container, so tapStation() can give it a marker's
        // position without converting it.
        startParticle_ = screens::addParticles(mapScroll_->getContainer(), "ToolCompleteParticle.plist", {0, 0}, 10,
                                               frame::commonParticleScale());
    }
    screens::addBottomStrip(this, 320);
    TreeAnimation();
    ToolsAnimation();
    screens::listenToTouches(this, {[this](Touch* t) { onTouchesBegan(t); }, [this](Touch* t) { onTouchesMoved(t); },
                                    [this](Touch* t) { onTouchesEnded(t); }});
    return true;
}

void LevelScreen::buildMap() {
    const float scale = frame::layerScale();
    content_ = screens::addContentLayer(this, 2);
    if (content_) {
        homeButton_ =
            screens::addSprite(content_, "HomeBtn.png", {55 - GameLayerPositionX, 1090 + 2 * LongdeviceScaleYDiff}, 5);
        if (homeButton_) {
            homeButton_->setScale(scale);
            homeButton_->setName("homeButton");
        }
    }

    mapFrame_ = screens::addSprite(this, "ls_DummyBg.png", frame::visiblePoint(320, 568), 0);
    // Without the frame there is no scroll view and no map picture. The later steps then skip
    // their work, and isLocked() stays true, so touches do nothing.
    if (!mapFrame_) return;
    mapFrame_->setScale(scale);
    const Size frame = mapFrame_->getContentSize();
    mapScroll_ = ScrollView::create(frame);
    if (!mapScroll_) return;
    mapScroll_->setName("mapScroll");
    mapScroll_->setDirection(ScrollView::Direction::Vertical);
    mapScroll_->setBounceable(false);
    mapScroll_->setPosition(0, 0);
    mapScroll_->setScale(scale);
    mapFrame_->addChild(mapScroll_);

    // The two map pictures stand one above the other from the container's
    // bottom, each raised by half the frame's height.
    Node* container = mapScroll_->getContainer();
    // y is where the next picture starts and stack is the height so far. A picture as tall as the
    // frame has its centre at y plus half the frame, so its bottom edge lies on y. A picture that
    // fails to load adds no height and leaves its slot null.
    float y = 0;
    float stack = 0;
    const char* files[2] = {"ls_Bg.png", "ls_Bg1.png"};
    for (int i = 0; i < 2; ++i) {
        Sprite* picture = Sprite::create(files[i]);
        if (!picture) continue;
        const Size s = picture->getContentSize();
        picture->setPosition(s.width / 2, y + frame.height / 2);
        container->addChild(picture);
        mapPictures_[i] = picture;
        y += s.height;
        stack += s.height;
    }
    // For example, a stack of 2600 with GameLayerPositionY at 0 gives a content height of 2100.
    // The size has to be set before topOffset() is called, because that reads it.
    mapScroll_->setContentSize({frame.width, stack - kMapBottomTrim - GameLayerPositionY});
    mapScroll_->setContentOffset({0, topOffset()});
}

// Offset 0 shows the bottom of the map, where level 1 is, and the top lies at a negative offset. A
// content height of 2100 in a window of 1136 gives -964.
float LevelScreen::topOffset() const {
    if (!mapScroll_) return 0;
    return -(mapScroll_->getContentSize().height - mapScroll_->getViewSize().height);
}

void LevelScreen::buildStations() {
    if (!mapScroll_) return;
    Node* container = mapScroll_->getContainer();
    for (int i = 0; i < kTrees; ++i) {
        trees_[i] = screens::addSprite(container, "ls_Tree.png", kTreeFeet[i], 1);
        if (trees_[i]) trees_[i]->setAnchorPoint({0.5f, 0});
    }
    // The starting position is only provisional: TreeAnimation() moves both emitters to a tree
    // before it restarts them.
    for (int i = 0; i < 2; ++i) {
        leaves_[i] =
            screens::addParticles(container, "TreeLeafPart.plist", {320, 1100}, 10, frame::commonParticleScale());
        if (leaves_[i]) {
            leaves_[i]->setPositionType(ParticlePositionType::Grouped);
            leaves_[i]->setName("leaves_" + std::to_string(i + 1));
        }
    }
    for (int i = 0; i < kLevels; ++i) {
        char file[32];
        // Files, names and tags count levels from 1 while the arrays count from 0, so
        // levelPictures_[0] shows item 1 and has tag 1001.
        std::snprintf(file, sizeof file, "ls_levelItem_%d.png", i + 1);
        levelPictures_[i] = screens::addSprite(container, file, kLevelPictures[i], 1);
        if (levelPictures_[i]) {
            levelPictures_[i]->setName("levelPicture_" + std::to_string(i + 1));
            levelPictures_[i]->setTag(1000 + i + 1);
            // The pictures take no part in the tap test, so setMarkersReady() leaves this opacity
            // as it is.
            levelPictures_[i]->setOpacity(kMarkedOpacity);
        }
    }
    for (int i = 0; i < kLevels; ++i) {
        markers_[i] = screens::addSprite(container, "Dummy.png", kLevelMarkers[i], 1);
        if (markers_[i]) {
            markers_[i]->setName("levelMarker_" + std::to_string(i + 1));
            markers_[i]->setScale(kMarkerScale);
            // Markers start out not ready, so taps on them are ignored until enterMap() raises
            // them to 255.
            markers_[i]->setOpacity(kMarkedOpacity);
        }
    }
}

// A station's tap area is the marker picture at scale 12, so a marker
// picture larger than about 32 units makes an earlier station's area cover
// a later station and open the wrong level. Said once per process.
void LevelScreen::checkMarkerAreas() const {
    // The flag is set only when an overlap is found, so a map without one is checked again each
    // time the screen is made.
    static bool reported = false;
    if (reported) return;
    for (int later = 1; later < kLevels; ++later) {
        // Only an earlier area over a later station matters, because tapStation() searches from
        // level 1 upwards and takes the first hit.
        for (int earlier = 0; earlier < later; ++earlier) {
            if (!markers_[later] || !markers_[earlier]) continue;
            // The tightest pair is level 7 at (388, 1231) and level 9 at (278, 1428), 110 apart
            // across and 197 up. A square marker of side p, centred on its point, reaches 6p at
            // scale 12, so it covers the other station once p is about 33.
            if (markers_[earlier]->getBoundingBox().containsPoint(markers_[later]->getPosition())) {
                reported = true;
                const Size area = markers_[earlier]->getBoundingBox().size;
                engine::log("LevelScreen",
                            "station tap areas of %.0f x %.0f cover one another (level %d covers level %d); "
                            "\"Dummy.png\" is too large for the map",
                            area.width, area.height, earlier + 1, later + 1);
                return;
            }
        }
    }
}

void LevelScreen::enterMap() {
    if (!mapScroll_) return;
    if (IscomeFromMS) {
        // From the title: show the top, then glide down to level 1. The glide
        // is the scroll view's own animation; the wait runs beside it.
        IscomeFromMS = false;
        UITouchDisable(false);
        mapScroll_->setContentOffset({0, topOffset()});
        // Running the sequence on this picture is what locks the touch handlers during the glide.
        // The glide starts from inside it, so that glide and wait begin together.
        if (Sprite* lock = mapPictures_[0]) {
            lock->runAction(Sequence::create(CallFunc::create([this] {
                                                 mapScroll_->setContentOffsetInDuration({0, 0}, kGlide);
                                             }),
                                             DelayTime::create(kStationsWait), CallFunc::create([this] {
                                                 UITouchDisable(true);
                                                 setMarkersReady();
                                             })));
        }
    } else {
        UITouchDisable(true);
        // This is the offset tapStation() saved on leaving, so the map opens where the player left
        // it.
        mapScroll_->setContentOffset({0, scroll_percentage_store});
        setMarkersReady();
    }
}

void LevelScreen::setMarkersReady() {
    for (Sprite* marker : markers_) {
        if (marker) marker->setOpacity(kMarkerReady);
    }
}

// Despite the name, true switches scrolling on and false switches it off. Taps on stations are
// governed separately, by the lock and the markers' opacity.
void LevelScreen::UITouchDisable(bool enabled) {
    if (mapScroll_) mapScroll_->setTouchEnabled(enabled);
}

void LevelScreen::TreeAnimation() {
    if (!leaves_[0] || !leaves_[1]) return;
    const int a = randomInt(1, kTrees);
    // Drawn again until it differs from the first, so the two leaf falls never share a tree.
    int b = randomInt(1, kTrees);
    while (b == a) b = randomInt(1, kTrees);
    // Tree numbers run from 1, hence the - 1. Tree 1 stands at (131, 147), so its leaves start at
    // (131, 207).
    leaves_[0]->setPosition(kTreeFeet[a - 1] + Vec2{0, kLeafRise});
    leaves_[1]->setPosition(kTreeFeet[b - 1] + Vec2{0, kLeafRise});
    screens::restartParticles(leaves_[0]);
    screens::restartParticles(leaves_[1]);
    // The method calls itself again through this action, so one call from init() keeps the leaves
    // going. A second outside call would start a second chain beside it.
    leaves_[0]->runAction(
        Sequence::create(DelayTime::create(kLeafPause), CallFunc::create([this] { TreeAnimation(); })));
}

// Station k starts 0.3 * k seconds in and moves for 1.5 s: level 1 starts at 0.3 s, level 12 at
// 3.6 s, and the wave ends at 5.1 s.
void LevelScreen::ToolsAnimation() {
    for (int k = 1; k <= kLevels; ++k) {
        Sprite* picture = levelPictures_[k - 1];
        if (!picture) continue;
        std::vector<FiniteTimeAction*> steps{
            DelayTime::create(kWaveStep * k), EaseBackOut::create(ScaleTo::create(0.5f, 0.95f, 1.05f)),
            EaseBackIn::create(ScaleTo::create(0.5f, 1.05f, 0.95f)), ScaleTo::create(0.5f, 1.0f, 1.0f)};
        // The last station finishes last, so it alone schedules the next wave, 3 s later. If its
        // picture is missing, the wave plays just once.
        if (k == kLevels) {
            steps.push_back(CallFunc::create(
                [this] { scheduleOnce([this](float) { ToolsAnimation(); }, kWavePause, "ToolsAnimation"); }));
        }
        picture->runAction(Sequence::create(steps));
    }
}

// --- rating prompt
// -------------------------------------------------------------

void LevelScreen::buildRatePrompt() {
    prompt_ = Layer::create();
    if (!prompt_) return;
    prompt_->setName("ratePrompt");
    prompt_->setScale(frame::layerScale());
    // Built out of sight above its place; RatePopupOpn() slides it down.
    prompt_->setPosition(GameLayerPositionX, GameLayerPositionY + kPromptPark);
    addChild(prompt_, 10);
    dimmer_ = screens::addSprite(prompt_, "Transprant.png", {320, 568});
    if (dimmer_) {
        dimmer_->setScale(frame::commonParticleScale());
        dimmer_->setOpacity(0);
    }
    // Centred at 320 like its dimmer and buttons: half the layer's width is
    // the visible width's half, 106 units off them on a tablet.
    card_ = screens::addSprite(prompt_, "RatePopup.png", {320, 608});
    rateButton_ = screens::addSprite(prompt_, "RatePopupBtn_1.png", {320, 418});
    closeButton_ = screens::addSprite(prompt_, "PhotoShoot_CloseBtn.png", {571, 855});
    if (rateButton_) rateButton_->setName("rateButton");
    if (closeButton_) closeButton_->setName("closeButton");
}

void LevelScreen::RatePopupOpn() {
    if (!prompt_) return;
    // Set before the slide begins, so touches already go to the prompt and not to the map while it
    // comes in.
    promptOpen_ = true;
    frame::playSound("pop up Window open.mp3");
    prompt_->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, {GameLayerPositionX, GameLayerPositionY})), CallFunc::create([this] {
            // The dimmer is a child of the prompt and travels with it, so it fades in only after
            // the prompt has arrived.
            if (dimmer_) dimmer_->runAction(FadeTo::create(0.3f, 255));
            if (rateButton_) {
                rateButton_->runAction(
                    RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(0.3f, 1.1f)),
                                                           ScaleTo::create(0.3f, 1.0f), DelayTime::create(1))));
            }
        })));
}

// Runs once the dimmer has faded out. Scrolling comes back when the prompt is up again, and the
// prompt stays in the scene, parked there.
void LevelScreen::closeRatePrompt() {
    frame::playSound("pop up Window close.mp3");
    prompt_->runAction(Sequence::create(
        EaseBackIn::create(MoveTo::create(0.5f, {GameLayerPositionX, GameLayerPositionY + kPromptPark})),
        CallFunc::create([this] { UITouchDisable(true); })));
}

void LevelScreen::pressRate() {
    lockFor(kPromptLock);
    TapSound();
    promptOpen_ = false;
    screens::openAddress(StoreLinks::gamePage());
    // This is the key init() looks at before it offers the prompt.
    NativeBridge::getInstance()->SetUserDefaultBool("RateDone", true);
    // Scrolling returns after 0.1 + 0.5 s here and 0.5 s of sliding out, 1.1 s in all.
    dimmer_->runAction(Sequence::create(DelayTime::create(0.1f), FadeTo::create(0.5f, 0),
                                        CallFunc::create([this] { closeRatePrompt(); })));
}

void LevelScreen::pressClose() {
    // The wait doubles as the input lock, and promptOpen_ falls only at its end. That matches the
    // 0.5 s fade plus the 0.5 s slide below, so the map takes touches again about when the prompt
    // is gone.
    mapPictures_[0]->runAction(
        Sequence::create(DelayTime::create(kPromptLock), CallFunc::create([this] { promptOpen_ = false; })));
    TapSound();
    closeButton_->runAction(Sequence::create(frame::pressSquash(), Hide::create()));
    dimmer_->runAction(Sequence::create(FadeTo::create(0.5f, 0), CallFunc::create([this] { closeRatePrompt(); })));
}

// --- touches
// -------------------------------------------------------------------

bool LevelScreen::isLocked() const { return !mapPictures_[0] || mapPictures_[0]->getNumberOfRunningActions() > 0; }

// Locks may overlap, and input returns when the last action on the picture ends. The picture must
// exist; the touch handlers make sure of that, since isLocked() is true without it.
void LevelScreen::lockFor(float seconds) { mapPictures_[0]->runAction(DelayTime::create(seconds)); }

void LevelScreen::onTouchesBegan(Touch* touch) {
    if (isLocked()) return;
    // Kept in the layer's space, which does not scroll, so the distance measured at the end is the
    // finger's and not the map's.
    tapStart_ = convertTouchToNodeSpace(touch);
    tapPoint_ = tapStart_;
    if (promptOpen_) {
        if (!prompt_) return;
        // The buttons are tested in the prompt's own space, because the prompt is scaled and
        // moved.
        const Vec2 p = prompt_->convertTouchToNodeSpace(touch);
        if (rateButton_ && rateButton_->getBoundingBox().containsPoint(p)) {
            pressRate();
        } else if (closeButton_ && dimmer_ && closeButton_->getBoundingBox().containsPoint(p)) {
            pressClose();
        }
        // An open prompt swallows the touch even when it misses both buttons, so the home button
        // cannot react underneath.
        return;
    }
    // The home button reacts as the finger goes down, unlike a station. The lock set by
    // pressHome() then makes the end of a quick tap pass unnoticed.
    if (homeButton_ && homeButton_->getOpacity() == kHomeReady &&
        homeButton_->getBoundingBox().containsPoint(content_->convertTouchToNodeSpace(touch))) {
        pressHome();
    }
}

void LevelScreen::onTouchesMoved(Touch* touch) {
    if (isLocked()) return;
    tapPoint_ = convertTouchToNodeSpace(touch);
}

void LevelScreen::onTouchesEnded(Touch* touch) {
    if (isLocked()) return;
    tapPoint_ = convertTouchToNodeSpace(touch);
    // Only the start and end points are compared. Going from (100, 100) to (106, 108) is exactly
    // 10 units and already counts as a drag.
    if (promptOpen_ || tapPoint_.distance(tapStart_) >= kTapSlop) return;
    tapStation(touch);
}

void LevelScreen::pressHome() {
    TapSound();
    lockFor(kHomeLock);
    UITouchDisable(false);
    // No longer at 255, the button refuses another press even after the lock has run out.
    homeButton_->setOpacity(kMarkedOpacity);
    homeButton_->runAction(Sequence::create(frame::pressSquash(), CallFunc::create([] {
                                                screens::replaceSceneWith(&MainScreen::createScene, "the title screen");
                                            })));
}

void LevelScreen::tapStation(Touch* touch) {
    if (!mapScroll_ || !mapFrame_) return;
    const Vec2 inFrame = mapFrame_->convertTouchToNodeSpace(touch);
    const Rect view(mapScroll_->getPositionX(), mapScroll_->getPositionY(), mapScroll_->getViewSize().width,
                    mapScroll_->getViewSize().height);
    // A marker scrolled out of the window still has a box in the container, so touches outside the
    // window are turned away first.
    if (!view.containsPoint(inFrame)) return;
    // The offset is zero or negative on the way up, so taking it off adds the scrolled distance:
    // at offset -964, a touch at y 400 in the window is y 1364 in the container.
    const Vec2 inContainer = mapScroll_->convertTouchToNodeSpace(touch) - mapScroll_->getContentOffset();

    for (int k = 1; k <= kLevels; ++k) {
        Sprite* marker = markers_[k - 1];
        if (!marker || marker->getOpacity() != kMarkerReady || !marker->getBoundingBox().containsPoint(inContainer)) {
            continue;
        }
        const LevelEntry& entry = levelEntry(k);
        // Leaving before the lock and before any shared state is written keeps the map usable
        // after a tap on such a level.
        if (!entry.createScene) {
            engine::log("LevelScreen", "level %d (%s) is not part of this build yet", k, entry.className);
            return;
        }
        lockFor(kStationLock);
        if (startParticle_) {
            startParticle_->setPosition(marker->getPosition());
            screens::restartParticles(startParticle_);
        }
        // ReplaceScene() gets no argument and finds its level through this value, so it has to be
        // set before the delay ends.
        WhichLevel = k;
        UITouchDisable(false);
        // Saved for enterMap(), which restores it when the player returns.
        scroll_percentage_store = mapScroll_->getContentOffset().y;
        frame::playSound("particle 1.mp3");
        scheduleOnce([this](float) { ReplaceScene(); }, kStationDelay, "ReplaceScene");
        return;
    }
}

void LevelScreen::ReplaceScene() {
    const LevelEntry& entry = levelEntry(WhichLevel);
    // Checked again here because the entry is looked up afresh from WhichLevel, not handed over by
    // the tap.
    if (!entry.createScene) {
        engine::log("LevelScreen", "level %d (%s) is not part of this build yet", WhichLevel, entry.className);
        return;
    }
    screens::replaceSceneWith(entry.createScene, entry.className);
}
