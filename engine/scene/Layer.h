// Layers and scenes fill the visible area: their content size is the visible
// size in design units, they are placed by their bottom-left corner and they
// scale and rotate about their centre.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create() { return createAutoreleased<Layer>(); }
    bool init() override;
};

}  // namespace engine
