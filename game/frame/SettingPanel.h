// The overlay every activity places above itself (z 20 on the activity
// layer): a settings button in the top-left corner that folds out a home
// button and a sound button, the way home, the one sound switch for music
// and effects, and the spoken praise activities ask for.
//
// The panel knows nothing of the activity below it: the activity calls
// OpenSettingPanel() when it is finished and play_vocal() when the child
// did well. The panel hears every touch before the activity (higher z) but
// never swallows it, so the activity's own handlers see the same touch.
//
// State is held in the nodes: the settings button's opacity is the open
// flag (ready folded, marked open); the panel lock (an empty sprite) runs a
// delay after creation (1.5 s) and after every press (0.6 s), and while it
// runs no panel button reacts.
#pragma once

#include "engine/Engine.h"
#include "game/core/NodeStates.h"

class SettingPanel : public engine::Layer {
public:
    static SettingPanel* create() { return engine::createAutoreleased<SettingPanel>(); }
    bool init() override;

    // Folds the home and sound buttons out; nothing happens when the panel
    // is already open.
    void OpenSettingPanel();
    // Folds them back behind the settings button.
    void CloseSettingPanel();
    // Spoken praise, at most one every 4 s; a new praise cuts the last one.
    void play_vocal();

    // The praise for one call, drawn with the C library's rand().
    static const char* drawVocal();

    bool isOpen() const { return settingsButton && settingsButton->getOpacity() == kMarkedOpacity; }

    engine::Sprite* settingsButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* panelLock = nullptr;

    static constexpr int kFoldedOpacity = 255;

private:
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    void goHome();
    void switchSound();
    float panelTop() const;

    bool vocalLock_ = false;
    unsigned lastVocal_ = 0;
    engine::Vec2 lastTouch_;
};

// The shared tap sound: "TapSFX_1.mp3" or "TapSFX_2.mp3", drawn evenly.
void TapSound();
