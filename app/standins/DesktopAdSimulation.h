// Adverts on the desktop: stands in for the two ad plugins and for the
// advert side of the host activity, so the game's advert paths can be seen
// and played without a phone.
//
// - Full-screen adverts (AdMob "gameover" once cached, the Unity placement,
//   and the host's AppLovin and IronSource adverts when the wrapped host
//   answers that it has one) open an overlay that covers the game until the
//   player closes it with a click or a key. Closing reports what the real
//   network reports: the AdMob dismissal, the Unity finish (completed, or
//   skipped), or the host native "fulladCloseAnroid".
// - The host's banner, once asked for, reports its height through the host
//   native "bannerAdScaleGet", so the running scene squeezes. A switch makes
//   the banner fail ("bannerAdScaleFaild": the squeeze is undone) and brings
//   it back.
// - Every report it makes to the game (a host native, a plugin listener
//   call) is also handed to an observer, so that a recording of the
//   session can replay it where no simulation runs.
//
// This class draws nothing and reads no input device: the front end asks
// what is on screen (fullScreenAd(), bannerVisible()) and forwards the
// player's clicks and keys. Main thread only. The host and plugins it hands
// out share its state and stay valid after the simulation object is gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/AdPlugins.h"
#include "game/core/HostActivity.h"

class DesktopAdSimulation {
public:
    enum class Network { AdMob, UnityAds, AppLovin, IronSource };
    struct FullScreenAd {
        Network network;
        std::string name;  // the advert or placement name; the network's name for host adverts
    };

    // `innerHost` keeps answering everything else (network check, share,
    // exit dialog) and decides whether AppLovin and IronSource have an advert;
    // null uses a RecordingHost (network on, adverts available).
    explicit DesktopAdSimulation(std::shared_ptr<HostActivity> innerHost, float bannerHeightPixels = 150);

    // Makes the simulation's host and both plugins current.
    void install();
    std::shared_ptr<HostActivity> host() const;
    std::shared_ptr<AdMobPlugin> adMob() const;
    std::shared_ptr<UnityAdsPlugin> unityAds() const;

    // --- what the front end draws --------------------------------------------
    std::optional<FullScreenAd> fullScreenAd() const;
    bool bannerVisible() const;
    float bannerHeightPixels() const;

    // --- what the front end forwards -------------------------------------------
    // A click or key while a full-screen advert is up closes it. Answers true
    // when the input was used, so the game must not see it. `skipped` makes a
    // Unity advert report "skipped" instead of "completed".
    bool closeFullScreenAd(bool skipped = false);
    // A new banner height; a visible banner reports it at once. Unusable
    // heights reach the game and are refused there, as on a phone.
    void setBannerHeightPixels(float heightPixels);
    // Fails the banner (hidden, squeeze undone) or brings it back (shown,
    // height reported again if the game had asked for it).
    void toggleBannerFailure();
    bool bannerFailing() const;

    static const char* networkName(Network network);

    // A report to the game: a host native (`native`, with `args`) or an
    // advert plugin listener call (`event`, the advert's `name`, and for a
    // Unity finish its `state`: "completed" or "skipped"). Names are the
    // ones a headless script uses.
    struct Report {
        std::string native;
        std::vector<double> args;
        std::string event;
        std::string name;
        std::string state;
    };
    // Called after each report has reached the game; null for none. The
    // simulation does not log its reports: the front end logs each one
    // (logReportToGame) when it reaches the game, as a replay does.
    void setReportObserver(std::function<void(const Report&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
    std::shared_ptr<HostActivity> host_;
    std::shared_ptr<AdMobPlugin> adMob_;
    std::shared_ptr<UnityAdsPlugin> unityAds_;
};
