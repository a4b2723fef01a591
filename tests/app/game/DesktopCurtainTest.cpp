// What covers the game on the desktop, and where a click answers it: the
// buttons are drawn exactly where curtainButtons() says a click lands.
#include <gtest/gtest.h>

#ifdef PM_TEST_DESKTOP
#include <vector>

#include "app/desktop/DesktopFrontEnd.h"
#include "app/desktop/DesktopOverlay.h"

namespace {

using Network = DesktopAdSimulation::Network;

// Runs curtainFor() through its three outcomes: an advert's curtain, the exit dialog's, and an
// empty optional when neither is due.
TEST(DesktopCurtain, OnlyAUnityAdvertOffersSkipAndAnAdvertComesBeforeTheDialog) {
    const struct {
        Network network;
        const char* name;
        std::vector<std::string> buttons;
    } cases[] = {
        {Network::AppLovin, "AppLovin", {"CLOSE"}},
        {Network::IronSource, "IronSource", {"CLOSE"}},
        {Network::AdMob, "gameover", {"CLOSE"}},
        {Network::UnityAds, "Interstitial_Android", {"CLOSE", "SKIP"}},
    };
    for (const auto& c : cases) {
        // The dialog flag stays true for each advert, so getting the advert's buttons back instead
        // of YES and NO also proves that the advert wins.
        const auto curtain = curtainFor(DesktopAdSimulation::FullScreenAd{c.network, c.name}, true);
        ASSERT_TRUE(curtain.has_value()) << c.name;
        EXPECT_EQ(curtain->buttons, c.buttons) << c.name;
        // Comparing two booleans catches both mistakes: a hint that offers SKIP without its
        // button, and a SKIP button that the hint leaves out.
        EXPECT_EQ(curtain->hint.find("SKIP") != std::string::npos, c.buttons.size() == 2) << curtain->hint;
    }
    const auto dialog = curtainFor(std::nullopt, true);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->buttons, (std::vector<std::string>{"YES", "NO"}));
    EXPECT_FALSE(curtainFor(std::nullopt, false).has_value());
}

TEST(DesktopCurtain, ButtonsSitSideBySideInsideTheFrameWhereTheyAreDrawn) {
    const desktop::Curtain dialog{"EXIT THE GAME?", "Y: YES   N: NO", {"YES", "NO"}};
    for (auto [width, height] : {std::pair{1080, 2340}, std::pair{320, 693}, std::pair{2340, 1080}}) {
        // Every byte starts at 200, so a pixel's blue value afterwards tells what was painted
        // there: the curtain alone leaves 50, a quarter of it.
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
        desktop::drawCurtain({rgba.data(), width, height}, dialog);
        const auto buttons = desktop::curtainButtons(width, height, dialog);
        // Stops the test here on a wrong count, since the lines below index both buttons.
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].label, "YES");
        EXPECT_EQ(buttons[1].label, "NO");
        EXPECT_LT(buttons[0].x + buttons[0].width, buttons[1].x) << width << "x" << height << ": they overlap";
        EXPECT_EQ(buttons[0].width, buttons[1].width);
        for (const auto& b : buttons) {
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x + b.width, width);
            EXPECT_GT(b.y, height / 2) << "above the dialog's text";
            EXPECT_LE(b.y + b.height, height);
            // A finger-sized target, drawn in the button's blue just inside
            // its white edge (the darkened game shows elsewhere).
            EXPECT_GE(b.height, 20) << width << "x" << height;
            // Half way down and an eighth of the width in: a button 160 wide at x 100 is sampled
            // at x 120.
            const int x = b.x + b.width / 8, y = b.y + b.height / 2;
            const uint8_t* inside = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            EXPECT_EQ(inside[2], 200) << b.label << " is not drawn where a click lands";
            // Two pixels left of the button, in the same row; for NO that falls in the gap after
            // YES, which has to be wide enough to show the curtain.
            const uint8_t* beside = &rgba[(static_cast<size_t>(y) * width + b.x - 2) * 4];
            EXPECT_EQ(beside[2], 50) << "the curtain darkens the game beside " << b.label;
        }
    }
}

}  // namespace
#endif
