// The advert coordinator: starts the advert services, shows full-screen
// adverts in a fixed rotation over three networks (AppLovin, Unity Ads,
// IronSource), mutes the game while a plugin advert covers it, records when
// the last full-screen advert closed, and receives the advert notifications
// of the plugins and of the host activity.
//
// A layer that is never added to a scene; created on first use and kept for
// the life of the process. The game calls it on the main thread. Plugin
// listener calls may arrive on any thread: they are posted to the main
// thread and act at the start of the next frame. Host natives reach it
// through HostNatives, which posts them the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "game/core/AdPlugins.h"

class AdNetwork : public engine::Layer, public AdMobListener, public UnityAdsListener {
public:
    static AdNetwork* getInstance();

    // Installs the coordinator's host natives; nothing else to build.
    bool init() override;

    // --- start-up (the splash screen) ----------------------------------------
    // Host "allLoadAd", then "SetBannerAndInterstitial".
    void AndroidAllAdLoad();
    // Initialises the AdMob, Unity Ads and analytics plugins.
    void initPlugkit();
    // Registers as listener of both ad plugins, enables analytics, caches the
    // AdMob interstitial and asks the host for its banner.
    void loadPlugkit();

    // --- full-screen adverts ---------------------------------------------------
    void DisplayAppLovinFullAd();  // host "displayAppLovinFullAd"; its answer is not used
    void showUnityFullAd();        // the Unity placement, only if it is ready
    void ShowIronSourceFullAd();   // host "displayIronSourceFullAd"; its answer is not used
    // The common end of every full-screen advert: sound back on, and the close
    // time stored in "AdDisplayTime" and "AdCounter".
    void FullAdComplateTapCloseBtn();

    // The loading screen's pacing test, run once per visit: stamps
    // AdDisplayTime with now and AdCounter with the stored close time, and
    // answers whether this visit shows an advert (not coming from the title,
    // a network, and the last close more than SECOND_AFTER_AD seconds ago).
    bool isFullAdDue();
    // The rotation step, 1 s into an advert visit: if still not coming from
    // the title and the network is still there, asks the next network of the
    // rotation for an advert; then clears IscomeFromMS.
    void showNextFullAd();

    // --- host natives ------------------------------------------------------------
    // "bannerAdScaleGet": squeeze the running scene for a banner this tall.
    void bannerAdScaleGet(float heightPixels);
    // "bannerAdScaleFaild": undo the squeeze.
    void bannerAdScaleFaild();
    // "bannerAdNotShow": nothing.
    void bannerAdNotShow() {}
    // Points the advert natives of HostNatives at the coordinator, creating it
    // if needed when one arrives. Called by init(); start-up may call it again
    // after HostNatives::resetHandlers().
    static void installHostNatives();

    // --- time --------------------------------------------------------------------
    // Whole seconds since the epoch; tests replace the clock (null restores
    // the system clock).
    static int64_t nowSeconds();
    static void setClock(std::function<int64_t()> clock);
    // The close time stored as 32 bits, widened back next to `now`: the latest
    // moment not after `now` with the same low 32 bits, so that `now` minus it
    // is never negative (a clock set back, or a value from another device,
    // cannot stop adverts for good) and it keeps working after 2038. A value
    // never written reads 0.
    static int64_t widenStoredTime(int32_t stored, int64_t now);
    // What the preferences keep of a time: its low 32 bits.
    static int32_t truncateTime(int64_t seconds);

    // --- plugin listeners (any thread) --------------------------------------------
    void onAdMobWillPresentFullScreen(const std::string& name) override;
    void onAdMobDismissedFullScreen(const std::string& name) override;
    void unityAdsDidStart(const std::string& placement) override;
    void unityAdsDidFinish(const std::string& placement, UnityAdsFinishState state) override;

private:
    AdNetwork() = default;
};
