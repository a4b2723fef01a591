/*
 * Steps the actions of listed nodes, then compacts the list in order. Each listed node stores its
 * own slot in managerIndex_, and -1 means it is not listed, so adding twice or removing an absent
 * node does nothing.
 */
#include "engine/actions/ActionManager.h"

#include "engine/scene/Node.h"

namespace engine {

ActionManager& ActionManager::shared() {
    static ActionManager* manager = new ActionManager();  // outlives every node
    return *manager;
}

void ActionManager::addNode(Node* node) {
    if (node->managerIndex_ >= 0) return;
    node->managerIndex_ = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
}

void ActionManager::removeNode(Node* node) {
    if (node->managerIndex_ < 0) return;
    // Clearing the slot instead of erasing it keeps the other indices valid, also while update is
    // looping.
    nodes_[static_cast<size_t>(node->managerIndex_)] = nullptr;
    node->managerIndex_ = -1;
    hasHoles_ = true;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // The count is fixed here because a callback may append nodes.
    const size_t count = nodes_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = nodes_[i];
        if (n && n->isRunning()) n->stepActions(dt);
    }
    updating_ = false;
    // Drop nodes whose actions have all finished, and holes left by
    // destroyed nodes, keeping the order stable.
    size_t keep = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node* n = nodes_[i];
        if (!n) continue;
        if (n->actions_.empty()) {
            // Reset so that addNode accepts the node again.
            n->managerIndex_ = -1;
            continue;
        }
        n->managerIndex_ = static_cast<int>(keep);
        nodes_[keep++] = n;
    }
    nodes_.resize(keep);
    hasHoles_ = false;
}

}  // namespace engine
