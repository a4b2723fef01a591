/*
 * Searches a scene subtree recursively and converts node geometry to engine space, so that callers
 * can find a picture and touch it. The searches visit a parent before its children, which makes
 * the result order stable for callers that index into it. The node pointers returned are borrowed
 * and hold only as long as the scene keeps those nodes.
 */
#include "app/headless/autopilot/NodeQuery.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace headless {

namespace {
void collectShowing(engine::Node* node, const std::string& picture, bool visibleOnly,
                    std::vector<engine::Sprite*>& out) {
    // Returning here drops the whole subtree, so a visible child of a hidden parent is not found.
    // Opacity is not looked at: a fully transparent sprite still counts.
    if (!node || (visibleOnly && !node->isVisible())) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTextureName() == picture)
        out.push_back(sprite);
    for (engine::Node* child : node->getChildren()) collectShowing(child, picture, visibleOnly, out);
}
}  // namespace

std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& picture, bool visibleOnly) {
    std::vector<engine::Sprite*> out;
    collectShowing(root, picture, visibleOnly, out);
    return out;
}

engine::Sprite* spriteShowing(engine::Node* root, const std::string& picture, bool visibleOnly) {
    auto all = spritesShowing(root, picture, visibleOnly);
    return all.empty() ? nullptr : all.front();
}

engine::Rect worldBox(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    // All four corners are converted because rotation can make any of them the extreme one: a 100
    // by 50 node turned by 90 degrees gives a box 50 wide and 100 high.
    const engine::Vec2 corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
                                     node->convertToWorldSpace({0, s.height}),
                                     node->convertToWorldSpace({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Vec2 worldCentre(engine::Node* node) {
    // Half the content size is a point in the node's own space, so an 80 by 40 node converts (40,
    // 20), wherever its anchor lies.
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

bool onScreen(engine::Vec2 p, float margin) {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // The edges count as inside: with a width of 640 and a margin of 10, x may run from 10 to 630.
    return p.x >= margin && p.y >= margin && p.x <= v.width - margin && p.y <= v.height - margin;
}

void collectNodes(engine::Node* root, std::vector<engine::Node*>& out, bool visibleOnly) {
    if (!root || (visibleOnly && !root->isVisible())) return;
    // Appends without clearing, so one vector can gather several subtrees; the root itself is
    // included.
    out.push_back(root);
    for (engine::Node* child : root->getChildren()) collectNodes(child, out, visibleOnly);
}

}  // namespace headless
