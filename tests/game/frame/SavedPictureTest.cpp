// Saving a picture over an older file of the same name and reading it back:
// a save that fails leaves no older picture to be read, and reading a
// picture that is not there gives nothing without a missing asset.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "game/frame/SceneCapture.h"
#include "tests/game/frame/CanvasActivity.h"
#include "tests/support/GameTest.h"

namespace drawtest {
namespace {

struct Outcome {
    int calls = 0;
    bool ok = false;
};

class SavedPictureTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        pmtest::GameTest::SetUp();
        pixels_ = canvasPictures(textures());
        engine::setTextureProvider(pixels_.get());
        runScene(CanvasActivity::createScene());
        activity = find<CanvasActivity>("CakeDecoration");
        ASSERT_NE(activity, nullptr);
        activity->canvas.copy({activity->card});
    }
    void TearDown() override {
        finishSaves();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(&textures());
        pmtest::GameTest::TearDown();
    }
    void finishSaves() {
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
    }
    frame::PictureSave save(Outcome& outcome, bool replaceOlder) const {
        frame::PictureSave s;
        s.fileName = "BGS.png";
        s.emptyTextureCache = true;
        s.replaceOlder = replaceOlder;
        s.done = [&outcome](bool ok, const std::string&) {
            ++outcome.calls;
            outcome.ok = ok;
        };
        return s;
    }
    std::string path() const { return writableDir() + "BGS.png"; }
    static engine::Color4B texelAt(const engine::Sprite* picture, engine::Vec2 p) {
        const engine::Texture* t = picture->getTexture();
        const uint8_t* px =
            &t->pixels()[(size_t(t->getPixelsHigh() - 1 - int(p.y)) * size_t(t->getPixelsWide()) + size_t(p.x)) * 4];
        return {px[0], px[1], px[2], px[3]};
    }

    std::unique_ptr<pmtest::PaintedTextures> pixels_;
    CanvasActivity* activity = nullptr;
};

TEST_F(SavedPictureTest, TheNewPictureIsReadBackOnceItsSaveIsDone) {
    Outcome outcome;
    frame::saveToFile(activity->canvas.target(), save(outcome, /*replaceOlder=*/true));
    engine::Sprite* picture = frame::loadSavedPicture(path());  // before the save has reported
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(texelAt(picture, kCardAt), kCardColour);
    finishSaves();
    EXPECT_TRUE(outcome.ok);
}

// An older picture of the name: a save that cannot be made removes it when
// asked to, so nothing stale can be read back; otherwise it stays.
TEST_F(SavedPictureTest, AFailedSaveLeavesNoOlderPictureWhenItReplacesOlder) {
    for (const bool replaceOlder : {true, false}) {
        SCOPED_TRACE(replaceOlder ? "replacing older" : "keeping older");
        Outcome first;
        frame::saveToFile(activity->canvas.target(), save(first, false));
        finishSaves();
        ASSERT_TRUE(first.ok);
        Outcome failed;
        frame::saveToFile(nullptr, save(failed, replaceOlder));
        finishSaves();
        EXPECT_EQ(failed.calls, 1);
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(std::filesystem::exists(path()), !replaceOlder);
        EXPECT_EQ(frame::loadSavedPicture(path()) == nullptr, replaceOlder);
    }
    for (const std::string& missing : missingAssets())
        EXPECT_EQ(missing.find("BGS.png"), std::string::npos) << "a picture that is not there is no missing asset";
}

TEST_F(SavedPictureTest, ANameThatCannotBeReplacedIsNotSavedOver) {
    std::filesystem::create_directories(path());
    std::ofstream(path() + "/keep") << "in the way";
    Outcome outcome;
    frame::saveToFile(activity->canvas.target(), save(outcome, /*replaceOlder=*/true));
    finishSaves();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(frame::loadSavedPicture(path()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(path() + "/keep"));
}

}  // namespace
}  // namespace drawtest
