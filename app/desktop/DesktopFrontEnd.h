// The game in a desktop window: the phone-shaped window, sound through
// SDL2_mixer, the system browser for addresses, and the desktop's stand-ins
// for the host activity and the advert networks.
//
// Keys besides the back key (Escape, Backspace) simulate the host:
//   N  network on/off (the answer to the host's network check)
//   H  next banner height (150, 234, 300 pixels)
//   F  banner fails / comes back
//   S  close the full-screen advert as skipped (any click or key closes it)
//   M  minimise (the game goes to the background; restoring brings it back)
// The exit dialog the game asks for shows over the game: Y or Enter quits,
// N or Escape goes back to the game.
#pragma once

#include "app/game/GameOptions.h"

// Returns the process exit status. Without a display it runs headless.
int runDesktopGame(const GameOptions& options);
