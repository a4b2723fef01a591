// The finishing half of ActivityLayer: completing the level once, and the
// coin-toss praise many steps end with.
#include "game/core/GameRandom.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/SettingPanel.h"

// The flag is set before the delay runs, so a second call during the wait returns false. Without a
// background there is no node to carry the delay, and completion happens at once.
bool ActivityLayer::finishOnce(float delay) {
    if (finished) return false;
    finished = true;
    auto complete = [this] {
        const engine::Size size = contentLayer ? contentLayer->getContentSize() : engine::Size{};
        Tool_Complete_Particle({size.width / 2, size.height / 2}, true);
        if (settingPanel) settingPanel->OpenSettingPanel();
    };
    if (delay > 0 && background) {
        background->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(complete)));
    } else {
        complete();
    }
    return true;
}

// True means the toss was won, even when there was no settingPanel to speak.
bool ActivityLayer::praiseOnCoinToss() {
    if (!coinToss()) return false;
    if (settingPanel) settingPanel->play_vocal();
    return true;
}

void ActivityLayer::stepFeedbackWithCoinPraise(engine::Vec2 position) {
    Tool_Complete_Particle(position, false);
    praiseOnCoinToss();
}
