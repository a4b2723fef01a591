// A window onto a larger container that a finger drags. The node's own size
// is the view size (its bounding box is the view rectangle); the container
// is a child whose position is the content offset, and the renderer clips
// the container to the view rectangle.
//
// Touches: the listener claims only touches that begin inside the view
// rectangle and never swallows, so the scene's own handlers see the same
// touch. A drag moves the offset and keeps it in range (no bounce); offsets
// set or glided by code are taken as given.
#pragma once

#include <string>

#include "engine/input/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView : public Node, public ClipsChildren {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // A null container gets an empty node of the view size.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init() override { return true; }
    bool initWithViewSize(Size viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(Size size);
    Size getViewSize() const { return Node::getContentSize(); }
    // The scrolled content's size (the container's); through a Node pointer
    // the node's own size, the view size, is what shows.
    void setContentSize(Size size) override;
    Size getContentSize() const;
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // Children go into the container.
    void addChild(Node* child) { container_->addChild(child); }
    void addChild(Node* child, int z) { container_->addChild(child, z); }
    void addChild(Node* child, int z, int tag) { container_->addChild(child, z, tag); }
    void addChild(Node* child, int z, const std::string& name) { container_->addChild(child, z, name); }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // Accepted for compatibility: a drag never bounces.
    void setBounceable(bool) {}
    bool isBounceable() const { return false; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // The container's position. Animated: glides there in 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The range a drag keeps the offset in: min is (view - content) per
    // axis, or 0 where the content is smaller than the view; max is 0.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }
    bool isDragging() const { return dragging_; }

    Rect childClipRect() const override;

private:
    bool onBegan(Touch* touch);
    void onMoved(Touch* touch);
    void onEnded();
    Vec2 clamped(Vec2 offset) const;

    Node* container_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
    Direction direction_ = Direction::Both;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    int touchId_ = -1;
};

}  // namespace engine
