// Keeps the list of nodes that have actions and steps them once per frame.
// The actions themselves live in their node; a node leaves the list when it
// is destroyed, so no action can reach a released node.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    static ActionManager& shared();
    void addNode(Node* node);
    void removeNode(Node* node);
    // Steps the actions of every running node; nodes that got their first
    // action during this call start next frame.
    void update(float dt);
    size_t nodeCount() const { return nodes_.size(); }

private:
    std::vector<Node*> nodes_;
    bool updating_ = false;
    bool hasHoles_ = false;
};

}  // namespace engine
