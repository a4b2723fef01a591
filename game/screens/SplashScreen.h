// The first scene: an animated title card of about two seconds, then the
// advert services are started on fixed timers (the host's networks at about
// 2 s, the plugins at about 5 s) and the title screen opens at about 6 s,
// whatever the networks do. Touches are heard but change nothing.
#pragma once

#include "engine/Engine.h"

namespace engine {
class ParticleSystem;
}

class SplashScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScreen* create() { return engine::createAutoreleased<SplashScreen>(); }
    bool init() override;

    // Starts the advert start-up; run once by the timeline.
    void setPackageName();
    // Opens the title screen.
    void CallMethod();

    void onTouchesBegan(engine::Touch* touch);
    void onTouchesMoved(engine::Touch* touch);
    void onTouchesEnded(engine::Touch* touch);

    engine::Vec2 tapPoint() const { return tapPoint_; }

private:
    void titleLanded();
    void iconEntrance();
    void startPlugins();
    void recordTap(engine::Touch* touch);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::ParticleSystem* sparkles_[2] = {nullptr, nullptr};
    engine::Sprite* decoration_ = nullptr;
    engine::Sprite* titleText_ = nullptr;
    engine::Vec2 tapPoint_;
};
