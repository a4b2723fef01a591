// Painting and eating the cake, read from the pixels the player sees: the
// paint layer over the colour, the flattening into "BGS.png" when a colour
// follows painting, a fresh copy for a new cake, the eat target and its
// bites, and painting that goes on when the picture cannot be saved.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/PictureSaver.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/activities/CakeFixture.h"

namespace caketest {
namespace {

using namespace cake;

// Two spots on the cake (its box: 109..529 x 537..897), far enough apart
// that a stroke through one never reaches the other.
const Vec2 kSpot1{200, 650};
const Vec2 kSpot2{440, 800};

class CakePaintTest : public CakePixelTest {
protected:
    void paintAt(Vec2 spot) { strokeAcross(spot.x - 40, spot.x + 40, spot.y); }
    void eat() {
        advance(kCompletionDelay + kFrame);
        tapNode(view->doneButton);
        advance(1.0 + kEatLock + kFrame);
        ASSERT_TRUE(view->isEating());
    }
};

TEST_F(CakePaintTest, ASecondColourWithoutPaintingDoesNotCaptureAndPaintingRevealsTheNewest) {
    startReady();
    choose(kColourCategory, 1);
    ASSERT_EQ(view->getPaintLayerIndex(), 1);
    EXPECT_EQ(screen().at(kSpot1), cakePixel(1)) << "the copy of the bare cake covers the colour";

    choose(kColourCategory, 2);
    EXPECT_EQ(view->getPaintLayerIndex(), 1);
    EXPECT_EQ(view->getPhotoPicture(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(savedPath()));
    EXPECT_EQ(view->cakeColor->getTextureName(), "CakeD_CakeColor_1_2.png");

    paintAt(kSpot1);
    const Screen shown = screen();
    EXPECT_EQ(shown.at(kSpot1), colourPixel(1, 2));
    EXPECT_EQ(shown.at(kSpot2), cakePixel(1));
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(CakePaintTest, AColourAfterPaintingKeepsTheEarlierStrokes) {
    startReady();
    choose(kColourCategory, 1);
    paintAt(kSpot1);
    choose(kColourCategory, 3);
    EXPECT_EQ(view->getPaintLayerIndex(), 2);
    ASSERT_NE(view->getPhotoPicture(), nullptr) << "BGS.png read back";
    EXPECT_FALSE(view->getPhotoPicture()->isVisible());
    EXPECT_EQ(paintTargets(), 1) << "the layer before the capture has left";
    Screen shown = screen();
    EXPECT_EQ(shown.at(kSpot1), colourPixel(1, 1));
    EXPECT_EQ(shown.at(kSpot2), cakePixel(1));
    const engine::Texture* saved = engine::TextureCache::getInstance()->addImage(savedPath());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Screen::texel(saved, int(kSpot1.x), int(kSpot1.y)), colourPixel(1, 1));

    paintAt(kSpot2);
    shown = screen();
    EXPECT_EQ(shown.at(kSpot1), colourPixel(1, 1));
    EXPECT_EQ(shown.at(kSpot2), colourPixel(1, 3));

    // A second flattening copies the picture just read back, not the one
    // before it: the strokes of both colours stay.
    choose(kColourCategory, 5);
    EXPECT_EQ(view->getPaintLayerIndex(), 3);
    shown = screen();
    EXPECT_EQ(shown.at(kSpot1), colourPixel(1, 1));
    EXPECT_EQ(shown.at(kSpot2), colourPixel(1, 3));
    EXPECT_EQ(shown.at({320, 600}), cakePixel(1));
    EXPECT_EQ(view->checkInvariants(), "");
}

// Moves of at most 2 units erase nothing, yet count as painting: the next
// colour flattens.
TEST_F(CakePaintTest, MovesOfAtMostTwoDrawNothingButCountAsPainting) {
    startReady();
    choose(kColourCategory, 1);
    struct Case {
        float move;
        bool draws;
        int nextColour;
    };
    for (const Case c : {Case{2.0f, false, 2}, Case{2.5f, true, 3}}) {
        SCOPED_TRACE(c.move);
        const Vec2 from = c.draws ? kSpot2 : kSpot1;
        stroke({from, from + Vec2(c.move, 0)});
        EXPECT_TRUE(view->isPaintedSinceCapture());
        EXPECT_EQ(texelOf(view->currentPaintLayer(), from).a, c.draws ? 0 : 255);
        const int before = view->getPaintLayerIndex();
        choose(kColourCategory, c.nextColour);
        EXPECT_EQ(view->getPaintLayerIndex(), before + 1) << "flattened";
    }
}

TEST_F(CakePaintTest, ANewCakeStartsFromAFreshCopyInTheSameLayer) {
    startReady();
    choose(kColourCategory, 1);
    paintAt(kSpot1);
    const engine::RenderTexture* layer = view->currentPaintLayer();
    choose(kCakeCategory, 2);
    EXPECT_EQ(view->getPaintLayerIndex(), 0);
    EXPECT_EQ(texelOf(layer, kSpot2), kClear) << "cleared";
    EXPECT_EQ(screen().at(kSpot1), cakePixel(2));

    choose(kColourCategory, 4);
    EXPECT_EQ(view->currentPaintLayer(), layer) << "the cleared layer is used again";
    EXPECT_EQ(paintTargets(), 1);
    EXPECT_EQ(screen().at(kSpot1), cakePixel(2)) << "no stroke of the old cake";
    paintAt(kSpot1);
    EXPECT_EQ(screen().at(kSpot1), colourPixel(2, 4));
    EXPECT_EQ(view->checkInvariants(), "");
}

// A colour chosen and then a new cake: the eating starts with no paint
// layer in use, and flattens the bare cake.
TEST_F(CakePaintTest, EatingWithoutAPaintLayerFlattensTheBareCake) {
    startReady();
    choose(kColourCategory, 1);
    paintAt(kSpot1);
    choose(kDecorationCategory, 1);
    choose(kToppingCategory, 1);
    choose(kPlateCategory, 1);
    choose(kCakeCategory, 3);
    ASSERT_EQ(view->getPaintLayerIndex(), 0);
    eat();
    EXPECT_EQ(texelOf(view->getEatTarget(), kSpot1), cakePixel(3));
    EXPECT_FALSE(view->cake->isVisible());
    EXPECT_FALSE(view->cakeColor->isVisible());
    EXPECT_EQ(screen().at(kSpot1), cakePixel(3)) << "now shown by the eat target";
}

TEST_F(CakePaintTest, ABiteErasesTheBrushShapeAtScaleTwo) {
    startReady();
    choose(kColourCategory, 2);
    paintAt(kSpot1);
    useAllEndingWith(kPlateCategory);
    eat();
    const Vec2 bite{320, 700};
    ASSERT_EQ(texelOf(view->getEatTarget(), bite).a, 255);
    tapContent(bite);
    const engine::Image eaten = view->getEatTarget()->newImage();
    auto alphaAt = [&](Vec2 p) { return Screen::texel(eaten, int(p.x), int(p.y)).a; };
    EXPECT_EQ(alphaAt(bite), 0);
    EXPECT_EQ(alphaAt(bite + Vec2(2 * kBrushCore - 2, 0)), 0) << "the core at twice its size";
    EXPECT_EQ(alphaAt(bite - Vec2(0, 2 * kBrushCore - 2)), 0);
    EXPECT_GT(alphaAt(bite + Vec2(2 * kBrushCore + 8, 0)), 0) << "the soft rim";
    EXPECT_EQ(alphaAt(bite + Vec2(2 * kBrushRadius + 2, 0)), 255) << "nothing beyond the brush";
    EXPECT_EQ(countEffect("eatSound.mp3"), 1u);
    EXPECT_FALSE(view->tapHint->isVisible());
    EXPECT_EQ(view->plate->isVisible(), true) << "the plate stays under the bites";
}

// The rectangle's left, bottom and top edges (its right edge lies off a
// phone's screen): one unit outside does nothing, the edge itself bites.
TEST_F(CakePaintTest, TapsOutsideTheEatingRectangleNeitherBiteNorHideTheHint) {
    startReady();
    useAllEndingWith(kPlateCategory);
    eat();
    ASSERT_TRUE(view->tapHint->isVisible());
    for (const Vec2 outside : {Vec2{87, 700}, Vec2{300, 419}, Vec2{300, 1121}}) {
        SCOPED_TRACE(testing::Message() << outside.x << ", " << outside.y);
        tapContent(outside);
        EXPECT_EQ(countEffect("eatSound.mp3"), 0u);
        EXPECT_TRUE(view->tapHint->isVisible());
        EXPECT_EQ(view->checkInvariants(), "");
    }
    size_t bites = 0;
    for (const Vec2 edge : {Vec2{88, 700}, Vec2{300, 420}, Vec2{300, 1120}}) {
        SCOPED_TRACE(testing::Message() << edge.x << ", " << edge.y);
        tapContent(edge);
        EXPECT_EQ(countEffect("eatSound.mp3"), ++bites);
        EXPECT_FALSE(view->tapHint->isVisible());
    }
}

// When "BGS.png" cannot be written (a writable directory that is not one)
// or cannot be replaced (a directory of that name), painting, colours and
// eating go on on the layer the capture made, and no older picture shows.
TEST_F(CakePaintTest, PaintingGoesOnWhenThePictureCannotBeSaved) {
    for (const bool unwritableDirectory : {true, false}) {
        SCOPED_TRACE(unwritableDirectory ? "unwritable directory" : "BGS.png cannot be replaced");
        const std::string dir = writableDir() + (unwritableDirectory ? "blocked" : "stale") + "/";
        if (unwritableDirectory) {
            std::ofstream(writableDir() + "blocked") << "a file, not a directory";
            engine::FileUtils::getInstance()->setWritablePath(writableDir() + "blocked/");
        } else {
            std::filesystem::create_directories(dir + "BGS.png");
            std::ofstream(dir + "BGS.png/keep") << "a directory cannot be replaced by the picture";
            engine::FileUtils::getInstance()->setWritablePath(dir);
        }
        startReady();
        choose(kCakeCategory, 2);
        choose(kColourCategory, 1);
        paintAt(kSpot1);
        choose(kColourCategory, 2);
        EXPECT_EQ(view->getPhotoPicture(), nullptr);
        EXPECT_EQ(view->getPaintLayerIndex(), 2);
        paintAt(kSpot2);
        choose(kColourCategory, 3);
        const Screen shown = screen();
        EXPECT_EQ(shown.at(kSpot1), colourPixel(2, 1));
        EXPECT_EQ(shown.at(kSpot2), colourPixel(2, 2));
        EXPECT_EQ(shown.at({320, 600}), cakePixel(2)) << "unpainted";
        choose(kDecorationCategory, 1);
        choose(kToppingCategory, 1);
        choose(kPlateCategory, 1);
        eat();
        EXPECT_EQ(texelOf(view->getEatTarget(), kSpot1), colourPixel(2, 1));
        EXPECT_EQ(texelOf(view->getEatTarget(), kSpot2), colourPixel(2, 2));
        tapContent(kSpot1);
        EXPECT_EQ(texelOf(view->getEatTarget(), kSpot1), kClear);
        EXPECT_GE(countLog("could not be saved"), 2u);
        for (const std::string& missing : missingAssets()) EXPECT_EQ(missing.find("BGS"), std::string::npos) << missing;
        EXPECT_EQ(view->checkInvariants(), "");
        engine::FileUtils::getInstance()->setWritablePath(writableDir());
    }
}

// A render target that cannot be made when a colour follows painting (the
// content layer grown past what a target can hold, for that one choice):
// nothing is flattened, the layer and the colour stay, so no stroke changes
// colour and the picture of the earlier flattening does not come back
// over the strokes made since.
TEST_F(CakePaintTest, AFlatteningWithoutARenderTargetKeepsTheLayerAndItsColours) {
    startReady();
    choose(kCakeCategory, 2);
    choose(kColourCategory, 1);
    paintAt(kSpot1);
    choose(kColourCategory, 2);  // flattened: the earlier picture now exists
    ASSERT_NE(view->getPhotoPicture(), nullptr);
    paintAt(kSpot2);

    const engine::Size layerSize = view->contentLayer->getContentSize();
    const int failedBefore = engine::RenderTexture::failedCreationCount();
    view->contentLayer->setContentSize({float(engine::Image::kMaxSide + 1), layerSize.height});
    choose(kColourCategory, 4);
    view->contentLayer->setContentSize(layerSize);
    ASSERT_GT(engine::RenderTexture::failedCreationCount(), failedBefore) << "the flattening had no target";

    Screen shown = screen();
    EXPECT_EQ(shown.at(kSpot1), colourPixel(2, 1));
    EXPECT_EQ(shown.at(kSpot2), colourPixel(2, 2)) << "the strokes since the earlier flattening stay";
    EXPECT_EQ(shown.at({320, 600}), cakePixel(2)) << "unpainted";
    EXPECT_EQ(view->cakeColor->getTextureName(), "CakeD_CakeColor_2_2.png");

    // Painting goes on in the colour that is shown, and a later colour
    // flattens as usual.
    const Vec2 spot3{320, 750};
    strokeAcross(spot3.x - 20, spot3.x + 20, spot3.y);
    choose(kColourCategory, 5);
    shown = screen();
    EXPECT_EQ(shown.at(spot3), colourPixel(2, 2));
    EXPECT_EQ(shown.at(kSpot2), colourPixel(2, 2));
    EXPECT_EQ(view->cakeColor->getTextureName(), "CakeD_CakeColor_2_5.png");
    EXPECT_EQ(view->checkInvariants(), "");
}

// Files written from here on fail past `bytes` (a full disk, as the
// writer sees it); the process ignores the signal and sees the error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// An older "BGS.png" of a colour the cake never had lies in the writable
// directory, and the new picture cannot be written: the older one is gone
// before the save, so it is never read back over the newest strokes.
TEST_F(CakePaintTest, AFailedSaveNeverReadsBackAnOlderPicture) {
    const Color4B olderColour{7, 201, 99, 255};
    startReady();
    choose(kCakeCategory, 2);
    choose(kColourCategory, 1);
    paintAt(kSpot1);
    {
        engine::Image older(640, 1136);
        for (size_t i = 0; i + 3 < older.dataSize(); i += 4) {
            older.data()[i] = olderColour.r;
            older.data()[i + 1] = olderColour.g;
            older.data()[i + 2] = olderColour.b;
            older.data()[i + 3] = olderColour.a;
        }
        ASSERT_TRUE(older.saveToFile(savedPath(), true));
    }
    {
        FileSizeLimit diskFull(64);
        choose(kColourCategory, 3);
        engine::PictureSaver::getInstance()->waitForAll();
        advance(kPictureLoadDelay + kFrame);
    }
    EXPECT_GE(countLog("could not be saved"), 1u);
    EXPECT_FALSE(std::filesystem::exists(savedPath()));
    EXPECT_EQ(view->getPhotoPicture(), nullptr);
    paintAt(kSpot2);
    const Screen shown = screen();
    EXPECT_EQ(shown.at(kSpot1), colourPixel(2, 1));
    EXPECT_EQ(shown.at(kSpot2), colourPixel(2, 3));
    for (const Vec2 p : {kSpot1, kSpot2, Vec2{320, 600}, Vec2{150, 850}})
        EXPECT_NE(shown.at(p), olderColour) << p.x << ", " << p.y;
    EXPECT_EQ(view->checkInvariants(), "");
}

// --- painting without pixels: the sound, the hint -----------------------------

TEST_F(CakeTest, ThePaintingSoundPlaysAtMostOnceInOnePointOneSeconds) {
    startReady();
    choose(kColourCategory, 1);
    const Vec2 from{200, 600};
    touchBegan(onScreen(from));
    int moves = 0;
    auto moveFor = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += kFrame) touchMoved(onScreen(from + Vec2(float(++moves % 60), 0)));
    };
    moveFor(kPaintSoundGap - kFrame);  // moves one frame apart, the first at once
    EXPECT_EQ(countEffect("Mask Spread.mp3"), 1u);
    moveFor(2 * kFrame);
    EXPECT_EQ(countEffect("Mask Spread.mp3"), 2u);
    touchEnded(onScreen(from));
}

TEST_F(CakeTest, TheHintRunsOncePerCake) {
    startReady();
    chooseCategory(kColourCategory);
    tapNode(view->subThumbs[1]);
    EXPECT_TRUE(view->rubHint->isVisible());
    EXPECT_LT(view->rubHint->getPosition().distance(kRubHintStart), 7) << "one frame on its way";
    advance(kRubHintLeg);
    EXPECT_LT(view->rubHint->getPosition().distance(kRubHintPath[0]), 13);
    settle();
    stroke({{200, 600}, {220, 600}});
    EXPECT_FALSE(view->rubHint->isVisible()) << "a stroke hides it";
    choose(kColourCategory, 2);
    EXPECT_FALSE(view->rubHint->isVisible()) << "once per cake";
    choose(kCakeCategory, 4);
    choose(kColourCategory, 5);
    EXPECT_TRUE(view->rubHint->isVisible()) << "again for the new cake";
    chooseCategory(kDecorationCategory);
    EXPECT_FALSE(view->rubHint->isVisible()) << "a category change hides it";
    EXPECT_FALSE(view->isPaintArmed());
}

}  // namespace
}  // namespace caketest
