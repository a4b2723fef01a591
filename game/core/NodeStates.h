// The states the game keeps in its nodes, named once. Buttons, thumbs, tool
// entries and markers carry their state in their own opacity and tag, the
// way every screen and activity reads it:
//
//   opacity 255  ready: reacts to a tap, is the current tool, is applied
//   opacity 254  marked: selected, chosen, pressed, open, waiting or at work;
//                it looks the same as 255 but takes no tap of its own
//   opacity 150  dimmed: not open yet, or done
//   tag 1        busy: a tool in the hand, a rub or a drag under way
//
// Which of the marked meanings a node has is said where the node is made.
// Other opacities (0 hidden, a fade in between, an activity's own closed
// look) are the activity's and live in its tables.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

inline constexpr uint8_t kReadyOpacity = 255;
inline constexpr uint8_t kMarkedOpacity = 254;
inline constexpr uint8_t kDimmedOpacity = 150;
inline constexpr int kBusyTag = 1;
inline constexpr int kIdleTag = 0;

inline bool isReady(const engine::Node* node) { return node->getOpacity() == kReadyOpacity; }
inline bool isMarked(const engine::Node* node) { return node->getOpacity() == kMarkedOpacity; }
inline bool isDimmed(const engine::Node* node) { return node->getOpacity() == kDimmedOpacity; }
inline bool isBusy(const engine::Node* node) { return node->getTag() == kBusyTag; }
