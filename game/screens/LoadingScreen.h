// The interlude between an activity and the level map. It shows a title
// and an animated loading picture for 3 s (plain path) or 4 s (advert path:
// 1 s in, the next network of the rotation is asked for a full-screen
// advert), then opens the level map. Touches are heard but change nothing.
#pragma once

#include "engine/Engine.h"

class LoadingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScreen* create() { return engine::createAutoreleased<LoadingScreen>(); }
    bool init() override;

    // Asks the next network of the rotation for a full-screen advert.
    void CallAd();

    void onTouchesBegan(engine::Touch* touch);
    void onTouchesMoved(engine::Touch* touch);
    void onTouchesEnded(engine::Touch* touch);

    // Whether this visit took the advert path (decided in init).
    bool showsAdvert() const { return advertPath_; }
    engine::Vec2 tapPoint() const { return tapPoint_; }

private:
    void openLevelMap();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* loadingPicture_ = nullptr;
    bool advertPath_ = false;
    engine::Vec2 tapPoint_;
};
