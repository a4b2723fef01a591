// The services of the host activity that embeds the game: the exit dialog,
// the share sheet, its advert networks and the network check. On a phone
// these are static Java methods reached through JNI (app/android); on the
// desktop and in tests a host written in C++ stands in.
//
// Every method returns at once. A host that cannot perform a call does
// nothing and answers false, the same as a phone whose host activity lacks
// the method. Called on the main thread only.
#pragma once

#include <memory>
#include <string>

class HostActivity {
public:
    virtual ~HostActivity() = default;

    // "AlertDialougeBox" (I)V: show the exit confirmation dialog; the host
    // quits if the player confirms. The game passes 0.
    virtual void alertDialougeBox(int value) = 0;
    // "callShare" (Ljava/lang/String;)V: open the share sheet with `text`
    // (UTF-8).
    virtual void callShare(const std::string& text) = 0;
    // "allLoadAd" ()V: load the host's advert networks.
    virtual void allLoadAd() = 0;
    // "SetBannerAndInterstitial" ()V: start banner and full-screen handling.
    virtual void setBannerAndInterstitial() = 0;
    // "displayAppLovinBennerAd" ()V: show the AppLovin banner.
    virtual void displayAppLovinBennerAd() = 0;
    // "displayAppLovinFullAd" ()Z: show an AppLovin full-screen advert if
    // one is loaded.
    virtual bool displayAppLovinFullAd() = 0;
    // "displayIronSourceFullAd" ()Z: the same for IronSource.
    virtual bool displayIronSourceFullAd() = 0;
    // "NetworkisConnected" ()Z: true only when a network is available.
    virtual bool networkIsConnected() = 0;

    // The photo shoot's picture was saved at `path` (a full path in the
    // writable directory), so that the app can offer it to the device's
    // gallery. Nothing else depends on it; hosts without a gallery ignore it.
    virtual void pictureSaved(const std::string& path) {}
};

// The host the game talks to. Until a front end installs one, a host that
// does nothing and answers false is current. Main thread only.
HostActivity& currentHost();
// Installs `host` (null restores the do-nothing host). The previous host is
// released when nothing else holds it.
void setCurrentHost(std::shared_ptr<HostActivity> host);
