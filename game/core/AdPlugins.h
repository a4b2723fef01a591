// The two advert plugins as the game sees them: an AdMob-style plugin
// (interstitials and banners by name) and a Unity-Ads-style plugin
// (placements). Each can be initialised, given one listener, asked to cache
// (load) a named advert, asked whether it is ready and asked to show it.
//
// The phone build forwards every call to the app's AdMob and Unity Ads SDKs
// through its GameHost (app/android/PhoneServices.h), and the SDKs'
// callbacks come back by name (deliverAdMobEvent); tests install the recording
// plugins (RecordingAdPlugins.h); the desktop installs the simulation
// (DesktopAdSimulation.h). Until something is installed, a plugin that does
// nothing and is never ready is current.
//
// Threads: the game calls the plugins on the main thread. A plugin may call
// its listener on any thread; the listener is responsible for moving the
// work to the main thread (AdNetwork does).
#pragma once

#include <memory>
#include <string>
#include <vector>

// The AdMob interstitial the game caches.
inline constexpr const char* kAdMobInterstitial = "gameover";
// The Unity Ads full-screen placement the game shows.
inline constexpr const char* kUnityInterstitial = "Interstitial_Android";

// Notifications of the AdMob-style plugin; all optional.
class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void onAdMobLoaded(const std::string& name) {}
    virtual void onAdMobFailedToLoad(const std::string& name, const std::string& message) {}
    virtual void onAdMobClicked(const std::string& name) {}
    // A full-screen advert is about to cover the game.
    virtual void onAdMobWillPresentFullScreen(const std::string& name) {}
    // The player dismissed a full-screen advert; the game is visible again.
    virtual void onAdMobDismissedFullScreen(const std::string& name) {}
    virtual void onAdMobBannerShown(const std::string& name) {}
};

class AdMobPlugin {
public:
    virtual ~AdMobPlugin() = default;
    virtual void init() = 0;
    // The listener is not owned and must stay alive while registered;
    // null unregisters.
    virtual void setListener(AdMobListener* listener) = 0;
    // Starts loading the named advert; a loaded advert stays cached until it
    // has been shown.
    virtual void cache(const std::string& name) = 0;
    virtual bool isAvailable(const std::string& name) = 0;
    // Shows the named advert if it is cached; otherwise nothing.
    virtual void show(const std::string& name) = 0;
};

// How a Unity Ads advert ended; the game treats every state as closed.
enum class UnityAdsFinishState { Error, Skipped, Completed };
const char* toString(UnityAdsFinishState state);

// Notifications of the Unity-Ads-style plugin; all optional.
class UnityAdsListener {
public:
    virtual ~UnityAdsListener() = default;
    virtual void unityAdsReady(const std::string& placement) {}
    virtual void unityAdsDidStart(const std::string& placement) {}
    virtual void unityAdsDidFinish(const std::string& placement, UnityAdsFinishState state) {}
    virtual void unityAdsDidError(int error, const std::string& message) {}
    virtual void unityAdsDidClick(const std::string& placement) {}
    virtual void unityAdsBannerDidLoad(const std::string& placement) {}
    virtual void unityAdsBannerDidShow(const std::string& placement) {}
    virtual void unityAdsBannerDidHide(const std::string& placement) {}
    virtual void unityAdsBannerDidError(const std::string& message) {}
};

class UnityAdsPlugin {
public:
    virtual ~UnityAdsPlugin() = default;
    virtual void init() = 0;
    // Same contract as AdMobPlugin::setListener.
    virtual void setListener(UnityAdsListener* listener) = 0;
    virtual void cache(const std::string& placement) = 0;
    virtual bool isReady(const std::string& placement) = 0;
    // Shows the placement if it is ready; otherwise nothing.
    virtual void show(const std::string& placement) = 0;
};

// The listener events as the SDKs name them ("onAdMobLoaded",
// "unityAdsDidFinish", ...): what a host reports and what the headless
// script's `plugin` command plays.
const std::vector<std::string>& pluginEventNames();
// Calls the listener method `event` names with the advert or placement
// `name`; `detail` is the failure message of "onAdMobFailedToLoad",
// "unityAdsDidError" and "unityAdsBannerDidError" (empty: a stock message)
// and the state of "unityAdsDidFinish" ("completed", "skipped", "error";
// anything else counts as completed). False, and nothing called, for an
// event of the other plugin or an unknown one.
bool deliverAdMobEvent(AdMobListener& listener, const std::string& event, const std::string& name,
                       const std::string& detail);
bool deliverUnityAdsEvent(UnityAdsListener& listener, const std::string& event, const std::string& name,
                          const std::string& detail);

// The plugins in use. Main thread only. Installing null restores the
// do-nothing plugin; the previous one is released when nothing else holds it.
AdMobPlugin& currentAdMob();
void setCurrentAdMob(std::shared_ptr<AdMobPlugin> plugin);
UnityAdsPlugin& currentUnityAds();
void setCurrentUnityAds(std::shared_ptr<UnityAdsPlugin> plugin);
