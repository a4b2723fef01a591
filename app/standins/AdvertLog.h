// The log lines (tag "ads") of the stand-in advert networks, written the
// same way by the desktop's advert simulation and by a headless replay of
// a desktop recording, so that both traces hold the same lines: a
// full-screen advert the game opened, and each report the host or a plugin
// makes to the game, logged when it reaches the game.
#pragma once

#include <string>
#include <vector>

// "full-screen advert opened: AppLovin" (the host's networks), or with the
// advert's name when it is not the network's ("AdMob gameover").
void logAdvertOpened(const std::string& network, const std::string& advert);

// A host native (`native`, with `args`) or a plugin listener call (`event`
// about `advert`, with a Unity finish `state`) as it reaches the game.
void logReportToGame(const std::string& native, const std::vector<double>& args, const std::string& event,
                     const std::string& advert, const std::string& state);
