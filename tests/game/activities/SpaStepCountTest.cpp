// Each counted face-spa step ends with the target that completes its count
// and not one target earlier: the lather and rinse bubbles, the towel drops
// (twice), the mask checkpoints, the eyebrow hairs and the pimples. The
// targets are worked one by one, the way a child would; after every touch
// the number done is compared with the step's state.
#include <functional>
#include <ostream>
#include <string>

#include "game/core/NodeStates.h"
#include "tests/game/activities/SpaFixture.h"

namespace spatest {
namespace {

using engine::Node;
using engine::Vec2;

struct CountedStep {
    int step;
    const char* stem;           // targets "<stem>_1" ... "<stem>_<targets>"
    int targets;                // how many there are
    int needed;                 // how many finish the step
    bool (*done)(const Node*);  // this target counts
    int movesPerTarget;         // touching moves that may be needed for one
    float pause;                // seconds to wait after each move (the pimple gate)
};

void PrintTo(const CountedStep& c, std::ostream* os) { *os << "step " << c.step << " (" << c.stem << ")"; }

bool opaque(const Node* n) { return n->getOpacity() == 255; }
bool gone(const Node* n) { return !n->isVisible(); }
bool crossed(const Node* n) { return n->getOpacity() != 255; }

const CountedStep kCountedSteps[] = {
    {1, "bubble", spa::kLatherBubbles, spa::kLatherBubbles, opaque, 14, 0},
    {2, "bubble", spa::kRinseBubbles, spa::kRinseBubbles, gone, 14, 0},
    {3, "waterDrop", spa::kDrops, spa::kDrops, gone, 6, 0},
    {4, "checkPoint", 30, spa::kMaskCheckPoints, crossed, 1, 0},
    {6, "waterDrop", spa::kDrops, spa::kDrops, gone, 6, 0},
    {7, "eyebrowHair", spa::kHairs, spa::kHairs, crossed, 6, 0},
    {9, "pimple", spa::kPimpleCount, spa::kPimpleCount, gone, 3, spa::kPimpleGate},
};

class SpaStepCountTest : public SpaTest, public ::testing::WithParamInterface<CountedStep> {
protected:
    bool finished(int step) const { return spa->getToolStep() != step || !isBusy(entry(step)); }
    int doneCount(const CountedStep& c) const {
        int n = 0;
        for (int i = 1; i <= c.targets; ++i) {
            Node* t = node(std::string(c.stem) + "_" + std::to_string(i));
            if (t && c.done(t)) ++n;
        }
        return n;
    }
};

TEST_P(SpaStepCountTest, TheStepEndsAtExactlyItsCount) {
    const CountedStep c = GetParam();
    playTo(c.step);
    pickUp(c.step);
    ASSERT_EQ(entry(c.step)->getTag(), 1) << "the tool was not picked up";
    // The mask's checkpoints are reset when the step ends, so its count is
    // the one the step keeps; the other targets keep their state.
    auto counted = [&] { return c.step == 4 ? spa->getProgressCount() : doneCount(c); };
    int lastCount = counted();
    bool sawOneShort = false;
    for (int i = 1; i <= c.targets && !finished(c.step); ++i) {
        Node* target = node(std::string(c.stem) + "_" + std::to_string(i));
        ASSERT_NE(target, nullptr) << c.stem << "_" << i;
        for (int m = 0; m < c.movesPerTarget && !c.done(target) && !finished(c.step); ++m) {
            touchMoved(fingerOver(c.step, target) + Vec2(0, m % 2 ? 1.f : -1.f));
            if (c.pause > 0) advance(c.pause);
            if (finished(c.step)) break;
            lastCount = counted();
            ASSERT_LT(lastCount, c.needed) << "step " << c.step << " still running with its count reached";
            sawOneShort |= lastCount == c.needed - 1;
        }
    }
    EXPECT_TRUE(finished(c.step)) << "step " << c.step << " never finished; count " << lastCount;
    // Worked one target at a time, the step passed through its count less
    // one without ending.
    EXPECT_TRUE(sawOneShort) << "step " << c.step << " jumped past " << c.needed - 1;
    if (c.step != 4) {
        EXPECT_EQ(doneCount(c), c.needed) << "step " << c.step;
    }
}

INSTANTIATE_TEST_SUITE_P(FaceSpa, SpaStepCountTest, ::testing::ValuesIn(kCountedSteps),
                         [](const auto& info) { return "step" + std::to_string(info.param.step); });

}  // namespace
}  // namespace spatest
