// The title screen: a staged entrance, the background music (started once
// per process), and six buttons: play (to the level map), share, rate, more
// apps, privacy policy and the music switch. The device's back key asks the
// host for its exit dialog at any time.
//
// Input lock: while the background runs an action (2.5 s after init, 0.5 s
// after a button) touches do nothing. The play button disables all input
// until the level map enables it again.
#pragma once

#include "engine/Engine.h"

namespace engine {
class ParticleSystem;
}

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create() { return engine::createAutoreleased<MainScreen>(); }
    bool init() override;

    // The entrance, 0.3 s after init.
    void viewStart();
    // Starts the background music on the first visit of the process, 0.5 s
    // after init.
    void LoadBgMusic();

    void onTouchesBegan(engine::Touch* touch);
    void onTouchesMoved(engine::Touch* touch);
    void onTouchesEnded(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 tapPoint() const { return tapPoint_; }

private:
    void buildMembers();
    void girlArrived();
    void buttonEntrance(engine::Sprite* button, float delay, float turn, engine::Vec2 to);
    bool locked() const;
    void lockFor(float seconds);
    void pressPlay();
    void pressLinkButton(engine::Sprite* button, void (*then)());
    void pressMusic();

    engine::Layer* content_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* girlLight_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* playButton_ = nullptr;
    engine::Sprite* shareButton_ = nullptr;
    engine::Sprite* rateButton_ = nullptr;
    engine::Sprite* musicButton_ = nullptr;
    engine::ParticleSystem* startParticle_ = nullptr;
    engine::Sprite* moreAppsButton_ = nullptr;
    engine::Sprite* moreAppsPicture_ = nullptr;
    engine::Sprite* privacyButton_ = nullptr;
    engine::Vec2 tapPoint_;
};
