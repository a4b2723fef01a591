// A picture that covers the content layer and that the finger erases: the
// face spa's face copy over the mask, the invitation card's old card over
// the new pattern, the cake's paint layers and the cake being eaten.
//
// The canvas is a render target of the content layer's size (whole units),
// added to the content layer at its centre, so texel (x, y) lies over
// content-layer point (x, y). Every point here is in content-layer space,
// and nodes are copied at their own content-layer positions: a node that
// sits at (320, 568) in the content layer lands on texel (320, 568), with
// no offset to add.
//
// Drawing runs under an UnsqueezeGuard (the banner's squeeze never reaches
// the picture); copies also stand the content layer at the origin with
// scale 1 for the moment of the copy. The pixels are final when a call
// returns, so nothing needs rendering afterwards.
//
// Ownership: the scene graph holds the target as a child of the content
// layer, and the canvas keeps its own reference, so a target taken out of
// the scene (an old paint layer) stays valid until the canvas lets go.
// A screen too odd for a render target (the engine logs it) leaves the
// canvas absent: every call then does nothing and target() is null.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderTexture.h"

namespace frame {

// What one erasing stamp looks like. Only the picture's alpha counts: each
// stamp removes the canvas's coverage where the brush is opaque.
struct Brush {
    std::string picture;  // e.g. "Sv_Brush.png"; a missing picture erases nothing
    float scale = 1;
    float spacing = 1;  // units between stamps along a stroke; not above 0 counts as 1
};

class EraseCanvas {
public:
    // Makes the target over `contentLayer`, as its child at `z`, named
    // `name` (tests and pilots find it by that name). A canvas made before
    // is let go first (its target stays in the scene until removed there).
    // False when the target cannot be made; the canvas is then absent.
    bool create(engine::Node* contentLayer, int z, const std::string& name);
    // Lets go of the target (it stays in the scene if it is still there).
    void reset();

    bool isPresent() const { return target_ != nullptr; }
    // Null while absent.
    engine::RenderTexture* target() const { return target_.get(); }

    // Clears to transparent, then draws `nodes` in order, each with its own
    // transform and its children; hidden or transparent nodes leave nothing,
    // null entries are skipped (a picture the activity does not have yet).
    // Another canvas's target() can be drawn like any node (flattening).
    void copy(const std::vector<engine::Node*>& nodes);
    void copy(std::initializer_list<engine::Node*> nodes) { copy(std::vector<engine::Node*>(nodes)); }
    // The same without clearing first: `nodes` are laid over what is there.
    void drawOver(const std::vector<engine::Node*>& nodes);
    void drawOver(std::initializer_list<engine::Node*> nodes) { drawOver(std::vector<engine::Node*>(nodes)); }

    // Stamps from `from` towards `to`: stamp i at from + (to - from) * i *
    // spacing / d for i = 0 .. floor(d / spacing) - 1, where d is the
    // distance. So `to` itself gets no stamp (the next stroke starts
    // there), and a stroke shorter than one spacing erases nothing.
    // Whether a short move strokes at all is the activity's rule.
    void eraseStroke(engine::Vec2 from, engine::Vec2 to, const Brush& brush);
    // One stamp centred on `at` (a bite).
    void eraseStamp(engine::Vec2 at, const Brush& brush);
    // Everything transparent (0, 0, 0, 0): whatever lies beneath shows.
    void clear();

private:
    void draw(const std::vector<engine::Node*>& nodes, bool clearFirst);
    engine::Sprite* makeStamp(const Brush& brush) const;

    engine::RefPtr<engine::RenderTexture> target_;
    engine::Node* contentLayer_ = nullptr;  // the target's parent when made
};

}  // namespace frame
