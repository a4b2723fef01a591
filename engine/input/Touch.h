// One finger on the screen. Locations are kept in engine space (origin
// bottom-left); the view location is the window pixel (origin top-left).
#pragma once

#include "engine/base/Types.h"

namespace engine {

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location, Vec2 viewLocation)
        : id_(id), location_(location), start_(location), view_(viewLocation) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getLocationInView() const { return view_; }
    void moveTo(Vec2 location, Vec2 viewLocation) {
        previous_ = location_;
        location_ = location;
        view_ = viewLocation;
    }

private:
    int id_ = 0;
    Vec2 location_, start_, previous_, view_;
};

class Node;

// Passed with every input callback; names the node the listener belongs to.
struct Event {
    Node* currentTarget = nullptr;
};

}  // namespace engine
