/*
 * Declares the node type that Node::getScene expects at the root.
 */
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create() { return createAutoreleased<Scene>(); }
    bool init() override;
};

}  // namespace engine
