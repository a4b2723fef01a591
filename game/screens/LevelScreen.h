// The level map: a tall, vertically scrolling path with twelve stations.
// Tapping a station starts its activity; the map remembers how far the
// player had scrolled, glides down to level 1 on a visit from the title
// screen, asks for a store rating after every third completed activity
// until the player has rated, and its home button leads back to the title.
//
// Input lock: while the first map picture ("ls_Bg.png") runs an action,
// touches do nothing. A station reacts only while its marker's opacity is
// ready (marked until the map is ready).
#pragma once

#include <array>

#include "engine/Engine.h"
#include "game/core/SceneRoutes.h"

namespace engine {
class ParticleSystem;
class ScrollView;
}  // namespace engine

class LevelScreen : public engine::Layer {
public:
    static constexpr int kLevels = 12;
    static constexpr int kTrees = 21;

    static engine::Scene* createScene();
    static LevelScreen* create() { return engine::createAutoreleased<LevelScreen>(); }
    bool init() override;

    void TreeAnimation();
    void ToolsAnimation();
    void RatePopupOpn();
    // Turns finger scrolling of the map on or off.
    void UITouchDisable(bool enabled);
    // Opens the activity of WhichLevel.
    void ReplaceScene();

    void onTouchesBegan(engine::Touch* touch);
    void onTouchesMoved(engine::Touch* touch);
    void onTouchesEnded(engine::Touch* touch);

    // What tests and the autopilot look at.
    engine::ScrollView* mapScroll() const { return mapScroll_; }
    engine::Sprite* levelMarker(int level) const { return markers_[level - 1]; }
    engine::Sprite* levelPicture(int level) const { return levelPictures_[level - 1]; }
    engine::Sprite* homeButton() const { return homeButton_; }
    engine::Layer* ratePrompt() const { return prompt_; }
    engine::Sprite* rateButton() const { return rateButton_; }
    engine::Sprite* rateCard() const { return card_; }
    engine::Sprite* closeButton() const { return closeButton_; }
    bool isPromptOpen() const { return promptOpen_; }
    bool isLocked() const;
    // The offset that shows the top of the map.
    float topOffset() const;

private:
    void buildMap();
    void buildStations();
    void checkMarkerAreas() const;
    void enterMap();
    void buildRatePrompt();
    void closeRatePrompt();
    void pressRate();
    void pressClose();
    void pressHome();
    void tapStation(engine::Touch* touch);
    void lockFor(float seconds);
    void setMarkersReady();

    engine::Layer* content_ = nullptr;
    engine::Sprite* homeButton_ = nullptr;
    engine::Sprite* mapFrame_ = nullptr;
    engine::ScrollView* mapScroll_ = nullptr;
    engine::Sprite* mapPictures_[2] = {nullptr, nullptr};
    std::array<engine::Sprite*, kTrees> trees_{};
    engine::ParticleSystem* leaves_[2] = {nullptr, nullptr};
    std::array<engine::Sprite*, kLevels> levelPictures_{};
    std::array<engine::Sprite*, kLevels> markers_{};
    engine::ParticleSystem* startParticle_ = nullptr;

    engine::Layer* prompt_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* card_ = nullptr;
    engine::Sprite* rateButton_ = nullptr;
    engine::Sprite* closeButton_ = nullptr;
    bool promptOpen_ = false;

    engine::Vec2 tapStart_;
    engine::Vec2 tapPoint_;
};

// The activity scenes of the map, by level (1 to 12). A level whose activity
// is not part of the build has no factory: its station only logs its name.
struct LevelEntry {
    const char* className;
    engine::Scene* (*createScene)();
};
// The tests' stand-ins and withdrawals (game/core/SceneRoutes.h) come first.
LevelEntry levelEntry(int level);
