/*
 * Builds the common frame of an activity and routes its input. init() creates the setting panel,
 * content layer and background, lets buildScene() add the activity's own nodes, fills in the
 * shared particles, schedules ViewStart() and registers the listeners. Touches pass through the
 * dispatch methods, which apply the input lock before calling the activity's handlers. The lock
 * has no flag of its own: it lasts as long as an action runs on the background.
 * Tool_Complete_Particle() gives the feedback for a finished step or a finished level.
 */
#include "game/frame/ActivityLayer.h"

#include <cstdio>

#include "engine/particles/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameRandom.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityRow.h"
#include "game/frame/Placement.h"
#include "game/frame/SceneAnalytics.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

namespace {

constexpr const char* kSparkle = "particle 1.mp3";  // for a class without a registry row

constexpr const char* kToolCompleteParticle = "ToolCompleteParticle.plist";
constexpr const char* kViewCompleteParticle = "ViewCompltParticle.plist";
constexpr const char* kBottomStrip = "DDBlack_Part.png";
constexpr int kPanelZ = 20;
constexpr int kStripZ = 10;

}  // namespace

// A class without a row gets the built-in sparkle as its first entry, so the list has four sounds
// either way.
std::vector<std::string> ActivityLayer::feedbackSounds(const ActivityRow* row) {
    return {row ? row->sparkleSound : kSparkle, "SparkleSFX_1.mp3", "SparkleSFX_2.mp3", "BoxShow.mp3"};
}

ActivityLayer::ActivityLayer(std::string className, const ActivityRow* row, ActivityOptions options)
    : className_(std::move(className)), options_(std::move(options)) {
    // Without a row these members stay as the class declares them; only the feedback sounds are
    // still filled in.
    if (row) {
        level_ = row->level;
        setsLevel_ = row->setsWhichLevel;
        itemId_ = row->itemId;
    }
    feedbackSounds_ = feedbackSounds(row);
}

bool ActivityLayer::init() {
    if (!engine::Layer::init()) return false;
    setName(className_);
    if (level_ == 0)
        engine::log("frame", "\"%s\" is not in the activity table; it keeps WhichLevel", className_.c_str());
    // Tool_Complete_Particle() builds the saved key from WhichLevel, so this decides which level
    // is recorded as finished.
    if (setsLevel_) WhichLevel = level_;
    frame::logSceneAnalytics(className_.c_str(), itemId_);
    currentCategory = options_.firstCategory;

    settingPanel = SettingPanel::create();
    if (settingPanel) {
        settingPanel->setName("settingPanel");
        addChild(settingPanel, kPanelZ);
    }
    contentLayer = engine::Layer::create();
    // The content layer and the background are required and fail init(). The panel, particles and
    // strip may be missing, which is why their later uses test for null.
    if (!contentLayer) return false;
    contentLayer->setName("contentLayer");
    contentLayer->setScale(frame::layerScale());
    contentLayer->setPosition(frame::contentLayerOrigin());
    addChild(contentLayer, 0);

    background = engine::Sprite::create(options_.backgroundPicture);
    if (!background) return false;
    background->setName("background");
    background->setPosition(frame::layerPoint(320, 568));
    contentLayer->addChild(background, 0);
    // Needs the background, which carries the lock, and comes before buildScene() so that the lock
    // is already in force there.
    lockInput(options_.startLockSeconds);

    buildScene();
    addCommonParticles();

    scheduleOnce([this](float) { ViewStart(); }, options_.firstStepDelay, "ViewStart");
    addBottomStrip();
    registerListeners();
    return true;
}

// Counts any action on the background, not just a lock's delay, so animating the background also
// blocks input until the animation ends.
bool ActivityLayer::isInputLocked() const { return background && background->getNumberOfRunningActions() > 0; }

void ActivityLayer::lockInput(float seconds) {
    if (background) background->runAction(engine::DelayTime::create(seconds));
}

engine::ParticleSystem* ActivityLayer::addParticle(const std::string& file, engine::Vec2 position, int z) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (!particle) return nullptr;
    particle->setScale(frame::commonParticleScale());
    particle->setPosition(position);
    // Keeps the new system quiet until resetSystem() starts it.
    particle->stopSystem();
    contentLayer->addChild(particle, z);
    return particle;
}

void ActivityLayer::addCommonParticles() {
    // buildScene() has already run, so an activity may have made its own particle; that one is
    // kept and only gets the common name below.
    if (!toolCompleteParticle) {
        toolCompleteParticle = addParticle(kToolCompleteParticle, frame::kParkingPosition);
        if (toolCompleteParticle) toolCompleteParticle->setGlobalZOrder(2);
    }
    if (!viewCompleteParticle) viewCompleteParticle = addParticle(kViewCompleteParticle, frame::layerPoint(320, 568));
    if (toolCompleteParticle) toolCompleteParticle->setName("toolCompleteParticle");
    if (viewCompleteParticle) viewCompleteParticle->setName("viewCompleteParticle");
}

void ActivityLayer::addBottomStrip() {
    bottomStrip = engine::Sprite::create(kBottomStrip);
    if (!bottomStrip) return;
    bottomStrip->setName("bottomStrip");
    // Anchored at the middle of its top edge, the strip hangs downwards from the point for y = 0.
    bottomStrip->setAnchorPoint({0.5f, 1});
    bottomStrip->setPosition(frame::visiblePoint(320, 0));
    bottomStrip->setScale(1);
    if (options_.bottomStripOnTop) bottomStrip->setGlobalZOrder(2);
    addChild(bottomStrip, kStripZ);
}

void ActivityLayer::registerListeners() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return dispatchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { dispatchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { dispatchEnded(t, e); };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    dispatcher->setEnabled(true);
}

// Returns true even under the lock, so the touch stays claimed and its later phases still arrive,
// each testing the lock afresh. If the lock runs out in between, onTouchesEnded can be called for
// a touch that onTouchesBegan never saw. obeysInputLock() lets an activity exempt single phases.
bool ActivityLayer::dispatchBegan(engine::Touch* touch, engine::Event* event) {
    if (obeysInputLock(engine::TouchPhase::Began) && isInputLocked()) return true;
    // In this layer's coordinates, not those of the scaled contentLayer.
    touchStart = convertTouchToNodeSpace(touch);
    onTouchesBegan(touch, event);
    return true;
}

void ActivityLayer::dispatchMoved(engine::Touch* touch, engine::Event* event) {
    if (obeysInputLock(engine::TouchPhase::Moved) && isInputLocked()) return;
    onTouchesMoved(touch, event);
}

void ActivityLayer::dispatchEnded(engine::Touch* touch, engine::Event* event) {
    if (obeysInputLock(engine::TouchPhase::Ended) && isInputLocked()) return;
    onTouchesEnded(touch, event);
}

// With `complete` set, records the level and celebrates, and `position` is not used. Otherwise it
// plays one random feedback sound and a burst at `position`.
void ActivityLayer::Tool_Complete_Particle(engine::Vec2 position, bool complete) {
    if (complete) {
        ++countViewDone;
        char key[32];
        // Level 7 gives "LevelComplate_7". The spelling is part of the stored key: changing it
        // would orphan progress already saved.
        std::snprintf(key, sizeof key, "LevelComplate_%d", WhichLevel);
        NativeBridge::getInstance()->SetUserDefaultBool(key, true);
        // A finished level is the one thing the child would miss: on disk
        // before the celebration starts, not 50 ms later.
        engine::UserDefault::getInstance()->flushNow();
        frame::playSound("cheer.mp3");
        frame::playSound("LvlFinishSFX_2.mp3");
        if (viewCompleteParticle) viewCompleteParticle->resetSystem();
        return;
    }
    // The bounds are inclusive: four sounds give 1 to 4, and subtracting 1 below turns that into
    // index 0 to 3.
    const int choice = uniformInt(1, static_cast<int>(feedbackSounds_.size()));
    frame::playSound(feedbackSounds_[static_cast<size_t>(choice - 1)]);
    if (toolCompleteParticle) {
        // Moved before the restart, so that the burst comes out at the new place and not where the
        // particle was last.
        toolCompleteParticle->setPosition(position);
        toolCompleteParticle->resetSystem();
    }
}
