/*
 * Builds and wires the common pieces of a screen: each builder creates a node, places it and hands
 * it to a parent, and returns null when the engine cannot create it, so callers check before use.
 * Touches and keys travel from an engine listener through stored callbacks to the screen, and an
 * empty callback is skipped. Scene replacement builds the new scene first and touches the running
 * one only after that has worked.
 */
#include "game/screens/ScreenKit.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Url.h"
#include "game/core/SharedState.h"
#include "game/frame/Placement.h"

namespace screens {
engine::Layer* addContentLayer(engine::Node* screen, int z) {
    engine::Layer* layer = engine::Layer::create();
    if (!layer) return nullptr;
    // Scale and position are read once, here; a later change of the shared values does not move a
    // layer that already exists.
    layer->setScale(frame::layerScale());
    layer->setPosition(GameLayerPositionX, GameLayerPositionY);
    screen->addChild(layer, z);
    return layer;
}

engine::Sprite* addBottomStrip(engine::Node* screen, float x) {
    engine::Sprite* strip = engine::Sprite::create("DDBlack_Part.png");
    if (!strip) return nullptr;
    strip->setAnchorPoint({0.5f, 1.0f});
    strip->setPosition(frame::visiblePoint(x, 0));
    screen->addChild(strip, 10);
    return strip;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

void listenToTouches(engine::Node* layer, TouchHandlers handlers) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return;
    // Each handler is moved into its own lambda, so the listener keeps it after the caller's
    // struct is gone.
    listener->onTouchBegan = [began = std::move(handlers.began)](engine::Touch* touch, engine::Event*) {
        if (began) began(touch);
        // A one-by-one listener receives the moves and the end only of a touch it has claimed, so
        // this holds even without a began handler.
        return true;
    };
    listener->onTouchMoved = [moved = std::move(handlers.moved)](engine::Touch* touch, engine::Event*) {
        if (moved) moved(touch);
    };
    listener->onTouchEnded = [ended = std::move(handlers.ended)](engine::Touch* touch, engine::Event*) {
        if (ended) ended(touch);
    };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
    // Dispatching is global: wiring up a screen also ends an input block that an earlier screen
    // left behind.
    dispatcher->setEnabled(true);
}

void listenToKeys(engine::Node* layer, std::function<void(engine::KeyCode)> released) {
    auto* listener = engine::EventListenerKeyboard::create();
    if (!listener) return;
    listener->onKeyReleased = [released = std::move(released)](engine::KeyCode key, engine::Event*) {
        if (released) released(key);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

bool isBackKey(engine::KeyCode key) {
    return key == engine::KeyCode::Back || key == engine::KeyCode::Escape || key == engine::KeyCode::Backspace;
}

engine::ParticleSystem* addParticles(engine::Node* parent, const std::string& file, engine::Vec2 position, int z,
                                     float scale) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (!particles) return nullptr;
    particles->setPosition(position);
    particles->setScale(scale);
    // Stopped before it joins the parent, so nothing bursts until restartParticles is called.
    particles->stopSystem();
    parent->addChild(particles, z);
    return particles;
}

void restartParticles(engine::ParticleSystem* particles) {
    // The null check lets callers pass on the result of addParticles unchecked.
    if (particles) particles->resetSystem();
}

void openAddress(const std::string& address) { engine::openURL(address); }

void replaceSceneWith(engine::Scene* (*create)(), const char* what) {
    // A null factory is treated like a failed build. The new scene's setup runs while the current
    // scene is still in place.
    engine::Scene* scene = create ? create() : nullptr;
    if (!scene) {
        engine::warn("screens", "%s could not be built; staying on the current scene", what);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace screens
