/*
 * Both guards save a node's transform, override it for the drawing, and restore it on destruction,
 * holding a reference so the node survives until then.
 */
#include "game/frame/UnsqueezeGuard.h"

namespace frame {

UnsqueezeGuard::UnsqueezeGuard() : scene_(engine::Director::getInstance()->getRunningScene()) {
    if (!scene_) return;
    previousScaleY_ = scene_->getScaleY();
    // Saving comes first: a scene at 0.9 returns to 0.9, and a nested guard saves and restores 1.
    scene_->setScaleY(1);
}

UnsqueezeGuard::~UnsqueezeGuard() {
    if (scene_) scene_->setScaleY(previousScaleY_);
}

ContentLayerAtOrigin::ContentLayerAtOrigin(engine::Node* layer, float scaleX) : layer_(layer) {
    if (!layer_) return;
    previousPosition_ = layer_->getPosition();
    previousScaleX_ = layer_->getScaleX();
    previousScaleY_ = layer_->getScaleY();
    layer_->setPosition({0, 0});
    layer_->setScaleX(scaleX);
    layer_->setScaleY(1);
}

ContentLayerAtOrigin::~ContentLayerAtOrigin() {
    if (!layer_) return;
    layer_->setPosition(previousPosition_);
    layer_->setScaleX(previousScaleX_);
    layer_->setScaleY(previousScaleY_);
}

}  // namespace frame
