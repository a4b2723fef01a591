/*
 * Swaps the process-wide services in and out around the lifetime of one object. The constructor
 * records the old directories, points file access at the new ones, resets the process state and
 * then moves each service into its global place. The destructor starts with the scenes and the
 * application, and only then clears services, state and directories. The log output goes back
 * last, so messages logged during the teardown still reach the installed one.
 */
#include "game/core/Services.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture.h"
#include "engine/storage/AssetReader.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdNetwork.h"
#include "game/core/AdPlugins.h"
#include "game/core/Analytics.h"
#include "game/core/GameApplication.h"
#include "game/core/GameRandom.h"
#include "game/core/HostActivity.h"
#include "game/core/HostNatives.h"
#include "game/core/SceneRoutes.h"
#include "game/core/SharedState.h"

ServicesInstall::ServicesInstall(Services s) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before the setters below overwrite them; the destructor restores these two values.
    previousAssetDirs_ = files->getSearchPaths();
    previousWritableDir_ = files->writablePathSetting();
    files->setSearchPaths(std::move(s.assetDirs));
    files->setAssetReader(std::move(s.assets));
    files->setWritablePath(s.writableDir);
    files->clearMissingAssets();
    // Must follow setWritablePath, because the preferences are read from that directory.
    engine::UserDefault::getInstance()->reloadFromDisk();
    engine::setLogOutput(std::move(s.log));

    engine::Director::getInstance()->reset();
    engine::setTextureProvider(s.pictures);
    resetSharedState();
    HostNatives::resetHandlers();
    seedGameRandom(s.seed);

    setCurrentHost(std::move(s.host));
    setCurrentAdMob(std::move(s.adMob));
    setCurrentUnityAds(std::move(s.unityAds));
    setCurrentAnalytics(std::move(s.analytics));
    engine::AudioEngine::setBackend(std::move(s.audio));
    engine::setUrlOpener(std::move(s.addresses));
    setSceneRoutes(std::move(s.scenes));
}

ServicesInstall::~ServicesInstall() {
    // Scenes first: their nodes may still hold the services below.
    engine::Director::getInstance()->reset();
    // Goes while the services are still installed, so anything it does on its way out still finds
    // them.
    destroyApplication();
    engine::AudioEngine::end();
    engine::setUrlOpener(nullptr);
    setCurrentAnalytics(nullptr);
    setCurrentUnityAds(nullptr);
    setCurrentAdMob(nullptr);
    setCurrentHost(nullptr);
    // The provider is a raw pointer the caller owns, so it must not stay registered after this
    // object ends.
    engine::setTextureProvider(nullptr);

    HostNatives::resetHandlers();
    AdNetwork::setClock(nullptr);
    setHomeSceneFactory(nullptr);
    clearLevelSceneOverrides();
    setSceneRoutes({});
    resetSharedState();
    seedGameRandom(Services::kDefaultSeed);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetReader(nullptr);
    files->setSearchPaths(std::move(previousAssetDirs_));
    files->setWritablePath(previousWritableDir_);
    files->clearMissingAssets();
    engine::setLogOutput(nullptr);
}
