/*
 * Runs an overlay of three buttons and an empty lock sprite. init() builds them and registers the
 * listeners; onTouchesBegan() finds the pressed button, starts the lock and passes control to
 * folding, to the way home or to the sound switch. Folding out and folding back share one set of
 * distances, times and turns, so one undoes the other. Leaving depends on a strict order: touches
 * off, actions stopped, sounds stopped, then the delayed scene change. Praise has a lock of its
 * own and is independent of the buttons.
 */
#include "game/frame/SettingPanel.h"

#include <cstdio>
#include <cstdlib>

#include "engine/render/TextureCache.h"
#include "game/core/GameApplication.h"
#include "game/core/GameRandom.h"
#include "game/core/NodeStates.h"
#include "game/core/SceneRoutes.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"
#include "game/frame/Sounds.h"

namespace {

constexpr float kButtonX = 50;        // design x of the folded buttons
constexpr float kFoldBackX = 65;      // the buttons fold back to here, not to 50
constexpr float kPortraitTop = 1075;  // design y of the buttons in portrait
constexpr float kLandscapeTop = 580;
constexpr float kCreationLock = 1.5f;  // seconds
constexpr float kPressLock = 0.6f;     // seconds
constexpr float kHomeDelay = 0.4f;     // seconds from the home press to the next scene
constexpr float kVocalLock = 4.0f;     // seconds between two praises

// Home and sound button: how far they travel (in settings-button widths),
// how long and how many degrees they spin.
struct FoldOut {
    float widths;
    float seconds;
    float degrees;
};
// With a settings button 100 wide at x 50, the home button rests at 50 + 1.15 * 100 = 165 and the
// sound button at 280. The spins are whole turns (2160 / 360 = 6 and 2880 / 360 = 8), so both end
// upright.
constexpr FoldOut kHomeFold{1.15f, 0.25f, 2160};
constexpr FoldOut kSoundFold{2.3f, 0.5f, 2880};

constexpr const char* kPressSound = "puzzlePut.mp3";
constexpr const char* kMusicOnPicture = "SettingItem3.png";
constexpr const char* kMusicOffPicture = "SettingItem4.png";

std::string settingItem(int n) {
    // The longest int prints 11 characters, so the name needs at most 11 + 11 + 4 characters and
    // the terminator, 27 bytes in all.
    char name[32];
    std::snprintf(name, sizeof name, "SettingItem%d.png", n);
    return name;
}

}  // namespace

// Up to four draws: an even first draw gives "amzing" (1/2); else a second
// draw divisible by 3 "GOOD_JOB" (1/6); else a third with its two low bits
// clear "owsome" (1/12); else a fourth not divisible by 5 "Well_Done" (4/5 of
// the last quarter), and "perfect" for the rest (1/20).
const char* SettingPanel::drawVocal() {
    // Draws of 3, 4 and 8 give "owsome": 3 is odd, 4 leaves 1 when divided by 3, and 8 has its two
    // low bits clear. The number of rand() calls varies from one to four, so a praise moves the
    // shared random sequence by a varying amount.
    if (std::rand() % 2 == 0) return "amzing.mp3";
    if (std::rand() % 3 == 0) return "GOOD_JOB.mp3";
    if ((std::rand() & 3) == 0) return "owsome.mp3";
    if (std::rand() % 5 != 0) return "Well_Done.mp3";
    return "perfect.mp3";
}

void TapSound() {
    char name[32];
    std::snprintf(name, sizeof name, "TapSFX_%d.mp3", uniformInt(1, 2));
    frame::playSound(name);
}

bool SettingPanel::init() {
    if (!engine::Layer::init()) return false;
    const float scale = frame::commonParticleScale();
    const engine::Vec2 corner = frame::visiblePoint(kButtonX, panelTop());

    settingsButton = engine::Sprite::create(settingItem(1));
    homeButton = engine::Sprite::create(settingItem(2));
    soundButton = engine::Sprite::create(isMusicOn ? kMusicOnPicture : kMusicOffPicture);
    panelLock = engine::Sprite::create();
    if (!settingsButton || !homeButton || !soundButton || !panelLock) return false;

    settingsButton->setName("settingsButton");
    settingsButton->setPosition(corner);
    settingsButton->setScale(scale);
    // This opacity is what isOpen() and a press on the button read, so the panel starts folded.
    settingsButton->setOpacity(kFoldedOpacity);
    addChild(settingsButton, 5);

    homeButton->setName("homeButton");
    homeButton->setPosition(corner);
    // At scale 0 the bounding box has no area, so a folded button cannot be seen and leaves the
    // corner to the settings button, although isVisible() is still true.
    homeButton->setScale(0);
    addChild(homeButton, 2);

    soundButton->setName("soundButton");
    soundButton->setPosition(corner);
    soundButton->setScale(0);
    addChild(soundButton, 3);

    panelLock->setName("panelLock");
    panelLock->setPosition(frame::visiblePoint(320, 568));
    panelLock->setScale(scale);
    addChild(panelLock, 0);
    panelLock->runAction(engine::DelayTime::create(kCreationLock));

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // The handlers hold a plain `this`, so they must not be called once the panel is gone;
    // registering them with the panel as their node ties them to it.
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};  // the back key does nothing here
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    // The dispatcher belongs to the Director and outlives the scene. goHome() turns it off, so a
    // new panel has to turn it on again for touches to arrive.
    dispatcher->setEnabled(true);
    return true;
}

float SettingPanel::panelTop() const {
    // A square screen counts as portrait, as only a width greater than the height selects the
    // landscape value.
    return CurscreenSize.width > CurscreenSize.height ? kLandscapeTop : kPortraitTop;
}

// Each path returns true, also when the lock runs or nothing is hit, so the moved and ended
// handlers keep following the touch.
bool SettingPanel::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    lastTouch_ = convertTouchToNodeSpace(touch);
    if (panelLock->getNumberOfRunningActions() > 0) return true;

    engine::Sprite* pressed = nullptr;
    // The settings button is tested first, so it wins where the others overlap it. The buttons are
    // children of the panel, so their boxes and lastTouch_ share one space.
    for (engine::Sprite* button : {settingsButton, homeButton, soundButton}) {
        if (button->isVisible() && button->getBoundingBox().containsPoint(lastTouch_)) {
            pressed = button;
            break;
        }
    }
    if (!pressed) return true;

    frame::playSound(kPressSound);
    pressed->stopAllActions();
    pressed->runAction(frame::pressSquash());
    panelLock->stopAllActions();
    // The 0.6 s outlast the longer fold (0.5 s), so the next press does not catch a button still
    // travelling because of this one.
    panelLock->runAction(engine::DelayTime::create(kPressLock));

    if (pressed == settingsButton) {
        if (settingsButton->getOpacity() == kFoldedOpacity)
            OpenSettingPanel();
        else
            CloseSettingPanel();
    } else if (pressed == homeButton) {
        goHome();
    } else {
        switchSound();
    }
    return true;
}

void SettingPanel::onTouchesMoved(engine::Touch* touch, engine::Event*) { lastTouch_ = convertTouchToNodeSpace(touch); }

void SettingPanel::onTouchesEnded(engine::Touch* touch, engine::Event*) { lastTouch_ = convertTouchToNodeSpace(touch); }

void SettingPanel::OpenSettingPanel() {
    if (!settingsButton || settingsButton->getOpacity() != kFoldedOpacity) return;
    // The flag changes at once, not when the buttons arrive, so a second call during the fold-out
    // returns early and does not add another spin.
    settingsButton->setOpacity(kMarkedOpacity);
    const engine::Vec2 origin = settingsButton->getPosition();
    // The bounding box includes the button's scale, so the travel follows its drawn size and not
    // the size of its picture.
    const float width = settingsButton->getBoundingBox().size.width;
    const float scale = frame::commonParticleScale();
    auto foldOut = [&](engine::Sprite* button, const FoldOut& fold) {
        // A fold-back still under way would add its move to this one.
        button->stopAllActions();
        button->runAction(engine::EaseBackOut::create(
            engine::Spawn::create(engine::ScaleTo::create(fold.seconds, scale),
                                  engine::MoveTo::create(fold.seconds, {origin.x + fold.widths * width, origin.y}),
                                  engine::RotateBy::create(fold.seconds, fold.degrees))));
    };
    foldOut(homeButton, kHomeFold);
    foldOut(soundButton, kSoundFold);
}

void SettingPanel::CloseSettingPanel() {
    if (!settingsButton) return;
    settingsButton->setOpacity(kFoldedOpacity);
    const engine::Vec2 rest{LongdeviceScaleXDiff + kFoldBackX * frame::visibleRatioX(),
                            panelTop() * frame::visibleRatioY()};
    // A button keeps its size on the way back and shrinks to 0 only on arrival. If a fold-out
    // stops this sequence first, the pending shrink goes with it and cannot hide the reopened
    // button.
    auto foldBack = [&](engine::Sprite* button, const FoldOut& fold) {
        button->stopAllActions();
        button->runAction(engine::Sequence::create(
            engine::EaseBackIn::create(engine::Spawn::create(engine::MoveTo::create(fold.seconds, rest),
                                                             engine::RotateBy::create(fold.seconds, -fold.degrees))),
            engine::CallFunc::create([button] { button->setScale(0); }), engine::DelayTime::create(1.0f)));
    };
    foldBack(homeButton, kHomeFold);
    foldBack(soundButton, kSoundFold);
}

void SettingPanel::goHome() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    cache->removeUnusedTextures();
    // With the dispatcher off, no further press can start a second scene change during the 0.4 s
    // wait.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    // Everything under the activity stops now, the panel included, so no
    // sequence still under way can start a looped sound after the effects
    // are stopped. Only the panel lock's way out is started afterwards.
    engine::stopSubtree(getParent() ? getParent() : this);
    frame::stopAllSounds();
    // The press sound begun in onTouchesBegan() was cut with all the others, so it is started
    // again here.
    frame::playSound(kPressSound);
    // The callback captures nothing, so it does not depend on the panel's members when it runs.
    panelLock->runAction(engine::Sequence::create(engine::DelayTime::create(kHomeDelay), engine::CallFunc::create([] {
                                                      if (engine::Scene* next = createHomeScene())
                                                          engine::Director::getInstance()->replaceScene(next);
                                                      else
                                                          engine::warn("frame",
                                                                       "home: the next scene could not be created");
                                                  })));
}

void SettingPanel::switchSound() {
    // One value serves both music and effects, so the two are switched together even if they
    // differed before.
    const float value = isMusicOn ? 0.0f : 1.0f;
    GameApplication::setMusicStatus(value);
    GameApplication::setSoundStatus(value);
    // isMusicOn is read again after the two calls, so the picture shows the state they left
    // behind.
    soundButton->setTexture(isMusicOn ? kMusicOnPicture : kMusicOffPicture);
}

void SettingPanel::play_vocal() {
    if (vocalLock_) return;
    vocalLock_ = true;
    // The release runs on the panel itself, not on panelLock, so button presses neither shorten
    // nor extend it. After a praise at 0 s, a call at 2 s is dropped, not queued, and one at 5 s
    // plays.
    runAction(engine::Sequence::create(engine::DelayTime::create(kVocalLock),
                                       engine::CallFunc::create([this] { vocalLock_ = false; })));
    // An id of 0 means that no praise was started, so there is nothing to stop.
    if (lastVocal_) frame::stopSound(lastVocal_);
    lastVocal_ = frame::playSound(drawVocal());
}
