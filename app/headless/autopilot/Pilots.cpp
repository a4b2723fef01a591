// The level pilots of this build: one for every pilot row of a built level.
// Each activity's player lives with its activity; here it is played through
// the headless session, its key moments become screenshots.
#include <algorithm>

#include "app/headless/HeadlessSession.h"
#include "app/headless/Shots.h"
#include "app/headless/autopilot/LevelPilot.h"
#include "game/activities/ActivityPilots.h"
#include "game/activities/ActivityRegistry.h"
#include "game/frame/PilotKit.h"

namespace headless {
namespace {

// Touches and time of an activity's player, through the session.
class SessionDriver final : public PilotDriver {
public:
    SessionDriver(PilotContext& context, int level) : context_(context), level_(level) {}
    void touch(engine::TouchPhase phase, engine::Vec2 point) override { context_.session.touch(phase, point); }
    void wait(double seconds) override { context_.session.wait(seconds); }
    void moment(const std::string& label) override {
        if (context_.shot) context_.shot(levelShotName(level_, label));
    }

private:
    PilotContext& context_;
    int level_;
};

// Plays a registry row's activity to its end with its pilot row's player.
class RegistryLevelPilot final : public LevelPilot {
public:
    RegistryLevelPilot(const ActivityRow& row, const PilotRow& pilot) : row_(row), pilot_(pilot) {}
    int level() const override { return row_.level; }
    std::string sceneName() const override { return row_.className; }
    PilotResult play(PilotContext& context) override {
        SessionDriver driver(context, row_.level);
        std::unique_ptr<ActivityPilot> pilot = pilot_.createPilot(driver);
        PilotResult out;
        if (!pilot) {
            out.failure = "the pilot of " + sceneName() + " could not be made";
            return out;
        }
        const ActivityPilot::Result r = pilot->playToTheEnd();
        out.finished = r.ok;
        out.steps = r.ok ? pilot->stepCount() : std::max(0, r.lastStep - 1);
        out.failure = r.failure;
        return out;
    }

private:
    const ActivityRow& row_;
    const PilotRow& pilot_;
};

}  // namespace

std::vector<std::unique_ptr<LevelPilot>> builtLevelPilots() {
    std::vector<std::unique_ptr<LevelPilot>> pilots;
    for (const PilotRow& pilot : pilotRows()) {
        const ActivityRow* row = activityRow(pilot.level);
        if (row && row->isBuilt()) pilots.push_back(std::make_unique<RegistryLevelPilot>(*row, pilot));
    }
    return pilots;
}

}  // namespace headless
