/*
 * Holds one line of player instructions per level in a constant table and hands it out either
 * whole, as a span, or one row at a time by level number.
 */
#include "game/activities/LevelGuide.h"

#include <iterator>

namespace {

// levelGuide finds a row by its position and does not compare the level field, so the row of level
// k must stay at index k - 1.
constexpr LevelGuide kGuides[] = {
    {1, "face spa",
     "drag the glowing tool onto the face, ten in turn: soap, shower, towel, mask, shower, towel, plucker, "
     "cucumbers, pimple remover, nose strip (peel it off)"},
    {2, "hair spa",
     "shampoo, rinse, towel and blow-dry the hair with the pulsing tool, then comb in a style and pour a colour "
     "from the side panel"},
    {3, "hand spa",
     "clip the five long nails, dab cream on the three sore spots and rub it in, then pick a polish and a ring "
     "(each with its done button)"},
    {4, "dress-up", "dress the girl: pick an item in each of the six categories of the side panel"},
    {5, "make-up", "make up the face: pick an item in each of the five categories of the bottom strip"},
    {6, "invitation card",
     "pick a card, rub its pattern on with a finger, pick a sticker for the open card, then a seal to close it"},
    {7, "gift box", "decorate the gift: pick an item in each of the ten categories, which open one after another"},
    {8, "flower decoration",
     "arrange the table: pick an item in each of the five categories, which open one after another"},
    {9, "necklace",
     "pick a chain shape, wipe the dirt off with the towel, weld the crack with the torch, then pick a big stone, "
     "the small stones and a chain colour"},
    {10, "cake",
     "pick a cake, paint a cream colour on with a finger, add a decoration, a topping and a plate, then tap done "
     "and bite the cake away"},
    {11, "boy dress-up", "dress the boy: pick an item in each of the six categories of the side panel"},
    {12, "photo shoot", "pick a backdrop, press the camera, drag the photo round until it develops, then close it"},
};
// A missing or extra row stops the build here; the order of the rows is not part of this check.
static_assert(std::size(kGuides) == 12, "one guide per level");

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and copies nothing.
std::span<const LevelGuide> levelGuides() { return kGuides; }

const LevelGuide* levelGuide(int level) {
    // The cast keeps the comparison signed; 0, -1 and 13 get null before an index is formed, and
    // 12 reads kGuides[11].
    if (level < 1 || level > static_cast<int>(std::size(kGuides))) return nullptr;
    return &kGuides[level - 1];
}
