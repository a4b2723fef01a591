// A fresh engine whose pictures are real PNG files in a temporary
// directory (also the writable directory), loaded through the texture cache.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

// Gives each test an engine in a known state. SetUp resets the director, points the search path
// and the writable path at one new temporary directory, empties the texture cache and runs an
// empty scene. Tests write pictures there with writePicture, load them by bare name through the
// cache, and read drawn pixels back with at. A call to frame moves the engine on by one step,
// which is what scene changes and save reports wait for.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "pm-render-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        // The slash lets the fixture and the tests form a path as dir + name.
        dir += '/';
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir});
        engine::FileUtils::getInstance()->setWritablePath(dir);
        engine::FileUtils::getInstance()->clearMissingAssets();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::TextureCache::install();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // Must come first: running saves still need the directory, and their reports need the
        // frame that follows.
        engine::PictureSaver::getInstance()->waitForAll();
        frame();  // deliver the save reports
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(nullptr);
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setWritablePath("");
        std::error_code ec;
        // With the error_code overload a failed removal does not throw out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    static void frame() { engine::Director::getInstance()->stepFrame(); }

    // Writes a PNG of one straight colour (optionally a second colour in the
    // top-left quarter, to see orientation).
    void writePicture(const std::string& name, int w, int h, engine::Color4B color,
                      engine::Color4B corner = {0, 0, 0, 0}, bool marked = false) {
        engine::Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Image data is premultiplied, so straight {250, 0, 0, 128} is stored with a red
                // of about 125.
                const engine::Color4B c = engine::premultiply(marked && x < w / 2 && y < h / 2 ? corner : color);
                uint8_t* p = img.data() + (size_t(y) * w + x) * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        // A failure here returns only from this helper; the calling test is marked failed but runs
        // on.
        ASSERT_TRUE(img.saveToFile(dir + name, true));
    }

    // Pixel at target coordinate (x, y), origin bottom-left.
    static engine::Color4B at(const engine::Image& img, int x, int y) {
        // Rows are stored top first, so y is flipped: in an image 64 high, y = 30 reads row 33.
        const uint8_t* p = img.data() + (size_t(img.getHeight() - 1 - y) * img.getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::string dir;
    engine::Scene* scene = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const engine::Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
