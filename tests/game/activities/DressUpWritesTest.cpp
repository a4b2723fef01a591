// What the dress-up writes to MaintainDPToPhoto for each kind of choice,
// starting from an outfit carried over from an earlier visit.
#include "game/activities/dressed/PhotoShootGirl.h"
#include "tests/game/activities/DressUpFixture.h"

namespace dressuptest {
namespace {

struct WriteCase {
    const char* name;
    Outfit before;
    int category;
    int item;
    bool takeOffAgain;  // a second tap on the same item
    Outfit after;
};

// Rows: the top, bottom and dress rules (with the partner at 0 and not),
// the independent categories, and taking off in each kind of category.
const WriteCase kWrites[] = {
    {"top, no bottom yet: bottom 1", {0, 0, 5, 2, 3, 4}, 1, 7, false, {7, 1, 0, 2, 3, 4}},
    {"top keeps the bottom", {2, 6, 0, 0, 0, 0}, 1, 8, false, {8, 6, 0, 0, 0, 0}},
    {"bottom, no top yet: top 1", {0, 0, 5, 0, 0, 0}, 2, 9, false, {1, 9, 0, 0, 0, 0}},
    {"bottom keeps the top", {4, 2, 0, 1, 1, 1}, 2, 6, false, {4, 6, 0, 1, 1, 1}},
    {"dress clears top and bottom", {4, 2, 0, 7, 0, 3}, 3, 10, false, {0, 0, 10, 7, 0, 3}},
    {"category 4 alone", {4, 2, 0, 0, 5, 6}, 4, 7, false, {4, 2, 0, 7, 5, 6}},
    {"category 5 alone", {0, 0, 3, 1, 0, 6}, 5, 8, false, {0, 0, 3, 1, 8, 6}},
    {"category 6 alone", {1, 1, 0, 2, 2, 0}, 6, 9, false, {1, 1, 0, 2, 2, 9}},
    // A garment taken off leaves its plain item 1 on the girl, and so in the array.
    {"top taken off", {0, 4, 0, 3, 0, 0}, 1, 6, true, {1, 4, 0, 3, 0, 0}},
    {"bottom taken off", {5, 0, 0, 0, 0, 2}, 2, 7, true, {5, 1, 0, 0, 0, 2}},
    {"dress taken off", {0, 0, 0, 1, 2, 3}, 3, 8, true, {0, 0, 1, 1, 2, 3}},
    {"top over a worn top, taken off", {3, 4, 0, 0, 0, 0}, 1, 9, true, {1, 4, 0, 0, 0, 0}},
    {"category 4 taken off", {0, 0, 6, 5, 0, 0}, 4, 10, true, {0, 0, 6, 0, 0, 0}},
    {"category 6 taken off", {2, 3, 0, 0, 0, 4}, 6, 6, true, {2, 3, 0, 0, 0, 0}},
};

TEST_F(DressUpTest, EveryChoiceWritesTheOutfitByTheGarmentRules) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.name);
        wear(c.before);
        startReady();
        choose(c.category, c.item);
        if (c.takeOffAgain) {
            tapNode(view->subThumbs[c.item]);
            frames(1);
        }
        EXPECT_EQ(wornOutfit(), c.after);
    }
}

// What the girl shows when the dress-up ends is what the photo shoot's
// girl, dressed from MaintainDPToPhoto, shows, and what the next visit
// starts with: picture by picture, hidden or shown.
TEST_F(DressUpTest, ThePhotoShootAndTheNextVisitShowWhatTheDressUpShowedAtItsEnd) {
    struct Step {
        int category, item;
    };
    struct Case {
        const char* what;
        std::vector<Step> taps;  // a tap on the worn item takes it off
    };
    const Case cases[] = {
        {"a top taken off", {{1, 7}, {1, 7}}},
        {"a bottom taken off", {{2, 8}, {2, 8}}},
        {"a dress taken off", {{3, 6}, {3, 6}}},
        {"a top taken off under a dress", {{1, 7}, {3, 6}, {1, 7}}},
        {"a top after a dress: the bottom comes back as it was", {{2, 8}, {3, 6}, {1, 7}}},
        {"a bottom after a dress: the top comes back as it was", {{1, 9}, {3, 6}, {2, 7}}},
        {"an accessory taken off", {{5, 8}, {5, 8}}},
    };
    // The girl as seen: each item's picture, or "" when nothing of it shows.
    using Seen = std::array<std::string, 7>;  // [0] the default dress, [k] category k
    const auto seen = [](const dressed::DressedGirl& girl) {
        const auto shows = [](const engine::Sprite* s) { return s->isVisible() && s->getOpacity() > 0; };
        Seen look;
        look[0] = shows(girl.defaultDress) ? girl.defaultDress->getTextureName() : "";
        for (int k = 1; k <= 6; ++k)
            look[size_t(k)] = shows(girl.useItems[k]) ? girl.useItems[k]->getTextureName() : "";
        return look;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wear({});
        startReady();
        for (const Step& s : c.taps) choose(s.category, s.item);
        const Seen atTheEnd = seen(view->girlLayers());

        engine::Sprite* photoBody = engine::Sprite::create("DP_Body.png");
        ASSERT_NE(photoBody, nullptr);
        photoBody->setVisible(false);
        view->addChild(photoBody);  // kept alive by the scene, out of sight
        EXPECT_EQ(seen(dressed::buildDressedGirl(photoBody, dressed::kPhotoShootGirl)), atTheEnd) << "the photo shoot";

        startReady();
        EXPECT_EQ(seen(view->girlLayers()), atTheEnd) << "the next visit";
    }
}

// The unused elements never change, whatever is chosen.
TEST_F(DressUpTest, OnlyElementsOneToSixAreWritten) {
    startReady();
    for (int k = 1; k <= 6; ++k) choose(k, 6 + (k % 5));
    EXPECT_EQ(MaintainDPToPhoto[0], 0);
    for (size_t k = 7; k < MaintainDPToPhoto.size(); ++k) EXPECT_EQ(MaintainDPToPhoto[k], 0) << k;
    EXPECT_EQ(view->checkInvariants(), "");
}

}  // namespace
}  // namespace dressuptest
