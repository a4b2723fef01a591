// Timed actions: move, jump, scale, rotate, fade, tint, delay and frame
// animation. Position actions stack: each applies only the change since its
// own last step, so concurrent moves and jumps add up. Fade, tint, scale and
// rotate-to start from the node's values when they start.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Base of all position actions. Subclasses change the path through positionAt and, where the goal
// is absolute, the delta in startWithTarget; the stacking logic in update stays common to them.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The path of this action alone, without drift_, which update adds. An override must not read
    // the node's live position, or outside changes would count twice.
    virtual Vec2 positionAt(float t) const;
    Vec2 delta_;
    Vec2 start_;
    // Position this action last wrote; the difference from the node's present position is what
    // others have changed.
    Vec2 previous_;
    Vec2 drift_;  // changes made by others while this action runs
};

// Fixes its delta when it starts, from the position found then. If something else moves the node
// meanwhile, it ends at the goal plus that movement.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;

protected:
    Vec2 positionAt(float t) const override;
    Vec2 end_;
};

// A straight move with vertical lift added to y; a negative height makes the arcs go towards
// smaller y.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);

protected:
    Vec2 positionAt(float t) const override;
    float height_ = 0;
    // At least 1 after init.
    int jumps_ = 1;
};

// Reuses the arcs of JumpBy and only turns the absolute goal into a delta at the start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    bool init(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The start pair is read from the node when the action starts; the end pair comes from init,
    // or in ScaleBy from the factors.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Keeps factors rather than end scales, so the end is worked out afresh at each start. Both axes
// are independent.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1, factorY_ = 1;
    friend class ScaleTo;
    bool initBy(float duration, float sx, float sy);
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0, end_ = 0;
};

// Sets end_ anew at each start, so repeated runs add up, then relies on the inherited update.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    float delta_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, int opacity);
    bool init(float duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Opacity from 0 to 255. They are signed ints so that end minus start can be negative in a
    // fade-out.
    int start_ = 255, end_ = 255;
};

// Only a factory: the result is a plain FadeTo. It starts from the node's present opacity, so a
// node already at 255 shows no change unless it is made transparent first.
struct FadeIn {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // start_ is read from the target at the start, so a rerun blends from the colour left by the
    // last one.
    Color3B start_, end_;
};

// Adds no update of its own; only the duration counts, for example as a gap in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration);
};

// Shows pictures by file name in turn on a sprite, `delay` seconds each,
// `loops` times over.
class Animate : public ActionInterval {
public:
    static Animate* create(std::vector<std::string> frames, float delay, unsigned loops = 1);
    bool init(std::vector<std::string> frames, float delay, unsigned loops);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::vector<std::string> frames_;
    // init raises 0 to 1, so the total number of steps is zero only for an empty frame list.
    unsigned loops_ = 1;
    // Step shown last, counted across all loops rather than within one; -1 before the first.
    long shown_ = -1;
};

}  // namespace engine
