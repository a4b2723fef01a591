// Finding things on screen the way a player sees them: by the picture a
// sprite shows, by class, and where their centre is in engine space.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace headless {

// Every sprite in `root`'s subtree showing `picture`, depth first in child
// order; hidden subtrees are skipped when `visibleOnly`.
std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& picture, bool visibleOnly = true);
// The first of them, or null.
engine::Sprite* spriteShowing(engine::Node* root, const std::string& picture, bool visibleOnly = true);

// Every node of class T below `root`, depth first.
template <class T>
T* findOfType(engine::Node* root);

// Centre of the node's content in engine space (where a finger would tap).
engine::Vec2 worldCentre(engine::Node* node);
// The node's content rectangle in engine space (axis-aligned hull).
engine::Rect worldBox(engine::Node* node);
// Inside the visible area, `margin` units away from its edges.
bool onScreen(engine::Vec2 point, float margin = 0);

// All nodes of the subtree, depth first (the monkey picks from them).
void collectNodes(engine::Node* root, std::vector<engine::Node*>& out, bool visibleOnly = true);

}  // namespace headless

#include "engine/scene/Node.h"

template <class T>
T* headless::findOfType(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (engine::Node* child : root->getChildren())
        if (T* found = findOfType<T>(child)) return found;
    return nullptr;
}
