// A headless game session drawing at a phone's 1080 x 2340 device pixels,
// on the generated placeholder assets, launched and one frame in: what the
// game and preference benchmarks measure their frames in.
#pragma once

#include <memory>
#include <string>

#include "app/headless/HeadlessSession.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

inline std::unique_ptr<headless::HeadlessSession> newPhoneSession(const std::string& writableDir) {
    engine::setLogToStderr(false);
    engine::TextureCache::install();
    headless::SessionConfig config;
    config.devicePixels = {1080, 2340};
    config.writableDir = writableDir;
#ifdef PM_BENCH_ASSET_DIR
    config.assetDirs = {PM_BENCH_ASSET_DIR};
#endif
    auto session = std::make_unique<headless::HeadlessSession>(config);
    session->launch();
    session->frame();
    return session;
}
