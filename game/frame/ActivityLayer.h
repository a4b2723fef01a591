// The skeleton every activity scene is built on. An activity derives from
// Activity<Self> (which gives it createScene() and create()), names itself
// and its background, and supplies only its own tables and rules:
//
//   class FlowerDecoView final : public Activity<FlowerDecoView> {
//   public:
//       FlowerDecoView() : Activity("FlowerDecoView", {"Flower_BG.png"}) {}
//   protected:
//       void buildScene() override;          // its elements, item panel, particles
//       void ViewStart() override;           // 1.0 s after init
//       void onItemChosen(int category, int item) override;
//   };
//
// init() runs the common steps in order: the layer; WhichLevel (every
// activity but the face spa sets its own level); the scene's analytics
// event; currentCategory = options.firstCategory (1); the overlay panel
// (z 20), the content layer (z 0) and the background with its start lock;
// buildScene(); the two common particle systems unless buildScene made
// them; ViewStart scheduled; the bottom strip (z 10); the touch and key
// listeners.
//
// Input lock: while `background` runs any action, touches are ignored
// (began still claims the touch). lockInput(s) lets it run a delay. Which
// phases obey the lock is the activity's choice (obeysInputLock).
//
// Members carry the names the activities use; nodes belong to the scene
// graph and live as long as the activity.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frame/ActivityRow.h"
#include "game/frame/CategoryProgress.h"
#include "game/frame/ItemPanel.h"

namespace engine {
class ParticleSystem;
class ScrollView;
}  // namespace engine

class SettingPanel;

struct ActivityOptions {
    std::string backgroundPicture;
    float startLockSeconds = 1.2f;  // the background's delay while the scene builds
    float firstStepDelay = 1.0f;    // seconds from init to ViewStart
    bool bottomStripOnTop = false;  // the strip also gets global z-order 2
    // The category current at the start; 0 = none until the player picks
    // one (the invariants then accept 0 as well as a real category).
    int firstCategory = 1;
};

class ActivityLayer : public engine::Layer {
public:
    bool init() final;

    // Feedback of a finished step (a random sparkle sound and the burst at
    // `position`), or, with `complete`, the activity's completion: counted
    // in countViewDone, "LevelComplate_<level>" stored and flushed, cheers
    // and the celebration burst.
    void Tool_Complete_Particle(engine::Vec2 position, bool complete);

    // --- finishing (Completion.cpp) -----------------------------------------
    // The activity's completion, once per scene however often it is called:
    // sets `finished`; after `delay` seconds (run on `background`, so it is
    // also an input lock; 0 = at once) Tool_Complete_Particle at the content
    // layer's centre, complete, and settingPanel->OpenSettingPanel(). True
    // when this call started it; false once `finished` is set.
    bool finishOnce(float delay);
    // Spoken praise on a coin toss (one random bit of the C library's
    // rand()): play_vocal() when the bit is 1. True when it praised.
    bool praiseOnCoinToss();
    // A finished step's feedback at `position` (content-layer space), then
    // the coin-toss praise.
    void stepFeedbackWithCoinPraise(engine::Vec2 position);

    // The entrance, scheduled once after init.
    virtual void ViewStart() {}

    bool isInputLocked() const;
    void lockInput(float seconds);

    const std::string& className() const { return className_; }
    // 1..12, or 0 for a class without a row in the activity registry.
    int level() const { return level_; }

    // What must hold after every frame (the headless monkey asks): "" when
    // all holds, else the first broken rule in words. The frame checks the
    // level and the chosen category; an activity adds its own rules in a
    // checkInvariants() of its own that calls this first, named in its
    // pilot row (game/activities/ActivityPilots.h). These rules and their
    // definitions (ActivityInvariants.cpp, each activity's *Invariants.cpp)
    // belong to the pilots library, which the phone's library leaves out.
    std::string checkInvariants() const;
    // Rules of the item panel's buttons an activity's checkInvariants() can
    // add. Category button k: ready, or marked (selected) exactly when it
    // is the current category, or at `closedOpacity`; with `opensAfterUse`,
    // closed exactly until category k - 1 has been used.
    std::string checkCategoryButtons(int closedOpacity, bool opensAfterUse) const;
    // The item row: each button ready, marked (chosen) or empty (0), and
    // at most one chosen.
    std::string checkItemRowButtons() const;

    SettingPanel* settingPanel = nullptr;
    engine::Layer* contentLayer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* bottomStrip = nullptr;
    engine::ParticleSystem* toolCompleteParticle = nullptr;
    engine::ParticleSystem* viewCompleteParticle = nullptr;
    engine::Vec2 touchStart;  // activity-layer space, stored when an unlocked touch begins
    bool finished = false;
    int currentCategory = 1;

    // The item panel (empty in activities without one). buildItemPanel()
    // fills all of these; an activity with another panel shape builds the
    // pieces itself (categoryBar.build(...), itemRow.build(...),
    // categoryProgress.reset(n)) and the names below follow them.
    engine::Sprite* bottomPanel = nullptr;
    frame::CategoryBar categoryBar;
    frame::ThumbRow itemRow;
    frame::CategoryProgress categoryProgress;  // chosen item and used mark per category
    frame::OneBased<engine::Sprite*>& mainThumbs = categoryBar.thumbs;
    engine::ScrollView*& mainThumbScroll = categoryBar.scroll;  // null while the bar sits in the content layer
    engine::ScrollView*& subThumbScroll = itemRow.scroll;
    frame::OneBased<engine::Sprite*>& subThumbs = itemRow.items;

    // The four sounds a step's feedback draws from, in draw order, for the
    // activity of `row` (null: an activity without a row).
    static std::vector<std::string> feedbackSounds(const ActivityRow* row);

protected:
    // `row` is the activity's registry row, or null for a class without one.
    ActivityLayer(std::string className, const ActivityRow* row, ActivityOptions options);

    // The activity's own elements, item panel and particle systems.
    virtual void buildScene() = 0;

    // Touch handlers, reached only while the lock allows (obeysInputLock).
    // The defaults are the item-panel rules: began chooses a category,
    // ended chooses an item on a tap (see ItemPanel.h).
    virtual void onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event) {}
    virtual bool obeysInputLock(engine::TouchPhase phase) const { return true; }

    // A particle system from `file` in the content layer: common particle
    // scale, stopped, at `position`.
    engine::ParticleSystem* addParticle(const std::string& file, engine::Vec2 position, int z = 30);

    // --- item panel (ItemPanel.cpp) ---------------------------------------
    // Builds bottomPanel, mainThumbs, subThumbScroll and subThumbs.
    void buildItemPanel(const frame::ItemPanelSetup& setup);
    const frame::ItemPanelSetup& itemPanelSetup() const { return panelSetup_; }
    // The standard entrance: lock, panel in, thumbs pop in, then SubPanelcome.
    void itemPanelEntrance();
    // Main thumb k scales in 0.1 k s from now, with its sound.
    void popInMainThumbs();
    // Refills the row for currentCategory and glides it in.
    virtual void SubPanelcome();
    // The first main thumb in first..last under `contentPoint` with opacity
    // 255; 0 when none (last 0 = all).
    int mainThumbAt(engine::Vec2 contentPoint, int first = 1, int last = 0) const;
    // The standard category change to k.
    void selectCategory(int k);
    // The touch ended less than 10 units from touchStart.
    bool isTap(const engine::Touch* touch) const;
    // The sub-thumb the touch lies on (inside the row's window, opacity
    // 255); 0 when none.
    int subThumbAt(const engine::Touch* touch) const;
    // TapSound, every sub-thumb reset, lock, item k marked and squashed.
    void markChosenItem(int k);
    // A tap on item k of currentCategory: recorded in categoryProgress; a
    // second tap on the chosen item of a row whose look keeps it selectable
    // takes it off (TapSound and the reset only, no lock), anything else is
    // markChosenItem(k).
    frame::ItemChoice chooseItem(int k);
    // What choosing item `item` of `category` does (the activity's rule).
    virtual void onItemChosen(int category, int item) {}
    // What taking item `item` of `category` off again does.
    virtual void onItemTakenOff(int category, int item) {}

private:
    bool dispatchBegan(engine::Touch* touch, engine::Event* event);
    void dispatchMoved(engine::Touch* touch, engine::Event* event);
    void dispatchEnded(engine::Touch* touch, engine::Event* event);
    void addCommonParticles();
    void addBottomStrip();
    void registerListeners();

    std::string className_;
    ActivityOptions options_;
    int level_ = 0;
    bool setsLevel_ = false;
    const char* itemId_ = nullptr;  // the analytics id of its row
    std::vector<std::string> feedbackSounds_;
    frame::ItemPanelSetup panelSetup_;
};

// Gives an activity class its createScene() / create() pair:
//   class HairSpaView final : public Activity<HairSpaView> { ... };
template <class Self>
class Activity : public ActivityLayer {
public:
    // Null when allocation or init fails.
    static Self* create() { return engine::createAutoreleased<Self>(); }
    // A scene holding a new activity; the scene stays empty if the activity
    // could not be created.
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (!scene) return nullptr;
        if (Self* layer = create()) scene->addChild(layer);
        return scene;
    }

protected:
    // The row is looked up here, in the activity's own code: the registry
    // that defines findActivityRow() is a layer above the frame.
    Activity(std::string className, ActivityOptions options)
        : ActivityLayer(className, findActivityRow(className), std::move(options)) {}
};
