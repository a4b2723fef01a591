// The game in a desktop window: the phone-shaped window, sound through
// SDL2_mixer, the system browser for addresses, and the desktop's stand-ins
// for the host activity and the advert networks.
//
// Keys besides the back key (Escape, Backspace) simulate the host:
//   N  network on/off (the answer to the host's network check)
//   H  next banner height (150, 234, 300 pixels)
//   F  banner fails / comes back
//   S  skip a Unity advert (any other key closes a full-screen advert)
//   M  minimise (the game goes to the background; restoring brings it back)
// The exit dialog the game asks for shows over the game: Y or Enter (or a
// click on YES) quits, N or Escape (or a click on NO) goes back to the game.
// A full-screen advert shows CLOSE, and SKIP for a Unity advert, the only
// network whose adverts can be skipped.
#pragma once

#include <optional>

#include "app/desktop/DesktopOverlay.h"
#include "app/game/GameOptions.h"
#include "app/standins/DesktopAdSimulation.h"

// What covers the game: the full-screen advert if one is up, else the exit
// dialog if it is open, else nothing.
std::optional<desktop::Curtain> curtainFor(const std::optional<DesktopAdSimulation::FullScreenAd>& advert,
                                           bool exitDialogOpen);

// Returns the process exit status. Without a display it runs headless.
int runDesktopGame(const GameOptions& options);
