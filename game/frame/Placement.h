// Where things go on screen. Every position in the game is written in the
// 640 x 1136 portrait design space; these helpers turn a design point into
// a node position in one of the placement forms the scenes use:
//
//   layer form         children of a scene's content layer: (fx X, fy Y)
//   edge-anchored      inside the content layer, keeps a distance to one edge
//                      of the visible area: fromLeft/fromRight/fromBottom/fromTop
//   visible-proportional  children of a scene's root layer (overlay panel,
//                      bottom strip): the design point stretched over the
//                      whole visible area, so (320, 568) is its centre
//
// All read the layout globals the launch routine computed. Before launch
// (screenSize still 0 x 0) the design size stands in, so nothing collapses
// to scale 0.
#pragma once

#include "engine/base/Types.h"

namespace frame {

// Sprites out of play (tools, particles, indicators) wait here.
inline constexpr engine::Vec2 kParkingPosition{100000, 100000};

// The design-to-screenSize factors fx and fy (1 on every device, since
// screenSize is the design size in the window's orientation).
float layerFactorX();
float layerFactorY();
// The content layer's scale: (fx + fy) / 2.
float layerScale();
// Layer form: (fx X, fy Y).
engine::Vec2 layerPoint(float x, float y);

// Edge-anchored form, inside the content layer.
float fromLeft(float x);    // x - GameLayerPositionX
float fromRight(float x);   // x + GameLayerPositionX
float fromBottom(float y);  // y - GameLayerPositionY
float fromTop(float y);     // y + GameLayerPositionY
// A width inside the content layer that keeps its distance to both side
// edges of the visible area (a scrolling row's content): w - 2 GameLayerPositionX.
float insideBothEdges(float width);
// The content layer's own position in its scene's root: (GameLayerPositionX,
// GameLayerPositionY). A layer beside it placed here lines up with it.
engine::Vec2 contentLayerOrigin();

// Visible-to-design ratios rx and ry (ViewResolutionSize / screenSize).
float visibleRatioX();
float visibleRatioY();
// Visible-proportional form: (X rx, Y ry).
engine::Vec2 visiblePoint(float x, float y);

// The factor every particle system and the overlay panel's buttons are
// scaled by: about 0.9714 on a portrait window.
float commonParticleScale();

}  // namespace frame
