// The levels' players through the headless session. Each activity's player
// lives with its activity; here it is driven through the session, its key
// moments become screenshots.
#include <memory>

#include "app/headless/HeadlessSession.h"
#include "app/headless/Shots.h"
#include "app/headless/autopilot/LevelPilot.h"
#include "game/activities/ActivityPilots.h"
#include "game/activities/ActivityRegistry.h"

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

}  // namespace

std::vector<int> pilotedLevels() {
    std::vector<int> levels;
    for (const PilotRow& pilot : pilotRows()) {
        const ActivityRow* row = activityRow(pilot.level);
        if (row && row->isBuilt()) levels.push_back(pilot.level);
    }
    return levels;
}

ActivityPilot::Result playLevel(int level, PilotContext& context) {
    const PilotRow* row = pilotRow(level);
    std::unique_ptr<ActivityPilot> pilot;
    SessionDriver driver(context, level);
    if (row) pilot = row->createPilot(driver);
    if (!pilot) {
        ActivityPilot::Result none;
        none.failure = "level " + std::to_string(level) + " has no pilot";
        return none;
    }
    return pilot->playToTheEnd();
}

}  // namespace headless
