// Actions that happen at once, in the frame a sequence reaches them.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn) {
        fn_ = std::move(fn);
        return true;
    }

protected:
    void execute() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 p) {
        position_ = p;
        return true;
    }

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Removes the target from its parent (stopping its actions and schedules).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }

protected:
    void execute() override;
};

}  // namespace engine
