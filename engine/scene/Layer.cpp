/*
 * Gives layers and scenes their anchor settings and content size in init, using the visible size
 * the Director reports at that moment.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
void fillVisibleArea(Node* n) {
    n->setIgnoreAnchorPointForPosition(true);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setContentSize(Director::getInstance()->getVisibleSize());
}
}  // namespace

bool Layer::init() {
    fillVisibleArea(this);
    return true;
}

bool Scene::init() {
    fillVisibleArea(this);
    return true;
}

}  // namespace engine
