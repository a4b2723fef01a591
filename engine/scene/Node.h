// The scene-graph node: position, anchor, size, scale, rotation, visibility,
// opacity, colour, tag, name, z-orders, children, actions and schedules.
//
// Ownership: a parent retains its children; game classes keep raw pointers
// to nodes for as long as the scene that holds them lives. Coordinates are in
// the parent's space unless a method says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class DrawSink;
class Scene;
class Touch;

class Node : public Ref {
public:
    static Node* create() { return createAutoreleased<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // --- geometry -------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Layers and scenes are placed by their bottom-left corner while still
    // scaling and rotating about their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // Axis-aligned box of the transformed content rectangle, in parent space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- appearance -----------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // 0..255; values outside are clamped. Not inherited by children.
    virtual void setOpacity(int opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    // Called by the renderer with the node's transform into the target.
    virtual void draw(DrawSink& sink, const AffineTransform& toTarget) {}

    // --- identity ---------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- hierarchy --------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup = stop the child's (and its subtree's) actions and schedules.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children sorted by local z-order, insertion order breaking ties.
    const std::vector<Node*>& getChildren();
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (tests and the autopilot use it).
    Node* findDescendantByName(const std::string& name);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    uint64_t getOrderOfArrival() const { return arrival_; }
    Scene* getScene();

    // --- lifecycle --------------------------------------------------------
    // True while the node is part of the running scene; only running nodes
    // advance their actions and schedules and hear touches.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of this node and its whole subtree.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // The node's own unfinished actions (children's are not counted).
    size_t getNumberOfRunningActions() const;

    // --- schedules --------------------------------------------------------
    using Callback = std::function<void(float)>;
    // A one-shot callback after `delay` seconds; scheduling the same key
    // again replaces the pending one.
    void scheduleOnce(Callback cb, float delay, const std::string& key);
    // Every `interval` seconds (0 = every frame), `repeat` extra times after
    // the first (UINT32_MAX = forever), first after `delay`.
    void schedule(Callback cb, float interval, uint32_t repeat, float delay, const std::string& key);
    void schedule(Callback cb, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Per-frame update(dt) while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // Action stepping, used by the ActionManager.
    void stepActions(float dt);

    Node();

protected:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

private:
    void compactActions();

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    float globalZ_ = 0;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = -1;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool childrenDirty_ = false;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;

    std::vector<Action*> actions_;
    int actionLock_ = 0;  // > 0 while stepActions runs
    bool actionsDirty_ = false;
    friend class ActionManager;
    int managerIndex_ = -1;
};

// Stops actions and schedules over a node's whole subtree (the node included).
void stopSubtree(Node* node);

}  // namespace engine
