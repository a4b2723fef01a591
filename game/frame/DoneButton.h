// The done button or done sign that ends a free-choice step (hand spa, hair
// spa styling, cake, photo shoot close button): shown when a choice has been
// made, it takes one tap, plays its press and hides, and then hands over to
// the activity. A tap reacts only while the button is visible with opacity
// 255; the tap marks it at once, so a second tap during the press does
// nothing. show() makes it tappable again.
//
// Points are in the button's parent's space. The sprite belongs to the scene
// graph.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace frame {

struct DoneButtonLook {
    // "" plays the shared tap sound (TapSound); otherwise this effect.
    std::string sound;
    float lockSeconds = 0.6f;  // input lock on the lock node from the tap (0 = none)
    // The press played before the button hides (pressSquash unless given).
    std::function<engine::ActionInterval*()> press;
    bool hideAfterPress = true;
    // The idle highlight while shown (none unless given).
    std::function<engine::Action*()> idle;
};

class DoneButton {
public:
    DoneButton() = default;
    DoneButton(engine::Sprite* button, DoneButtonLook look = {}) : button_(button), look_(std::move(look)) {}

    // Visible, opacity 255, scale 1, idle highlight running.
    void show();
    // A tap at `point`: when it lies on the tappable button, the sound, the
    // lock, marked, actions stopped and scale 1, then the press and
    // the hide; `pressed` runs at once (the activity's own follow-up, which
    // may run its own delays). Returns whether the tap was taken.
    bool tap(engine::Vec2 point, engine::Node* lockNode, const std::function<void()>& pressed);
    bool tappable() const;
    engine::Sprite* sprite() const { return button_; }

private:
    engine::Sprite* button_ = nullptr;
    DoneButtonLook look_;
};

}  // namespace frame
