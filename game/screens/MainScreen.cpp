/*
 * Runs the title screen: an entrance in which the members slide in one after another, then buttons
 * for play, rating, sharing, music, other apps and the privacy policy. buildMembers places the
 * sprites off their final spots, viewStart moves the girl and the title, and girlArrived brings in
 * the buttons. Actions on background_ act as the input lock, so the handlers ask locked() before
 * they use a touch. Setting IscomeFromMS tells the level map to open with its glide, while
 * isMusicOn and isFirstTime carry the sound state from one visit to the next.
 */
#include "game/screens/MainScreen.h"

#include <cstdint>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/GameAudio.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"
#include "game/frame/SceneAnalytics.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/StoreLinks.h"

using namespace engine;

namespace {
// Matches the end of the entrance: 0.3 s before viewStart, 0.3 s for the light, 0.5 s for the
// girl, then 0.9 s of delay and 0.5 s of movement for the music button, 2.5 s together.
// Lengthening one of these steps means lengthening the lock.
constexpr float kEntryLock = 2.5f;   // s: no button reacts until the entrance is over
constexpr float kButtonLock = 0.5f;  // s after a button, so two quick taps act once
constexpr float kViewStartDelay = 0.3f;
constexpr float kMusicDelay = 0.5f;
constexpr float kPlayWait = 0.5f;  // s between the play button's squash and the level map
constexpr float kMove = 0.5f;      // s: every entrance move

// Where each member stands once the entrance is over (layer form).
constexpr Vec2 kGirl{205, 461};
constexpr Vec2 kTitle{409, 958};
constexpr Vec2 kPlay{462, 441};
constexpr Vec2 kShare{533, 279};
constexpr Vec2 kRate{362, 277};
constexpr Vec2 kMusic{441, 166};
constexpr Vec2 kGirlLight{188, 1388};
// These two pairs are tied to screen edges, so GameLayerPositionY is subtracted at the bottom and
// added at the top wherever they are used.
constexpr float kMoreAppsX = 83, kMoreAppsY = 118;  // from the bottom edge
constexpr float kPrivacyX = 556, kPrivacyY = 1095;  // from the top edge

const char* musicPicture(bool on) { return on ? "MS_SoundBtn_1.png" : "MS_SoundBtn_2.png"; }

void openGamePage() { screens::openAddress(StoreLinks::gamePage()); }
void openOtherApps() { screens::openAddress(StoreLinks::otherApps()); }
void openPrivacyPolicy() { screens::openAddress(StoreLinks::privacyPolicy()); }
void shareGamePage() { NativeBridge::getInstance()->openShareGameLink(StoreLinks::gamePage()); }

}  // namespace

Scene* MainScreen::createScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    if (MainScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    setName("MainScreen");
    // Read by LevelScreen::enterMap, which then shows the top of the map and glides down to level
    // 1.
    IscomeFromMS = true;
    frame::logSceneAnalytics("MainScreen");
    buildMembers();

    scheduleOnce([this](float) { viewStart(); }, kViewStartDelay, "viewStart");
    scheduleOnce([this](float) { LoadBgMusic(); }, kMusicDelay, "LoadBgMusic");

    screens::addBottomStrip(this, 320);
    screens::listenToTouches(this, {[this](Touch* t) { onTouchesBegan(t); }, [this](Touch* t) { onTouchesMoved(t); },
                                    [this](Touch* t) { onTouchesEnded(t); }});
    screens::listenToKeys(this, [this](KeyCode key) { onKeyReleased(key); });
    return true;
}

// Creates the members at their starting points, some outside the picture and some transparent. The
// order in which they are added is also the order of the pointers the entrance relies on, and a
// sprite that fails to load is left null.
void MainScreen::buildMembers() {
    content_ = screens::addContentLayer(this, 0);
    if (!content_) return;
    const float scale = frame::layerScale();
    auto add = [&](const char* file, Vec2 at) {
        Sprite* s = screens::addSprite(content_, file, at);
        if (s) s->setScale(scale);
        return s;
    };

    background_ = add("MS_BG.png", {320, 568});
    // Starts the entry lock. The background moves nowhere, so a running action on it can mean that
    // input is locked.
    if (background_) background_->runAction(DelayTime::create(kEntryLock));

    girlLight_ = add("MS_Girl_Light.png", kGirlLight);
    if (girlLight_) {
        // Hung from its top centre, so the rotation in viewStart swings the beam from above.
        girlLight_->setAnchorPoint({0.5f, 1.0f});
        girlLight_->setOpacity(0);
        // Additive blending brightens what lies under the beam instead of covering it.
        girlLight_->setBlendFunc(BlendFunc::additive());
    }
    // Starting points are the final ones plus a shift: the girl comes from 1000 to the left, so
    // from {-795, 461}, the title from 1000 to the right, and the buttons from above. The entrance
    // then moves them to the constants.
    girl_ = add("MS_Girl.png", kGirl - Vec2{1000, 0});
    title_ = add("MS_Title.png", kTitle + Vec2{1000, 0});
    playButton_ = add("MS_Play.png", kPlay + Vec2{0, 800});
    shareButton_ = add("MS_ShareBtn.png", kShare + Vec2{0, 300});
    rateButton_ = add("MS_RateBtn.png", kRate + Vec2{0, 300});
    musicButton_ = add(musicPicture(true), kMusic + Vec2{0, 300});
    for (Sprite* s : {playButton_, shareButton_, rateButton_, musicButton_}) {
        if (s) s->setOpacity(0);
    }
    // A return to this screen after the music was switched off has to show the off picture and
    // silence the native side again.
    if (!isMusicOn) {
        if (musicButton_) musicButton_->setTexture(musicPicture(false));
        NativeBridge::getInstance()->SoundOff();
    }

    startParticle_ = screens::addParticles(content_, "ToolCompleteParticle.plist", kPlay, 20, scale);

    moreAppsButton_ =
        screens::addSprite(content_, "MoreAppBtn.png", {kMoreAppsX - 500, kMoreAppsY - GameLayerPositionY});
    if (moreAppsButton_) {
        // A child of the button with z -1, so it is drawn behind the button's own picture and
        // moves along with it.
        moreAppsPicture_ = screens::addSprite(moreAppsButton_, "MoreAppImg_1.png", {68, 88}, -1);
        if (moreAppsPicture_) {
            // Repeated 4294967295 times: for as long as anyone looks.
            moreAppsPicture_->runAction(Repeat::create(
                Animate::create({"MoreAppImg_1.png", "MoreAppImg_2.png", "MoreAppImg_3.png", "MoreAppImg_4.png"}, 1.2f),
                UINT32_MAX));
        }
    }
    privacyButton_ = add("Privecy_Policy.png", {kPrivacyX + 500, kPrivacyY + GameLayerPositionY});

    // Names for tests and the autopilot.
    const std::pair<Node*, const char*> names[] = {
        {background_, "background"},       {playButton_, "playButton"},      {shareButton_, "shareButton"},
        {rateButton_, "rateButton"},       {musicButton_, "musicButton"},    {moreAppsButton_, "moreAppsButton"},
        {privacyButton_, "privacyButton"}, {startParticle_, "startParticle"}};
    for (auto [node, name] : names) {
        if (node) node->setName(name);
    }
}

// isFirstTime reads the other way round: it is false until the music has been started and true
// afterwards. Later visits therefore leave the running track alone instead of starting it again.
void MainScreen::LoadBgMusic() {
    if (isFirstTime) return;
    isFirstTime = true;
    AudioEngine::playBackgroundMusic("BGMusic.mp3", true);
    if (isMusicOn) setMusicVolume(MusicSound);
}

// First part of the entrance. The light fades in, then the girl and the title move together, and
// the girl's arrival triggers girlArrived.
void MainScreen::viewStart() {
    frame::playSound("NewExtrySFX.mp3");
    if (!girlLight_) return;
    girlLight_->runAction(Sequence::create(
        FadeTo::create(0.3f, 255), CallFunc::create([this] {
            // Swings 5 degrees to one side, back, 5 to the other side and back. The four turns add
            // up to 0, so the beam does not drift however long the 12 s loop repeats.
            girlLight_->runAction(RepeatForever::create(Sequence::create(
                RotateBy::create(3, 5), RotateBy::create(3, -5), RotateBy::create(3, -5), RotateBy::create(3, 5))));
            if (title_) title_->runAction(EaseExponentialOut::create(MoveTo::create(kMove, kTitle)));
            if (girl_) {
                girl_->runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(kMove, kGirl)),
                                                  CallFunc::create([this] { girlArrived(); })));
            }
        })));
}

// Second part of the entrance, started by the end of the girl's move. It starts the title's loop
// and sends in the remaining buttons.
void MainScreen::girlArrived() {
    if (title_) {
        // One round takes 4.6 s. A spawn lasts as long as its longest part, here the 0.8 s scaling
        // and not the 0.5 s fade, and 3 s of rest follow the two halves.
        title_->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(FadeTo::create(0.5f, 100), EaseExponentialIn::create(ScaleTo::create(0.8f, 0.0f, 0.1f))),
            Spawn::create(FadeTo::create(0.5f, 255), EaseExponentialOut::create(ScaleTo::create(0.8f, 1.0f, 1.0f))),
            DelayTime::create(3))));
    }
    frame::playSound("Tool Entry & Exit 1.mp3");
    if (playButton_) {
        // The endless turn is started from a callback, because it can begin only after the drop
        // has ended.
        playButton_->runAction(Sequence::create(
            Spawn::create(FadeTo::create(kMove, 255), EaseBackOut::create(MoveTo::create(kMove, kPlay))),
            CallFunc::create([this] { playButton_->runAction(RepeatForever::create(RotateBy::create(5, 360))); })));
    }
    // Delays of 0.3, 0.6 and 0.9 s let the three buttons land at 0.8, 1.1 and 1.4 s after the
    // girl. The music button is the last, and the entry lock is sized for it.
    buttonEntrance(rateButton_, 0.3f, -360, kRate);
    buttonEntrance(shareButton_, 0.6f, 360, kShare);
    buttonEntrance(musicButton_, 0.9f, 0, kMusic);
    if (privacyButton_) {
        privacyButton_->runAction(
            EaseElasticOut::create(MoveTo::create(kMove, {kPrivacyX, kPrivacyY + GameLayerPositionY}), 0.3f));
    }
    if (moreAppsButton_) {
        moreAppsButton_->runAction(
            EaseElasticOut::create(MoveTo::create(kMove, {kMoreAppsX, kMoreAppsY - GameLayerPositionY}), 0.3f));
    }
}

// Drops in from 300 above after `delay`, fading in and, unless `turn` is 0,
// turning once on the way.
void MainScreen::buttonEntrance(Sprite* button, float delay, float turn, Vec2 to) {
    if (!button) return;
    FiniteTimeAction* arrive =
        turn != 0
            ? static_cast<FiniteTimeAction*>(Spawn::create(RotateBy::create(kMove, turn), FadeTo::create(kMove, 255),
                                                           EaseBackOut::create(MoveTo::create(kMove, to))))
            : Spawn::create(FadeTo::create(kMove, 255), EaseBackOut::create(MoveTo::create(kMove, to)));
    // The sound sits after the delay, so it is heard when the button starts to move.
    button->runAction(Sequence::create(DelayTime::create(delay),
                                       CallFunc::create([] { frame::playSound("Tool Entry & Exit 1.mp3"); }), arrive));
}

bool MainScreen::locked() const { return !background_ || background_->getNumberOfRunningActions() > 0; }

// Needs a background; the press handlers are reached only after locked(), which reports true
// without one.
void MainScreen::lockFor(float seconds) { background_->runAction(DelayTime::create(seconds)); }

void MainScreen::onTouchesBegan(Touch* touch) {
    if (locked()) return;
    tapPoint_ = convertTouchToNodeSpace(touch);
    // content_ is set whenever locked() lets a touch pass, since the background is created only
    // after it. Buttons are tested in that layer's space because they are its children.
    const Vec2 p = content_->convertTouchToNodeSpace(touch);
    auto hit = [&](Sprite* s) { return s && s->getBoundingBox().containsPoint(p); };

    // The first match takes the touch, so where two areas overlap the earlier test in this chain
    // wins. Buttons act on touch down.
    if (hit(playButton_)) {
        pressPlay();
    } else if (hit(rateButton_)) {
        pressLinkButton(rateButton_, &openGamePage);
    } else if (hit(musicButton_)) {
        pressMusic();
    } else if (hit(moreAppsButton_)) {
        pressLinkButton(moreAppsButton_, &openOtherApps);
    } else if (hit(privacyButton_)) {
        pressLinkButton(privacyButton_, &openPrivacyPolicy);
    } else if (hit(shareButton_)) {
        pressLinkButton(shareButton_, &shareGamePage);
    }
}

void MainScreen::onTouchesMoved(Touch* touch) {
    if (locked()) return;
    tapPoint_ = convertTouchToNodeSpace(touch);
}

void MainScreen::onTouchesEnded(Touch* touch) {
    if (locked()) return;
    tapPoint_ = convertTouchToNodeSpace(touch);
}

void MainScreen::onKeyReleased(KeyCode key) {
    // The back key does not ask locked(), so leaving the game works during the entrance too.
    if (screens::isBackKey(key)) NativeBridge::getInstance()->ExitGame();
}

void MainScreen::pressPlay() {
    frame::playSound("particle 1.mp3");
    // Nothing reaches any scene until the level map turns input back on.
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    // Drops timers still pending on this layer. The sequence below is an action, not a scheduled
    // callback, so it still runs and opens the map.
    unscheduleAllCallbacks();
    screens::restartParticles(startParticle_);
    playButton_->runAction(Sequence::create(frame::pressSquash(), DelayTime::create(kPlayWait), CallFunc::create([] {
                                                screens::replaceSceneWith(&LevelScreen::createScene, "the level map");
                                            })));
}

// Common path for buttons that only call a function. The call waits for the squash to finish, so
// the press is seen before another page takes over. The button must not be null, which the hit
// test has already made sure of.
void MainScreen::pressLinkButton(Sprite* button, void (*then)()) {
    TapSound();
    lockFor(kButtonLock);
    button->runAction(Sequence::create(frame::pressSquash(), CallFunc::create(then)));
}

// Switches music and effects together for this visit and the next screens;
// the stored switch is left alone, so the next launch starts with sound.
void MainScreen::pressMusic() {
    TapSound();
    lockFor(kButtonLock);
    musicButton_->runAction(frame::pressSquash());
    // Flipped before the picture and the native side are updated, since both follow the new value.
    isMusicOn = !isMusicOn;
    musicButton_->setTexture(musicPicture(isMusicOn));
    if (isMusicOn) {
        NativeBridge::getInstance()->SoundOn();
    } else {
        NativeBridge::getInstance()->SoundOff();
    }
}
