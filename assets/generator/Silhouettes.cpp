/*
 * Builds two fixed tables that map a name to a drawing of layered pieces, one for item shapes and
 * one for button glyphs, and answers lookups from them. Coordinates are fractions of the picture,
 * with y growing downwards; values outside 0 to 1 reach past its edges. Within a layer the pieces
 * apply in order, so a cut takes away only from pieces listed before it, and later layers lie over
 * earlier ones. Each table is built on first use and never changed afterwards, so the pointers
 * handed out stay good until the program ends.
 */
#include "assets/generator/Silhouettes.h"

#include <cmath>
#include <map>

namespace assets {
namespace {

constexpr float kPi = 3.14159265f;

// The remaining Layer fields keep their defaults: the picture's own colour, full opacity and a
// rim.
Layer fill(std::vector<Piece> pieces) { return {std::move(pieces)}; }
// Unlike fill, this leaves the rim off unless asked for, which suits details lying inside a shape
// that already has one. Opacity is fixed at 1, so a see-through layer has to be written out as a
// Layer.
Layer tone(Tone t, std::vector<Piece> pieces, bool rim = false) { return {std::move(pieces), t, 1, rim}; }

// A five-pointed star in the box (cx +- r, cy +- r), tips `r` out, notches
// `inner * r`. Pieces that only touch would leave a seam of rim along the
// edge they share, so every piece of an outline reaches well into the next:
// here the tips' bases lie deep inside a round core.
std::vector<Piece> star(float cx, float cy, float r, float inner = 0.45f) {
    // With r 0.5 and inner 0.45 this core has radius 0.225, while the tips' bases below sit at
    // 0.135, well inside it.
    std::vector<Piece> out{ellipse(cx, cy, inner * r, inner * r)};
    // Gives point k of ten round the centre, 36 degrees apart. The start is straight up, since y
    // grows downwards: k 0 is the top tip and k 5 points straight down.
    auto at = [&](float radius, int k) {
        const float a = -kPi / 2 + float(k) * kPi / 5;
        return std::pair{cx + radius * std::cos(a), cy + radius * std::sin(a)};
    };
    // Even points are tips and the odd ones on either side form the base: i 0 joins tip 0 to
    // points -1 and 1. Point -1 needs no wrapping, because the angle simply runs backwards.
    for (int i = 0; i < 5; ++i) {
        const auto [tx, ty] = at(r, 2 * i);
        const auto [lx, ly] = at(r * inner * 0.6f, 2 * i - 1);
        const auto [rx, ry] = at(r * inner * 0.6f, 2 * i + 1);
        out.push_back(triangle(tx, ty, lx, ly, rx, ry));
    }
    return out;
}

// `n` petals round a centre.
std::vector<Piece> petals(int n, float cx, float cy, float out, float size) {
    // The first petal is straight up and the others follow clockwise. Neighbours merge only if
    // size exceeds half the distance between their centres: five at 0.28 lie 0.33 apart, so size
    // 0.22 joins them, while six at 0.2 lie 0.2 apart and size 0.04 keeps them separate dots. With
    // n 0 the list is empty.
    std::vector<Piece> p;
    for (int i = 0; i < n; ++i) {
        const float a = -kPi / 2 + 2 * kPi * float(i) / float(n);
        p.push_back(ellipse(cx + out * std::cos(a), cy + out * std::sin(a), size, size));
    }
    return p;
}

// Fills the table of item shapes. An entry added here is found by silhouette() and listed by
// silhouetteNames() with no further registration; assigning a name twice would keep the later
// drawing.
std::map<std::string, Silhouette> makeSilhouettes() {
    std::map<std::string, Silhouette> s;
    // Generic shapes.
    s["shape"] = {fill({box(0, 0, 1, 1, 0.1f)})};
    s["circle"] = {fill({ellipse(0.5f, 0.5f, 0.5f, 0.5f)})};
    // The centre sits at 0.54 because a star reaches further up than down: the top tip is at 0.04
    // and the two lower ones at about 0.94, which leaves similar margins.
    s["star"] = {fill(star(0.5f, 0.54f, 0.5f))};
    // The triangle's upper corners lie just inside the two lobes, so the sides run on from the
    // curves without a notch.
    s["heart"] = {fill({ellipse(0.3f, 0.32f, 0.27f, 0.27f), ellipse(0.7f, 0.32f, 0.27f, 0.27f),
                        triangle(0.05f, 0.42f, 0.95f, 0.42f, 0.5f, 1)})};
    // The triangle's base at 0.58 ends just inside the ellipse's widest part, so the point flows
    // into the round body.
    s["drop"] = {fill({ellipse(0.5f, 0.64f, 0.38f, 0.35f), triangle(0.5f, 0, 0.14f, 0.58f, 0.86f, 0.58f)}),
                 tone(Tone::Shine, {ellipse(0.36f, 0.6f, 0.07f, 0.1f)})};
    // A soap bubble: a clear inside within a ring, and a shine.
    s["bubble"] = {Layer{{ellipse(0.5f, 0.5f, 0.5f, 0.5f)}, Tone::Fill, 0.3f, false},
                   Layer{{ellipse(0.5f, 0.5f, 0.5f, 0.5f), cut(ellipse(0.5f, 0.5f, 0.4f, 0.4f))}, Tone::Light, 1, true},
                   tone(Tone::Shine, {ellipse(0.33f, 0.3f, 0.11f, 0.08f)})};
    // Written out as a Layer because it needs both partial opacity and no rim; a rim would draw a
    // hard line round the shadow.
    s["shadow"] = {Layer{{ellipse(0.5f, 0.5f, 0.5f, 0.5f)}, Tone::Fill, 0.55f, false}};
    // Two rimless, see-through layers, the smaller and lighter one on top, make the middle
    // brighter than the edge.
    s["glow"] = {Layer{{ellipse(0.5f, 0.5f, 0.5f, 0.5f)}, Tone::Fill, 0.45f, false},
                 Layer{{ellipse(0.5f, 0.5f, 0.3f, 0.35f)}, Tone::Light, 0.5f, false}};
    s["panel"] = {fill({box(0, 0, 1, 1, 0.12f)}), tone(Tone::Light, {box(0.04f, 0.08f, 0.96f, 0.92f, 0.1f)})};
    s["bar"] = {fill({box(0, 0, 1, 1, 0.5f)})};
    // The side triangles point inwards and their tips reach 0.04 into the box, which joins the
    // ribbon ends to the plate.
    s["title"] = {fill({box(0.08f, 0.15f, 0.92f, 0.85f, 0.3f), triangle(0, 0.3f, 0.12f, 0.5f, 0, 0.9f),
                        triangle(1, 0.3f, 0.88f, 0.5f, 1, 0.9f)})};
    s["card"] = {fill({box(0, 0, 1, 1, 0.06f)}), tone(Tone::Light, {box(0.07f, 0.1f, 0.93f, 0.9f, 0.05f)}, true)};
    // The gap from 0.49 to 0.51 separates the two halves, so each gets its own rim along the fold.
    // Only the right half has the light area.
    s["open_card"] = {fill({box(0, 0, 0.49f, 1, 0.05f), box(0.51f, 0, 1, 1, 0.05f)}),
                      tone(Tone::Light, {box(0.56f, 0.12f, 0.94f, 0.88f, 0.05f)})};
    s["envelope"] = {fill({box(0, 0.05f, 1, 0.95f, 0.06f)}),
                     tone(Tone::Dark, {triangle(0, 0.08f, 1, 0.08f, 0.5f, 0.6f)}, true)};
    // The dots are 0.07 by 0.1 of the picture, so they come out round when it is drawn 10 wide to
    // 7 high and stretched at other proportions.
    s["pattern"] = {fill({box(0, 0, 1, 1, 0.1f)}),
                    tone(Tone::Light, {ellipse(0.2f, 0.3f, 0.07f, 0.1f), ellipse(0.5f, 0.3f, 0.07f, 0.1f),
                                       ellipse(0.8f, 0.3f, 0.07f, 0.1f), ellipse(0.35f, 0.7f, 0.07f, 0.1f),
                                       ellipse(0.65f, 0.7f, 0.07f, 0.1f)})};
    s["photo"] = {fill({box(0, 0, 1, 1, 0.04f)}), tone(Tone::Light, {box(0.08f, 0.06f, 0.92f, 0.8f, 0.02f)})};
    // The trunk starts at 0.72, a little above the triangle's base at 0.75, so no gap can open
    // between them.
    s["tree"] = {fill({triangle(0.5f, 0, 0, 0.75f, 1, 0.75f)}), tone(Tone::Dark, {box(0.42f, 0.72f, 0.58f, 1)}, true)};
    // Points down: the head's base is at 0.48 and its tip at 1, and the shaft runs on to 0.55 to
    // overlap it.
    s["arrow"] = {fill({box(0.32f, 0, 0.68f, 0.55f, 0.05f), triangle(0, 0.48f, 1, 0.48f, 0.5f, 1)})};
    // The tap hint: a pointing finger over its hand.
    s["finger"] = {fill({segment(0.5f, 0.1f, 0.5f, 0.55f, 0.14f), ellipse(0.52f, 0.74f, 0.4f, 0.26f)})};
    // The thumb starts inside the palm's ellipse, so the two share one outline.
    s["mitten"] = {fill({ellipse(0.5f, 0.58f, 0.36f, 0.4f), segment(0.2f, 0.55f, 0.08f, 0.3f, 0.1f)})};

    // The face and what lies on it.
    s["eyes"] = {fill({ellipse(0.24f, 0.5f, 0.22f, 0.45f), ellipse(0.76f, 0.5f, 0.22f, 0.45f)})};
    s["lips"] = {fill({ellipse(0.5f, 0.5f, 0.5f, 0.38f)}),
                 tone(Tone::Dark, {segment(0.12f, 0.5f, 0.88f, 0.5f, 0.06f)})};
    // No rim and 0.8 opacity, so the cheeks below tint the patches and no line shows round them.
    s["blush"] = {
        Layer{{ellipse(0.16f, 0.5f, 0.16f, 0.45f), ellipse(0.84f, 0.5f, 0.16f, 0.45f)}, Tone::Fill, 0.8f, false}};
    s["brow"] = {fill({segment(0.5f, 0.12f, 0.5f, 0.88f, 0.35f)})};
    s["lock"] = {fill({ellipse(0.5f, 0.5f, 0.45f, 0.5f)})};
    // Hair round a clear window where the face shows (Looks.cpp cuts it).
    s["hair"] = {fill({ellipse(0.5f, 0.36f, 0.5f, 0.36f), box(0, 0.3f, 1, 1, 0.3f)})};
    // The four ellipses belong to one layer, so they form a single uneven patch with one opacity
    // and no edge.
    s["dirt"] = {Layer{{ellipse(0.45f, 0.5f, 0.38f, 0.34f), ellipse(0.66f, 0.34f, 0.3f, 0.26f),
                        ellipse(0.32f, 0.72f, 0.26f, 0.22f), ellipse(0.7f, 0.7f, 0.26f, 0.22f)},
                       Tone::Fill,
                       0.85f,
                       false}};
    // The cuts come after the oval they open, so the face below shows through at the eyes and
    // mouth.
    s["mask"] = {fill({ellipse(0.5f, 0.5f, 0.5f, 0.5f), cut(ellipse(0.3f, 0.38f, 0.13f, 0.07f)),
                       cut(ellipse(0.7f, 0.38f, 0.13f, 0.07f)), cut(ellipse(0.5f, 0.75f, 0.16f, 0.06f))})};
    s["spot"] = {fill({ellipse(0.5f, 0.5f, 0.5f, 0.5f)}), tone(Tone::Light, {ellipse(0.42f, 0.4f, 0.18f, 0.18f)})};
    s["blob"] = {fill({ellipse(0.5f, 0.55f, 0.45f, 0.4f), ellipse(0.5f, 0.3f, 0.25f, 0.25f)}),
                 tone(Tone::Shine, {ellipse(0.4f, 0.35f, 0.1f, 0.08f)})};
    s["nail"] = {fill({ellipse(0.5f, 0.5f, 0.46f, 0.5f)}), tone(Tone::Shine, {ellipse(0.38f, 0.35f, 0.1f, 0.16f)})};
    s["strip"] = {fill({box(0, 0.18f, 1, 0.82f, 0.45f)}), tone(Tone::Light, {box(0.36f, 0.25f, 0.64f, 0.75f, 0.1f)})};
    // Uses tone rather than fill to get the plain colour without a rim, which would crowd lines
    // this thin. The segments share end points, (0.4, 0.45) being where the crack forks.
    s["crack"] = {
        tone(Tone::Fill, {segment(0.1f, 0.15f, 0.4f, 0.45f, 0.06f), segment(0.4f, 0.45f, 0.3f, 0.65f, 0.06f),
                          segment(0.3f, 0.65f, 0.7f, 0.9f, 0.06f), segment(0.4f, 0.45f, 0.85f, 0.3f, 0.05f)})};

    // Clothes.
    s["dress"] = {fill({box(0.3f, 0, 0.7f, 0.42f, 0.12f), triangle(0.5f, 0.2f, 0, 1, 1, 1)}),
                  tone(Tone::Dark, {box(0.3f, 0.36f, 0.7f, 0.42f)})};
    // A plain slip worn under nothing else: its bodice starts a fifth of the
    // way down, below the chin of the figure it is laid on.
    s["slip"] = {fill({box(0.3f, 0.2f, 0.7f, 0.5f, 0.12f), triangle(0.5f, 0.32f, 0.02f, 1, 0.98f, 1)}),
                 tone(Tone::Dark, {box(0.3f, 0.45f, 0.7f, 0.5f)})};
    // The arm a "figure_arm_apart" leaves out, laid over the clothes: from
    // the shoulder at the top right down to the hand at the bottom left.
    s["arm"] = {fill({segment(0.8f, 0.08f, 0.34f, 0.94f, 0.26f)})};
    // The neckline is cut last. Its ellipse reaches down to 0.16 while the body starts at 0.08, so
    // the dip is 0.08 deep.
    s["top"] = {fill({box(0.22f, 0.08f, 0.78f, 1, 0.08f), segment(0.26f, 0.16f, 0.08f, 0.55f, 0.09f),
                      segment(0.74f, 0.16f, 0.92f, 0.55f, 0.09f), cut(ellipse(0.5f, 0.06f, 0.14f, 0.1f))})};
    // The V-shaped cut ends at 0.5 and the dark front line starts at 0.48, so the opening runs on
    // into the line without a break.
    s["jacket"] = {
        fill({box(0.2f, 0.06f, 0.8f, 1, 0.08f), segment(0.24f, 0.14f, 0.06f, 0.9f, 0.1f),
              segment(0.76f, 0.14f, 0.94f, 0.9f, 0.1f), cut(triangle(0.36f, 0.04f, 0.64f, 0.04f, 0.5f, 0.5f))}),
        tone(Tone::Dark, {segment(0.5f, 0.48f, 0.5f, 1, 0.015f)})};
    // Each side triangle overlaps the box by 0.1. Its slanted edge passes the box's side at about
    // 0.29 of the height (0.35 * (1 - y) = 0.25), so the skirt is straight above that and flares
    // below.
    s["skirt"] = {
        fill({box(0.25f, 0, 0.75f, 1), triangle(0.35f, 0, 0.35f, 1, 0, 1), triangle(0.65f, 0, 0.65f, 1, 1, 1)}),
        tone(Tone::Dark, {box(0.25f, 0, 0.75f, 0.12f)})};
    // The legs start at 0.1, inside the waistband that ends at 0.2, and stay apart by the gap from
    // 0.48 to 0.52.
    s["trousers"] = {fill(
        {box(0.15f, 0, 0.85f, 0.2f, 0.05f), box(0.15f, 0.1f, 0.48f, 1, 0.05f), box(0.52f, 0.1f, 0.85f, 1, 0.05f)})};
    // The left toe ends at 0.52 and the right shoe starts at 0.54. Widening either would merge the
    // pair into one shape.
    s["shoes"] = {fill({box(0.04f, 0.25f, 0.2f, 0.8f, 0.1f), ellipse(0.28f, 0.7f, 0.24f, 0.28f),
                        box(0.54f, 0.25f, 0.7f, 0.8f, 0.1f), ellipse(0.78f, 0.7f, 0.2f, 0.28f)})};
    // The spikes' bases at 0.6 lie inside the band, which starts at 0.55, so the small gaps
    // between the bases are covered by it.
    s["crown"] = {fill({box(0, 0.55f, 1, 1, 0.1f), triangle(0, 0.6f, 0.3f, 0.6f, 0.1f, 0),
                        triangle(0.32f, 0.6f, 0.68f, 0.6f, 0.5f, 0), triangle(0.7f, 0.6f, 1, 0.6f, 0.9f, 0)}),
                  tone(Tone::Shine, {ellipse(0.5f, 0.78f, 0.08f, 0.1f)})};
    // Order matters: the cut keeps only the upper half of the ellipse as a dome, and the brim is
    // added afterwards so that it is not cut. The brim starts at 0.56 to overlap the dome, which
    // ends at 0.62, and sticks out to the right as a peak.
    s["cap"] = {
        fill({ellipse(0.45f, 0.62f, 0.4f, 0.55f), cut(box(-1, 0.62f, 2, 2)), box(0.05f, 0.56f, 1, 0.8f, 0.5f)})};
    // The knot and the blade overlap at the top. The lowest triangle starts at 0.68, where it is
    // narrower than the blade, so it adds the point without making shoulders.
    s["tie"] = {fill({triangle(0.15f, 0, 0.85f, 0, 0.5f, 0.2f), triangle(0.5f, 0.02f, 0.12f, 0.82f, 0.88f, 0.82f),
                      triangle(0.22f, 0.68f, 0.78f, 0.68f, 0.5f, 1)})};
    // The triangle's apex lies above the picture. At the top edge the cloth is about 0.09 wide and
    // the cut 0.36, so the neck hollow removes the apex altogether.
    s["cape"] = {fill({triangle(0.5f, -0.1f, 0, 1, 1, 1), cut(ellipse(0.5f, 0, 0.18f, 0.12f))})};

    // Spa tools and cosmetics.
    s["soap"] = {fill({box(0, 0.15f, 1, 0.85f, 0.4f)}), tone(Tone::Shine, {ellipse(0.32f, 0.36f, 0.18f, 0.09f)})};
    // The handle starts at 0.26, inside the head that ends at 0.31. The dark dots are the holes
    // and stay within the head.
    s["shower"] = {fill({ellipse(0.5f, 0.16f, 0.46f, 0.15f), segment(0.5f, 0.26f, 0.5f, 0.94f, 0.12f)}),
                   tone(Tone::Dark, {ellipse(0.3f, 0.2f, 0.04f, 0.03f), ellipse(0.5f, 0.22f, 0.04f, 0.03f),
                                     ellipse(0.7f, 0.2f, 0.04f, 0.03f)})};
    s["towel"] = {fill({box(0, 0.1f, 1, 0.9f, 0.08f)}), tone(Tone::Light, {box(0, 0.66f, 1, 0.76f)}),
                  tone(Tone::Dark, {box(0, 0.1f, 0.08f, 0.9f)})};
    s["spatula"] = {fill({ellipse(0.5f, 0.2f, 0.42f, 0.18f), segment(0.5f, 0.3f, 0.5f, 0.95f, 0.1f)})};
    s["tweezers"] = {fill({segment(0.5f, 0.06f, 0.22f, 0.94f, 0.12f), segment(0.5f, 0.06f, 0.78f, 0.94f, 0.12f)})};
    // A light disc of 0.38 leaves the rind showing as a ring, and six small dots 0.2 from the
    // middle stand for the pips.
    s["slice"] = {fill({ellipse(0.5f, 0.5f, 0.5f, 0.5f)}), tone(Tone::Light, {ellipse(0.5f, 0.5f, 0.38f, 0.38f)}),
                  tone(Tone::Dark, petals(6, 0.5f, 0.5f, 0.2f, 0.04f))};
    s["stick"] = {fill({segment(0.5f, 0.2f, 0.5f, 0.95f, 0.2f), ellipse(0.5f, 0.12f, 0.4f, 0.1f)})};
    // Body, neck and cap overlap in turn: the body starts at 0.3 above the neck's end at 0.36, and
    // the cap ends at 0.14 below the neck's start at 0.1.
    s["bottle"] = {fill({box(0.1f, 0.3f, 0.9f, 1, 0.25f), box(0.34f, 0.1f, 0.66f, 0.36f)}),
                   tone(Tone::Dark, {box(0.28f, 0, 0.72f, 0.14f, 0.2f)}, true),
                   tone(Tone::Light, {box(0.2f, 0.5f, 0.8f, 0.75f, 0.1f)})};
    // The cap is a later layer with its own rim and runs to 0.5, over the top of the bottle that
    // starts at 0.45.
    s["polish"] = {fill({box(0.12f, 0.45f, 0.88f, 1, 0.25f)}),
                   tone(Tone::Dark, {box(0.34f, 0, 0.66f, 0.5f, 0.15f)}, true)};
    s["dryer"] = {fill({ellipse(0.32f, 0.34f, 0.3f, 0.3f), box(0.3f, 0.14f, 1, 0.54f, 0.2f),
                        segment(0.34f, 0.5f, 0.28f, 0.96f, 0.14f)}),
                  tone(Tone::Dark, {ellipse(0.32f, 0.34f, 0.12f, 0.12f)})};
    std::vector<Piece> comb{box(0, 0, 1, 1, 0.1f)};
    // Nine slots leave ten teeth: slot 0 runs from 0.06 to 0.11 and slot 8 from 0.86 to 0.91. They
    // go on to 1.2, past the lower edge, so no strip is left to close them.
    for (int i = 0; i < 9; ++i) comb.push_back(cut(box(0.06f + i * 0.1f, 0.42f, 0.11f + i * 0.1f, 1.2f)));
    s["comb"] = {fill(comb)};
    s["cutter"] = {fill({box(0.15f, 0.05f, 0.85f, 0.7f, 0.35f), segment(0.5f, 0.6f, 0.5f, 0.95f, 0.18f)}),
                   tone(Tone::Dark, {box(0.3f, 0.05f, 0.7f, 0.14f)})};
    s["cream"] = {fill({box(0.12f, 0, 0.88f, 0.72f, 0.1f), triangle(0.16f, 0.56f, 0.84f, 0.56f, 0.5f, 0.9f)}),
                  tone(Tone::Dark, {box(0.4f, 0.86f, 0.6f, 1, 0.2f)}, true)};
    // The cut ellipse is 0.14 smaller both ways, which gives a band of even width. The stone is a
    // separate layer, so the cut leaves it whole.
    s["ring"] = {fill({ellipse(0.5f, 0.58f, 0.42f, 0.4f), cut(ellipse(0.5f, 0.58f, 0.28f, 0.26f))}),
                 tone(Tone::Light, {ellipse(0.5f, 0.18f, 0.2f, 0.18f)}, true)};
    s["stand"] = {
        fill({ellipse(0.5f, 0.22f, 0.42f, 0.22f), box(0.4f, 0.35f, 0.6f, 0.92f), box(0.14f, 0.86f, 0.86f, 1, 0.4f)})};
    // The upper triangle's base is at 0.4 and the lower one starts at 0.28, so they overlap
    // instead of meeting along an edge.
    s["gem"] = {fill({triangle(0.5f, 0, 0, 0.4f, 1, 0.4f), triangle(0.1f, 0.28f, 0.9f, 0.28f, 0.5f, 1)}),
                tone(Tone::Light, {triangle(0.5f, 0.08f, 0.2f, 0.38f, 0.5f, 0.38f)})};
    // The cut ellipse is smaller and 0.05 higher, which leaves a thin crescent. The wide box then
    // removes what is above 0.1, so the chain ends open at the top; the pendant is a layer of its
    // own and is not cut.
    s["chain"] = {
        fill({ellipse(0.5f, 0.3f, 0.46f, 0.6f), cut(ellipse(0.5f, 0.25f, 0.38f, 0.56f)), cut(box(-1, -1, 2, 0.1f))}),
        tone(Tone::Light, {ellipse(0.5f, 0.92f, 0.1f, 0.08f)}, true)};
    s["torch"] = {fill({box(0.4f, 0.38f, 0.75f, 1, 0.15f), segment(0.5f, 0.42f, 0.12f, 0.08f, 0.07f)}),
                  tone(Tone::Dark, {box(0.4f, 0.55f, 0.75f, 0.62f)})};

    // The table, the gift and the flowers.
    s["table"] = {
        fill({box(0, 0, 1, 0.18f, 0.05f), box(0.06f, 0.1f, 0.16f, 1, 0.02f), box(0.84f, 0.1f, 0.94f, 1, 0.02f)})};
    // The side triangles widen upwards and pass the box's sides above about 0.68, which gives the
    // slanted walls. The dark bar covers the line where they begin.
    s["basket"] = {fill({box(0.12f, 0.3f, 0.88f, 1, 0.08f), triangle(0.22f, 0.3f, 0.22f, 1, 0, 0.3f),
                         triangle(0.78f, 0.3f, 0.78f, 1, 1, 0.3f)}),
                   tone(Tone::Dark, {box(0, 0.26f, 1, 0.36f, 0.5f)}, true)};
    s["flower"] = {fill(petals(5, 0.5f, 0.5f, 0.28f, 0.22f)),
                   tone(Tone::Light, {ellipse(0.5f, 0.5f, 0.18f, 0.18f)}, true)};
    s["leaves"] = {fill({ellipse(0.28f, 0.5f, 0.3f, 0.34f), ellipse(0.72f, 0.5f, 0.3f, 0.34f)}),
                   tone(Tone::Dark, {segment(0.04f, 0.5f, 0.96f, 0.5f, 0.02f)})};
    s["butterfly"] = {fill({ellipse(0.27f, 0.32f, 0.25f, 0.28f), ellipse(0.73f, 0.32f, 0.25f, 0.28f),
                            ellipse(0.3f, 0.74f, 0.18f, 0.22f), ellipse(0.7f, 0.74f, 0.18f, 0.22f)}),
                      tone(Tone::Dark, {segment(0.5f, 0.12f, 0.5f, 0.92f, 0.05f)}, true)};
    // The lid ends at 0.34 and the box begins at 0.3. The ribbon starts at the lid's top, 0.16, so
    // it crosses both in one piece.
    s["gift"] = {fill({box(0.02f, 0.3f, 0.98f, 1, 0.05f), box(0, 0.16f, 1, 0.34f, 0.04f)}),
                 tone(Tone::Light, {box(0.44f, 0.16f, 0.56f, 1)})};
    // The two loops only touch at the centre point; the knot covers that spot and ties them into
    // one outline.
    s["bow"] = {fill({triangle(0, 0.05f, 0.5f, 0.5f, 0, 0.95f), triangle(1, 0.05f, 0.5f, 0.5f, 1, 0.95f),
                      ellipse(0.5f, 0.5f, 0.14f, 0.2f)})};
    s["balloon"] = {fill({ellipse(0.5f, 0.4f, 0.42f, 0.4f), triangle(0.5f, 0.74f, 0.42f, 0.86f, 0.58f, 0.86f)}),
                    tone(Tone::Dark, {segment(0.5f, 0.86f, 0.5f, 1, 0.01f)}),
                    tone(Tone::Shine, {ellipse(0.36f, 0.28f, 0.08f, 0.1f)})};
    s["lollipop"] = {fill({ellipse(0.5f, 0.36f, 0.34f, 0.34f)}),
                     tone(Tone::Light, {ellipse(0.5f, 0.36f, 0.18f, 0.18f)}),
                     tone(Tone::Dark, {segment(0.5f, 0.7f, 0.5f, 1, 0.04f)}, true)};
    // The wrapper ends reach in to 0.25 and 0.75, inside the ball that spans 0.2 to 0.8, so they
    // join it.
    s["candy"] = {fill({ellipse(0.5f, 0.5f, 0.3f, 0.3f), triangle(0.25f, 0.5f, 0, 0.25f, 0, 0.75f),
                        triangle(0.75f, 0.5f, 1, 0.25f, 1, 0.75f)})};

    // The cake.
    s["cake"] = {fill({box(0.06f, 0.45f, 0.94f, 1, 0.08f), box(0.2f, 0.08f, 0.8f, 0.5f, 0.08f)}),
                 tone(Tone::Light, {box(0.06f, 0.45f, 0.94f, 0.54f, 0.04f), box(0.2f, 0.08f, 0.8f, 0.17f, 0.04f)})};
    s["plate"] = {fill({ellipse(0.5f, 0.5f, 0.5f, 0.5f)}),
                  tone(Tone::Light, {ellipse(0.5f, 0.45f, 0.36f, 0.3f)}, true)};
    s["cherry"] = {fill({ellipse(0.5f, 0.62f, 0.38f, 0.36f)}),
                   tone(Tone::Dark, {segment(0.5f, 0.3f, 0.7f, 0.04f, 0.04f)}),
                   tone(Tone::Shine, {ellipse(0.38f, 0.52f, 0.08f, 0.08f)})};
    // The topping on the cake: a cherry at the bottom of a tall picture, the
    // space above it clear, so that at its place it rests on the cake's top.
    s["topping"] = {fill({ellipse(0.5f, 0.8f, 0.38f, 0.17f)}),
                    tone(Tone::Dark, {segment(0.5f, 0.68f, 0.7f, 0.55f, 0.04f)}),
                    tone(Tone::Shine, {ellipse(0.38f, 0.75f, 0.08f, 0.04f)})};
    std::vector<Piece> candles;
    // Candles are 0.12 wide at steps of 0.24: the first spans 0.08 to 0.2 and the last 0.8 to
    // 0.92.
    for (int i = 0; i < 4; ++i) candles.push_back(box(0.08f + i * 0.24f, 0.3f, 0.2f + i * 0.24f, 1, 0.2f));
    std::vector<Piece> flames;
    // The flames use the same 0.24 step, so each stays centred over its candle: 0.14 is the middle
    // of 0.08 to 0.2. They end at 0.28, just above the candles' top at 0.3, and need their own
    // list because they are drawn in another tone.
    for (int i = 0; i < 4; ++i) flames.push_back(ellipse(0.14f + i * 0.24f, 0.16f, 0.05f, 0.12f));
    s["candles"] = {fill(candles), tone(Tone::Light, flames, true)};

    // The photo shoot.
    s["camera"] = {fill({box(0, 0.25f, 1, 1, 0.15f), box(0.3f, 0.08f, 0.7f, 0.3f, 0.1f)}),
                   tone(Tone::Dark, {ellipse(0.5f, 0.62f, 0.24f, 0.26f)}, true)};
    return s;
}

// Glyphs, white on the round button, in the square the button leaves for them.
std::map<std::string, Silhouette> makeGlyphs() {
    std::map<std::string, Silhouette> g;
    // Every glyph is one rimless layer, so an opening in it has to be a cut and shows the button
    // below.
    auto white = [](std::vector<Piece> p) { return Silhouette{Layer{std::move(p), Tone::White, 1, false}}; };
    // The door's cut goes on to 1.1, below the house's floor at 0.98, so the doorway is open at
    // the bottom.
    g["home"] = white({triangle(0.5f, 0.02f, 0, 0.48f, 1, 0.48f), box(0.16f, 0.42f, 0.84f, 0.98f),
                       cut(box(0.4f, 0.62f, 0.6f, 1.1f))});
    auto speaker = std::vector<Piece>{box(0.02f, 0.34f, 0.26f, 0.66f), triangle(0.1f, 0.5f, 0.5f, 0.04f, 0.5f, 0.96f)};
    // A copy, because the plain speaker is needed again below and for the mute glyph.
    auto sound = speaker;
    sound.push_back(ellipse(0.52f, 0.5f, 0.3f, 0.36f));
    sound.push_back(cut(ellipse(0.52f, 0.5f, 0.22f, 0.28f)));
    sound.push_back(ellipse(0.52f, 0.5f, 0.46f, 0.5f));
    sound.push_back(cut(ellipse(0.52f, 0.5f, 0.38f, 0.42f)));
    sound.push_back(cut(box(-1, -1, 0.56f, 2)));
    // The arcs are cut back to their right halves; the speaker goes on top again.
    sound.insert(sound.end(), speaker.begin(), speaker.end());
    g["sound"] = white(sound);
    auto mute = speaker;
    // The cross starts at 0.62, clear of the speaker's cone, which ends at 0.5.
    mute.push_back(segment(0.62f, 0.3f, 0.98f, 0.7f, 0.06f));
    mute.push_back(segment(0.62f, 0.7f, 0.98f, 0.3f, 0.06f));
    g["mute"] = white(mute);
    std::vector<Piece> gear;
    // Eight spokes 45 degrees apart run from the centre out to 0.48. The hub added next covers
    // them up to 0.36, so only their ends stand out as teeth.
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * float(i) / 4;
        gear.push_back(segment(0.5f, 0.5f, 0.5f + 0.48f * std::cos(a), 0.5f + 0.48f * std::sin(a), 0.08f));
    }
    gear.push_back(ellipse(0.5f, 0.5f, 0.36f, 0.36f));
    // The hole has to come last, since all the spokes pass through the centre and would fill it
    // again.
    gear.push_back(cut(ellipse(0.5f, 0.5f, 0.14f, 0.14f)));
    g["settings"] = white(gear);
    g["next"] = white({box(0, 0.36f, 0.55f, 0.64f), triangle(0.45f, 0.06f, 1, 0.5f, 0.45f, 0.94f)});
    // The mirror image of "next": every x is 1 minus the one there, so a change to one arrow
    // belongs in both.
    g["back"] = white({box(0.45f, 0.36f, 1, 0.64f), triangle(0.55f, 0.06f, 0, 0.5f, 0.55f, 0.94f)});
    g["close"] = white({segment(0.1f, 0.1f, 0.9f, 0.9f, 0.1f), segment(0.1f, 0.9f, 0.9f, 0.1f, 0.1f)});
    g["done"] = white({segment(0.06f, 0.55f, 0.38f, 0.86f, 0.1f), segment(0.38f, 0.86f, 0.96f, 0.18f, 0.1f)});
    g["play"] = white({triangle(0.2f, 0, 1, 0.5f, 0.2f, 1)});
    // The links run from centre to centre, so their ends are hidden within the dots.
    g["share"] = white({ellipse(0.78f, 0.16f, 0.16f, 0.16f), ellipse(0.22f, 0.5f, 0.16f, 0.16f),
                        ellipse(0.78f, 0.84f, 0.16f, 0.16f), segment(0.22f, 0.5f, 0.78f, 0.16f, 0.05f),
                        segment(0.22f, 0.5f, 0.78f, 0.84f, 0.05f)});
    g["rate"] = white(star(0.5f, 0.54f, 0.5f));
    g["more"] = white(
        {ellipse(0.14f, 0.5f, 0.13f, 0.13f), ellipse(0.5f, 0.5f, 0.13f, 0.13f), ellipse(0.86f, 0.5f, 0.13f, 0.13f)});
    // The first cut turns the ellipse into a shackle. The body comes after it and covers the lower
    // half, and the last cut makes the keyhole through the body.
    g["privacy"] = white({ellipse(0.5f, 0.42f, 0.28f, 0.36f), cut(ellipse(0.5f, 0.42f, 0.16f, 0.24f)),
                          box(0.14f, 0.44f, 0.86f, 1, 0.08f), cut(box(0.44f, 0.6f, 0.56f, 0.84f))});
    // The small disc follows the cut, so it stands inside the lens hole with a clear ring 0.1 wide
    // round it.
    g["camera"] = white({box(0, 0.25f, 1, 0.92f, 0.12f), box(0.3f, 0.08f, 0.7f, 0.3f, 0.08f),
                         cut(ellipse(0.5f, 0.58f, 0.22f, 0.22f)), ellipse(0.5f, 0.58f, 0.12f, 0.12f)});
    g["list"] = white({box(0, 0.08f, 1, 0.24f, 0.08f), box(0, 0.42f, 1, 0.58f, 0.08f), box(0, 0.76f, 1, 0.92f, 0.08f)});
    // The triangle takes a 45-degree wedge out of the ring at the upper right. Its far corners lie
    // outside the picture, so the gap goes through the ring's full width.
    g["loading"] = white({ellipse(0.5f, 0.5f, 0.5f, 0.5f), cut(ellipse(0.5f, 0.5f, 0.34f, 0.34f)),
                          cut(triangle(0.5f, 0.5f, 1.2f, -0.2f, 1.2f, 0.5f))});
    return g;
}

const std::map<std::string, Silhouette>& silhouettes() {
    // Built on the first call and only once, even if several threads arrive together. Being const
    // afterwards, it can be read without a lock.
    static const auto table = makeSilhouettes();
    return table;
}

const std::map<std::string, Silhouette>& glyphs() {
    // Separate from the item shapes, so one name can stand in both: "camera" is a shape and a
    // glyph with different drawings.
    static const auto table = makeGlyphs();
    return table;
}

template <class Map>
std::vector<std::string> keysOf(const Map& m) {
    std::vector<std::string> out;
    // A std::map is walked in key order, so the names come out sorted, whatever order the entries
    // were written in.
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

}  // namespace

// Matches the name exactly, capitals included. The pointer leads into the static table: the caller
// must not free it and may keep it.
const Silhouette* silhouette(const std::string& name) {
    auto it = silhouettes().find(name);
    return it == silhouettes().end() ? nullptr : &it->second;
}

// The list is copied from the table's keys once, on the first call, and the same vector is
// returned from then on.
const std::vector<std::string>& silhouetteNames() {
    static const auto names = keysOf(silhouettes());
    return names;
}

// Searches the glyph table alone, so an item's name gives null unless a glyph shares it.
const Silhouette* buttonGlyph(const std::string& name) {
    auto it = glyphs().find(name);
    return it == glyphs().end() ? nullptr : &it->second;
}

// Works like silhouetteNames(), with a sorted list made once from the glyph table.
const std::vector<std::string>& buttonGlyphNames() {
    static const auto names = keysOf(glyphs());
    return names;
}

}  // namespace assets
