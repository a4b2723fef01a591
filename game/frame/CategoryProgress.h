// What the child has done in each category of an activity during this
// visit: the item chosen now (0 = none) and whether the category has been
// used at least once. Categories are numbered from 1. Nothing here
// survives the scene; carry-over to later activities stays in the shared
// globals.
//
//   progress.reset(6);
//   switch (progress.choose(k, i, /*takeOffAllowed=*/true)) {
//       case frame::ItemChoice::Chosen: ... put item i on ...; break;
//       case frame::ItemChoice::TakenOff: ... take it off ...; break;
//       case frame::ItemChoice::None: break;
//   }
//   if (progress.allUsed()) finishOnce(0);
#pragma once

#include <vector>

#include "game/frame/ThumbRow.h"

namespace frame {

class CategoryProgress {
public:
    // `categories` categories, nothing chosen or used.
    void reset(int categories);
    int count() const { return static_cast<int>(chosen_.size()); }

    // Item `item` of `category` was tapped. When takeOffAllowed and it is
    // the item already chosen there, it is taken off (chosen becomes 0,
    // the used mark stays); otherwise it becomes the chosen item and the
    // category is used. None for a category or item out of range.
    ItemChoice choose(int category, int item, bool takeOffAllowed);
    int chosen(int category) const;

    void markUsed(int category);
    bool used(int category) const;
    bool allUsed() const;

private:
    bool inRange(int category) const { return category >= 1 && category <= count(); }

    std::vector<int> chosen_;
    std::vector<bool> used_;
};

}  // namespace frame
