// The photo's pixels: the file holds the scene squeezed to 0.7 about the
// content layer's centre, the frame shows what the file holds, and a
// second photo replaces the file while the first stays on show beneath.
// The backgrounds are solid colours; every other picture has a size but
// no pixels, so only the background shows in the photo.

#include <filesystem>
#include <fstream>

#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/activities/PhotoShootFixture.h"
#include "tests/support/PaintedTextures.h"

namespace photoshoottest {
namespace {

const engine::Color4B kSecondColour{40, 160, 90, 255};
const engine::Color4B kFifthColour{200, 60, 140, 255};
const engine::Color4B kClear{0, 0, 0, 0};

// Pixel (x, y) of a texture, y counted from the bottom as the scene counts.
engine::Color4B texel(const engine::Texture* t, int x, int y) {
    const int row = t->getPixelsHigh() - 1 - y;
    const uint8_t* p = &t->pixels()[(size_t(row) * size_t(t->getPixelsWide()) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class PhotoShootPixelTest : public PhotoShootTest {
protected:
    void SetUp() override {
        PhotoShootTest::SetUp();
        // Backgrounds 2 and 5 solid, at the placeholder's size.
        pixels_ = std::make_unique<pmtest::PaintedTextures>(textures());
        pixels_->paint("PhotoShoot_Bg_2.png", pmtest::solidShade(kSecondColour), {860, 1400});
        pixels_->paint("PhotoShoot_Bg_5.png", pmtest::solidShade(kFifthColour), {860, 1400});
        engine::setTextureProvider(pixels_.get());
    }
    void TearDown() override {
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(&textures());
        PhotoShootTest::TearDown();
    }
    std::unique_ptr<pmtest::PaintedTextures> pixels_;
};

TEST_F(PhotoShootPixelTest, TheFileHoldsTheSqueezedSceneAndASecondPhotoReplacesIt) {
    toFrameReady(2);
    const engine::Texture* first = view->getPhotoPicture()->getTexture();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->hasPixels());
    EXPECT_EQ(first->getPixelsWide(), int(ViewResolutionSize.width));
    EXPECT_EQ(first->getPixelsHigh(), int(ViewResolutionSize.height));
    const int middle = first->getPixelsHigh() / 2;
    // 860 wide at 0.7 about the middle: 602 wide, from x 19 to 621.
    EXPECT_EQ(texel(first, 320, middle), kSecondColour);
    EXPECT_EQ(texel(first, 25, middle), kSecondColour);
    EXPECT_EQ(texel(first, 12, middle), kClear);
    EXPECT_EQ(texel(first, 628, middle), kClear);

    developPhoto();
    closePhoto();
    chooseBackground(5);
    pressCamera();
    advance(kFrameReady);
    const engine::Texture* second = view->getPhotoPicture()->getTexture();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->hasPixels());
    EXPECT_EQ(texel(second, 320, middle), kFifthColour) << "read from the file the second photo wrote";
    EXPECT_EQ(texel(first, 320, middle), kSecondColour) << "the first photo stays as it was, underneath";
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage(view->savedPhotoPath()), second);
}

// Each photo shows what its own capture saved. Here the encoder is kept
// busy, so the first photo's save reports success only after the second
// photo was taken, into a directory where its save fails: the second
// photo must show its own picture from memory, not the first one's file.
TEST_F(PhotoShootPixelTest, ALateReportOfTheFirstSaveDoesNotDecideWhatTheSecondPhotoShows) {
    startReady();
    openList();
    chooseBackground(2);
    // Noise encodes slowly: the photo saves queue behind it for a while.
    engine::Image noise(3000, 3000);
    uint32_t x = 2027;
    for (size_t i = 0; i < noise.dataSize(); ++i)
        noise.data()[i] = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    engine::PictureSaver::getInstance()->save(std::move(noise), writableDir() + "busy.png", true, nullptr);

    tapNode(camera());
    advance(kFrameReady);
    developPhoto();
    closePhoto();
    chooseBackground(5);
    const std::string blocker = writableDir() + "not-a-directory";
    std::ofstream(blocker) << "x";
    engine::FileUtils::getInstance()->setWritablePath(blocker + "/");
    tapNode(camera());
    ASSERT_GE(engine::PictureSaver::getInstance()->pendingCount(), 2u)
        << "the first photo's save ended before the second photo: the encoder was not kept busy";

    engine::PictureSaver::getInstance()->waitForAll();
    frames(1);  // both reports: the first one's success, the second one's failure
    ASSERT_TRUE(std::filesystem::exists(writableDir() + "Vellmora_PS.png")) << "the first photo was saved";
    // Back where the first photo's file can be read, before the second
    // photo comes in.
    engine::FileUtils::getInstance()->setWritablePath(writableDir());
    advance(kFrameReady);
    EXPECT_EQ(view->savedPhotoPath(), "");
    const engine::Texture* second = view->getPhotoPicture()->getTexture();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->hasPixels());
    EXPECT_EQ(texel(second, 320, second->getPixelsHigh() / 2), kFifthColour) << "the second capture, from memory";
}

}  // namespace
}  // namespace photoshoottest
