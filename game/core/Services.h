// What a front end gives the game: one slot per service the game takes from
// the platform, each empty by default, which stands for the do-nothing
// version the game runs with when nothing is installed (the absent host,
// never-ready advert plugins, dropped analytics, silent audio, assets from
// the search directories, addresses logged only, the log on stderr, no
// pictures, the engine's default directories, seed 1).
//
// The headless session, the desktop, the test fixture and the phone each
// fill one value and hand it to a ServicesInstall, which puts every slot in
// place and, when it ends, puts every default back (the directories go back
// to those set before it, so that a run's preferences stay readable after
// it and no test ever opens the player's own store), together with the
// process state a run leaves behind (the Director, the application object,
// the shared globals, the natives' handlers and the test seams: level-scene
// overrides, the home scene factory, the advert clock). The game keeps
// reading its services where it always did: currentHost(), currentAdMob(),
// the audio engine, FileUtils.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Url.h"
#include "game/core/SceneRoutes.h"

namespace engine {
class AssetReader;
class TextureProvider;
}  // namespace engine

class HostActivity;
class AdMobPlugin;
class UnityAdsPlugin;
class Analytics;

struct Services {
    static constexpr uint32_t kDefaultSeed = 1;

    std::shared_ptr<HostActivity> host;
    std::shared_ptr<AdMobPlugin> adMob;
    std::shared_ptr<UnityAdsPlugin> unityAds;
    std::shared_ptr<Analytics> analytics;
    std::unique_ptr<engine::AudioBackend> audio;
    std::shared_ptr<engine::AssetReader> assets;  // empty: the search directories
    engine::UrlOpener addresses;
    engine::LogOutput log;                        // empty: stderr
    engine::TextureProvider* pictures = nullptr;  // not owned; must outlive the install
    // Preferences and saved pictures; empty: the engine's default.
    std::string writableDir;
    // Searched in order for packaged assets; empty keeps none.
    std::vector<std::string> assetDirs;
    uint32_t seed = kDefaultSeed;  // both random sources
    // The first scene and the home button's scene; empty opens none. Every
    // front end playing the game puts gameSceneRoutes() here
    // (game/screens/GameScenes.h).
    SceneRoutes scenes;
};

// Installs a Services value for as long as it lives; one at a time, main
// thread only. Installing also starts from a fresh process state (reset
// Director, shared globals and natives' handlers, no recorded asset
// problems, preferences read from the writable directory).
class ServicesInstall {
public:
    explicit ServicesInstall(Services services);
    ~ServicesInstall();
    ServicesInstall(const ServicesInstall&) = delete;
    ServicesInstall& operator=(const ServicesInstall&) = delete;

private:
    std::vector<std::string> previousAssetDirs_;
    std::string previousWritableDir_;
};
