// The small animations every activity repeats, as ready-made actions.
// Each returns a new autoreleased action: run it on one node, or put it in
// a sequence. Durations are seconds.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace frame {

// A pressed button: scale to (1.2, 0.9), (0.9, 1.2), (1, 1), 0.1 s each.
engine::ActionInterval* pressSquash();
// A chosen item: scale to (0.96, 1.08) with back-in easing, (1.08, 0.96),
// (1, 1), 0.2 s each.
engine::ActionInterval* itemSquash();
// A dabbed or placed thing: scale to (0.98, 1.05), (1.05, 0.98), (1, 1),
// 0.15 s each.
engine::ActionInterval* wobble();

enum class Ease { None, BackIn, BackOut };

// A breathing highlight, forever: scale to `peak` in `up` s, back to 1 in
// `down` s, then rest `pause` s (0 = none). The defaults are the tool pulse
// of the spa activities.
struct Pulse {
    float peak = 1.1f;
    float up = 0.5f;
    float down = 0.5f;
    float pause = 2.0f;
    Ease upEase = Ease::BackOut;
    Ease downEase = Ease::None;
};
// Wraps `action` in the easing.
engine::ActionInterval* eased(engine::ActionInterval* action, Ease ease);
engine::Action* pulseForever(const Pulse& pulse);

// Forever: tint to `to` in 0.5 s, to `back` in 0.5 s.
engine::Action* tintPulseForever(engine::Color3B to, engine::Color3B back);
// The selected category button: (150, 250, 200) and (250, 250, 250).
engine::Action* selectionTintPulse();
// The chosen item: (150, 100, 255) and white.
engine::Action* chosenItemTintPulse();

// A press that dips: scale to `low` in `seconds`, back to 1 in `seconds`
// (the cake's done button: 0.9, 0.3 s).
engine::ActionInterval* dip(float low, float seconds);

// Forever: scale to `low` in `seconds`, to `high` in `seconds` (the round
// indicators: 0.6 and 0.7, 0.5 s).
engine::Action* scaleBreathForever(float low, float high, float seconds);

// Forever: move by `delta` in `outSeconds` with `outEase`, back by -delta
// in `backSeconds` (a rub hint's to-and-fro).
engine::Action* toAndFroForever(engine::Vec2 delta, float outSeconds, float backSeconds, Ease outEase = Ease::None);

// Forever: move to `a` in `seconds`, to `b` in `seconds` (a drag hint).
engine::Action* shuttleForever(engine::Vec2 a, engine::Vec2 b, float seconds);

// An instant step that puts the node at the parking position.
engine::FiniteTimeAction* jumpToPark();

// Stops the node's actions and tints it white at once (the "reset"
// every thumb gets before a new choice).
void stopAndWhiten(engine::Node* node);

}  // namespace frame
