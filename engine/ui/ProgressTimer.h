// A progress indicator over a sprite. Bar type: along an axis with change
// rate 1 the visible part is a window of percentage/100 of the picture,
// centred on the midpoint and pushed back inside the picture; along an axis
// with rate 0 the whole extent shows. So midpoint (0, y) with rate (1, 0)
// fills left to right, and midpoint (1, 0) with rate (1, 1) grows out of
// the lower-right corner. The picture is cut, never squeezed.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    // Only the bar type is drawn; a radial request is drawn as a bar.
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override { return true; }
    bool initWithSprite(Sprite* sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // In unit coordinates of the picture, (0, 0) bottom left.
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Each component 0 (that axis shows whole) to 1 (that axis follows the
    // percentage).
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The part of the picture that shows, in unit coordinates (y up).
    Rect visibleFraction() const;

    void draw(DrawSink& sink, const AffineTransform& toTarget) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

// Moves a progress timer's percentage to a value over a duration.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 0;
};

// Runs a progress timer's percentage from one value to another.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    void startWithTarget(Node* target) override;

private:
    float start_ = 0;
};

}  // namespace engine
