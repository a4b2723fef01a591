/*
 * Keeps two parallel vectors, the item chosen now and a used mark, with one slot per category.
 * reset() sizes both together, so the range check on chosen_ also guards used_. Before the first
 * reset() both are empty: choose() returns None and allUsed() is false.
 */
#include "game/frame/CategoryProgress.h"

#include <algorithm>

namespace frame {

void CategoryProgress::reset(int categories) {
    const size_t n = static_cast<size_t>(std::max(categories, 0));
    chosen_.assign(n, 0);
    used_.assign(n, false);
}

ItemChoice CategoryProgress::choose(int category, int item, bool takeOffAllowed) {
    if (!inRange(category) || item < 1) return ItemChoice::None;
    int& current = chosen_[static_cast<size_t>(category - 1)];
    // With item 3 chosen, tapping 3 again stores 0 but leaves the used mark, so a take-off never
    // undoes allUsed().
    if (takeOffAllowed && current == item) {
        current = 0;
        return ItemChoice::TakenOff;
    }
    current = item;
    markUsed(category);
    return ItemChoice::Chosen;
}

int CategoryProgress::chosen(int category) const {
    return inRange(category) ? chosen_[static_cast<size_t>(category - 1)] : 0;
}

void CategoryProgress::markUsed(int category) {
    if (inRange(category)) used_[static_cast<size_t>(category - 1)] = true;
}

bool CategoryProgress::used(int category) const {
    return inRange(category) && used_[static_cast<size_t>(category - 1)];
}

bool CategoryProgress::allUsed() const {
    return !used_.empty() && std::all_of(used_.begin(), used_.end(), [](bool u) { return u; });
}

}  // namespace frame
