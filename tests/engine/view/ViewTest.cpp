/*
 * Checks how a window size and a resolution policy give the visible size, and that window pixels
 * convert to engine coordinates and back.
 */
#include <gtest/gtest.h>

#include "engine/platform/view/View.h"

using namespace engine;

TEST(View, FitPoliciesGiveTheVisibleSizeAndConvertWindowPixels) {
    struct Case {
        float w, h;
        ResolutionPolicy policy;
        float visibleW, visibleH;
    };
    // The fixed side keeps its design length and the other follows the window's shape: 640 * 2340
    // / 1080 = 1386.67, and 1136 * 1536 / 2048 = 852. A window of size 0 falls back to the design
    // size.
    const Case cases[] = {
        {1080, 2340, ResolutionPolicy::FixedWidth, 640, 1386.6667f},
        {640, 1136, ResolutionPolicy::FixedWidth, 640, 1136},
        {1536, 2048, ResolutionPolicy::FixedHeight, 852, 1136},
        {2340, 1080, ResolutionPolicy::FixedHeight, 2461.3333f, 1136},
        {0, 0, ResolutionPolicy::FixedWidth, 640, 1136},  // no window size yet
    };
    for (const Case& c : cases) {
        View v;
        v.setFrameSize(c.w, c.h);
        v.setDesignResolutionSize(640, 1136, c.policy);
        EXPECT_NEAR(v.getVisibleSize().width, c.visibleW, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(v.getVisibleSize().height, c.visibleH, 1e-2) << c.w << "x" << c.h;
        if (c.w == 0) continue;
        // The window's top-left pixel is the engine's top-left corner.
        const Vec2 topLeft = v.windowToEngine({0, 0});
        // The y axis turns over: window y 0 is the top, which is the full visible height in engine
        // coordinates.
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.visibleH, 1e-2);
        const Vec2 back = v.engineToWindow(v.windowToEngine({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-2);
        EXPECT_NEAR(back.y, 456, 1e-2);
    }
}
