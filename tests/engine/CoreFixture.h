// A fresh engine for each test: the Director reset, a running empty scene,
// pictures known by size only.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::getInstance()->reset();
        engine::setTextureProvider(&pictures);
        pictures.add("box.png", 100, 50);
        pictures.add("big.png", 200, 300);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();  // the scene becomes the running one
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::setTextureProvider(nullptr);
    }
    static void frame() { engine::Director::getInstance()->stepFrame(); }
    static void advance(double s) { engine::Director::getInstance()->advance(s); }

    engine::SizeTableTextureProvider pictures;
    engine::Scene* scene = nullptr;
};
