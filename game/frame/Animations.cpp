/*
 * Composes engine actions into the shared squashes, pulses, tints and moves, and hands them back
 * unstarted; only the reset helper touches a node itself. The squashes and the dip are finite and
 * can sit inside a longer sequence, while the forever ones run until the node's actions are
 * stopped. Stopping leaves a node at whatever tint it had reached, which is why the reset also
 * restores white.
 */
#include "game/frame/Animations.h"

#include "engine/scene/Node.h"
#include "game/frame/Placement.h"

namespace frame {

namespace {
constexpr engine::Color3B kSelectionTint{150, 250, 200};
constexpr engine::Color3B kSelectionRest{250, 250, 250};
constexpr engine::Color3B kChosenTint{150, 100, 255};
constexpr float kTintHalf = 0.5f;  // seconds each way
}  // namespace

// The scales are absolute, so the node ends at 1 whatever scale it had before. The same holds for
// the other squashes and the dip.
engine::ActionInterval* pressSquash() {
    using engine::ScaleTo;
    return engine::Sequence::create(ScaleTo::create(0.1f, 1.2f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.2f),
                                    ScaleTo::create(0.1f, 1.0f, 1.0f));
}

engine::ActionInterval* itemSquash() {
    using engine::ScaleTo;
    return engine::Sequence::create(engine::EaseBackIn::create(ScaleTo::create(0.2f, 0.96f, 1.08f)),
                                    ScaleTo::create(0.2f, 1.08f, 0.96f), ScaleTo::create(0.2f, 1.0f, 1.0f));
}

engine::ActionInterval* wobble() {
    using engine::ScaleTo;
    return engine::Sequence::create(ScaleTo::create(0.15f, 0.98f, 1.05f), ScaleTo::create(0.15f, 1.05f, 0.98f),
                                    ScaleTo::create(0.15f, 1.0f, 1.0f));
}

// Use the returned action, not the argument: with an easing the argument becomes the inner action
// of a wrapper, and with None it comes back as it is.
engine::ActionInterval* eased(engine::ActionInterval* action, Ease ease) {
    switch (ease) {
        case Ease::BackIn: return engine::EaseBackIn::create(action);
        case Ease::BackOut: return engine::EaseBackOut::create(action);
        case Ease::None: break;
    }
    return action;
}

engine::Action* pulseForever(const Pulse& p) {
    engine::ActionInterval* grow = eased(engine::ScaleTo::create(p.up, p.peak), p.upEase);
    engine::ActionInterval* shrink = eased(engine::ScaleTo::create(p.down, 1.0f), p.downEase);
    // The rest is part of the repeated cycle. With the defaults one cycle lasts 0.5 + 0.5 + 2.0 =
    // 3.0 s; with a pause of 0 or less the delay is left out and it lasts 1.0 s.
    engine::ActionInterval* cycle = p.pause > 0
                                        ? engine::Sequence::create(grow, shrink, engine::DelayTime::create(p.pause))
                                        : engine::Sequence::create(grow, shrink);
    return engine::RepeatForever::create(cycle);
}

engine::Action* tintPulseForever(engine::Color3B to, engine::Color3B back) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::TintTo::create(kTintHalf, to.r, to.g, to.b),
                                 engine::TintTo::create(kTintHalf, back.r, back.g, back.b)));
}

engine::Action* selectionTintPulse() { return tintPulseForever(kSelectionTint, kSelectionRest); }

engine::Action* chosenItemTintPulse() { return tintPulseForever(kChosenTint, engine::Color3B::white()); }

engine::ActionInterval* dip(float low, float seconds) {
    return engine::Sequence::create(engine::ScaleTo::create(seconds, low), engine::ScaleTo::create(seconds, 1.0f));
}

// The first leg starts from the node's current scale; only after it does the scale swing between
// the two values.
engine::Action* scaleBreathForever(float low, float high, float seconds) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(seconds, low), engine::ScaleTo::create(seconds, high)));
}

// The moves are relative, so each full cycle returns to where the node stood at the start. Stopped
// halfway, the node keeps its offset, and a new run would swing around that spot.
engine::Action* toAndFroForever(engine::Vec2 delta, float outSeconds, float backSeconds, Ease outEase) {
    return engine::RepeatForever::create(engine::Sequence::create(
        eased(engine::MoveBy::create(outSeconds, delta), outEase), engine::MoveBy::create(backSeconds, -delta)));
}

// Unlike the to-and-fro, the targets are fixed points: the first leg glides from wherever the node
// is to `a`.
engine::Action* shuttleForever(engine::Vec2 a, engine::Vec2 b, float seconds) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(seconds, a), engine::MoveTo::create(seconds, b)));
}

engine::FiniteTimeAction* jumpToPark() { return engine::Place::create(kParkingPosition); }

void stopAndWhiten(engine::Node* node) {
    if (!node) return;
    // Stopping comes before the colour, since a tint pulse still running would overwrite the
    // white. Moves and squashes stop too, but position and scale stay as they were.
    node->stopAllActions();
    node->setColor(engine::Color3B::white());
}

}  // namespace frame
