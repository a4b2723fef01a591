// The phone's services, each forwarding to the app's GameHost object: the
// audio back end (the host plays, the engine's facade keeps every sound
// rule), the asset reader (the app's package), the AdMob, Unity Ads and
// analytics plugins, the address opener and the log. The game's side of
// each stays as on the desktop: the scheme allow-list of addresses, the
// missing-asset reports, the advert coordinator's rules.
#pragma once

#include <memory>
#include <string>

#include "game/core/Services.h"

class JavaGameHost;

// Fills every slot of `services` that the phone serves: the host activity
// (its static methods; the saved photo goes to `host`), and, given the
// app's GameHost, sound, adverts, analytics, addresses and the log. Assets
// come from the package only when `assetsFromPackage` (the app gave no
// asset directory). Without a GameHost the other slots keep their
// defaults: silent, never-ready adverts, stderr.
void fillPhoneServices(Services& services, const std::shared_ptr<JavaGameHost>& host, bool assetsFromPackage);

// The log's output to the host (its log method: the line's priority, tag
// and text), also used from the moment the app hands its host over, before
// the game launches.
engine::LogOutput hostLog(const std::shared_ptr<JavaGameHost>& host);

// A listener event the host reports for the AdMob or Unity Ads plugin (see
// pluginEventNames()), from any thread: queued for the main thread, where
// it reaches the listener the game registered with the host's plugin (it
// is dropped with a log line when there is none). False, and nothing
// queued, for an unknown event and while too many reports wait already
// (Director::postReport).
bool reportPluginEvent(const std::string& event, const std::string& name, const std::string& detail);
