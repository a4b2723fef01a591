// The level pilots of this build. Each activity's player lives with its
// activity; here it is wrapped as a LevelPilot that plays through the
// headless session and turns the player's key moments into screenshots.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/headless/HeadlessSession.h"
#include "app/headless/autopilot/LevelPilot.h"

#include "game/activities/spa/SpaPilot.h"

namespace headless {
namespace {

// "step 3 done" -> "level01_step_3_done": a safe file-name part.
std::string momentShotName(int level, const std::string& label) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "level%02d_", level);
    std::string name = prefix;
    for (unsigned char c : label) name += std::isalnum(c) ? static_cast<char>(c) : '_';
    return name.substr(0, 64);
}

// Touches and time of an activity's player, through the session.
class SessionDriver final : public PilotDriver {
public:
    SessionDriver(PilotContext& context, int level) : context_(context), level_(level) {}
    void touch(engine::TouchPhase phase, engine::Vec2 point) override { context_.session.touch(phase, point); }
    void wait(double seconds) override { context_.session.wait(seconds); }
    void moment(const std::string& label) override {
        if (context_.shot) context_.shot(momentShotName(level_, label));
    }

private:
    PilotContext& context_;
    int level_;
};

class SpaLevelPilot final : public LevelPilot {
public:
    int level() const override { return 1; }
    std::string sceneName() const override { return "SpaView"; }
    PilotResult play(PilotContext& context) override {
        SessionDriver driver(context, level());
        SpaPilot pilot(driver);
        constexpr int kLastStep = 10;  // the nose strip; 11 = played to the end
        SpaPilot::Result r = pilot.play(kLastStep + 1);
        PilotResult out;
        out.finished = r.ok;
        out.steps = r.ok ? kLastStep : std::max(0, r.lastStep - 1);
        out.failure = r.failure;
        return out;
    }
};

}  // namespace

std::vector<std::unique_ptr<LevelPilot>> builtLevelPilots() {
    std::vector<std::unique_ptr<LevelPilot>> pilots;
    pilots.push_back(std::make_unique<SpaLevelPilot>());
    return pilots;
}

}  // namespace headless
