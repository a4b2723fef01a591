// The paged tool tray of the spa activities (face, hair and hand spa): one
// entry per step, in pages of two or three that slide in along the bottom
// panel. Only the current step's entry is usable: it gets opacity 255, a
// pulse and the star particle (the highlight). A finished step's tool glides
// back to its entry, which dims to 150, and the next step is highlighted,
// on the same page (return-and-advance) or after a page change
// (return-and-turn-page).
//
// Entries are sprites named by TrayLook::entryName (default "toolThumb<k>",
// k 1-based) in the parent given to build(), positions in that parent's
// space (the content layer). They belong to the scene graph; the tray only
// points at them and at the nodes in TrayNodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/NodeStates.h"
#include "game/frame/Animations.h"

namespace engine {
class ParticleSystem;
}

namespace frame {

// One tray entry: the page it sits on (1-based), its picture and its home.
struct TrayEntry {
    int page;
    std::string picture;
    engine::Vec2 home;
};

// How pages change.
struct TrayPaging {
    engine::Vec2 waitOffset{1500, 0};    // entries wait at home + this until their page comes in
    engine::Vec2 leaveOffset{-1500, 0};  // a leaving page goes to home + this
    float slideSeconds = 0.5f;
    Ease leaveEase = Ease::BackOut;
    Ease arriveEase = Ease::BackOut;
    // Seconds between the old page leaving and the new one arriving; the
    // wait runs on the lock node, so input is locked meanwhile.
    float swapDelay = 0.7f;
    bool hideLeaving = false;                       // a page that left hides (it never slides back in)
    std::string sound = "Tool Entry & Exit 1.mp3";  // at every page change, also past the last page
    std::string arrivalSound;                       // again as the new page starts to arrive ("" = none)
    // Seconds from a page turn to the new current tool's highlight. With
    // `highlightLocked` the wait is part of the lock node's sequence (input
    // stays locked until the highlight); otherwise it is a one-off schedule
    // on the scheduler node, keyed "WhichToolOpen".
    float highlightDelay = 1.0f;
    bool highlightLocked = false;
};

struct TrayLook {
    int z = 5;
    int waitingOpacity = kDimmedOpacity;        // an entry not yet current (the hair spa's is marked)
    Pulse pulse;                                // the current entry's highlight
    std::function<std::string(int)> entryName;  // null: "toolThumb<k>"
};

// Scene nodes the tray works with.
struct TrayNodes {
    engine::Node* parent = nullptr;          // holds the entries (the content layer)
    engine::Node* lockNode = nullptr;        // the activity's input lock (its background)
    engine::Node* scheduler = nullptr;       // runs the unlocked highlight schedule (the activity)
    engine::ParticleSystem* star = nullptr;  // the star on the current entry; may be null
};

// How a finished tool goes back.
struct FinishReturn {
    float seconds = 0.5f;
    Ease easing = Ease::None;
    std::function<void()> atEntry;    // after the entry shows again, before the next step
    std::function<void()> afterPark;  // `afterParkDelay` seconds after the tool parks (e.g. empty the bar)
    float afterParkDelay = 0;
};

class ToolTray {
public:
    // Builds one entry per row at home + waitOffset with the waiting
    // opacity and the resting tag; step and page start at 1.
    void build(const std::vector<TrayEntry>& entries, const TrayNodes& nodes, const TrayPaging& paging = {},
               const TrayLook& look = {});

    // The star may be made after the tray (particles come last in a scene).
    void setStar(engine::ParticleSystem* star) { nodes_.star = star; }

    int step() const { return step_; }
    int page() const { return page_; }
    int steps() const { return static_cast<int>(entries_.size()); }
    bool validStep(int k) const { return k >= 1 && k <= steps(); }
    // Entry k (1-based); null outside 1..steps().
    engine::Sprite* entry(int k) const { return validStep(k) ? sprites_[size_t(k - 1)] : nullptr; }
    // The current step's entry; null once the steps are done.
    engine::Sprite* current() const { return entry(step_); }
    engine::Vec2 home(int k) const { return validStep(k) ? entries_[size_t(k - 1)].home : engine::Vec2{}; }

    // The page change for page(): the sound; page 1 slides in; a later
    // page makes the previous one leave and arrives after the swap delay.
    // Past the last page only the sound plays.
    void enterPage();
    // The current entry shows with opacity 255, the star restarts on its
    // home and it pulses.
    void highlight();
    // A released tool is back: the star restarts where it is, entry k shows
    // and pulses again.
    void restore(int k);

    // The next step on the same page, highlighted at once.
    void advance();
    // The next step on the next page: enterPage, then the highlight after
    // the paging's highlight delay.
    void turnPage();

    // The current entry dims (done) and its tool glides back to it; there
    // the entry shows, `how.atEntry` runs and then `next`; the tool parks.
    void returnFinished(engine::Node* tool, const FinishReturn& how, std::function<void()> next);
    void returnAndAdvance(engine::Node* tool, const FinishReturn& how = {});
    void returnAndTurnPage(engine::Node* tool, const FinishReturn& how = {});

private:
    void slide(int page, engine::Vec2 offset, Ease ease, bool show);
    std::function<void()> arrival(int page);

    std::vector<TrayEntry> entries_;
    std::vector<engine::Sprite*> sprites_;
    TrayNodes nodes_;
    TrayPaging paging_;
    TrayLook look_;
    int step_ = 1;
    int page_ = 1;
};

}  // namespace frame
