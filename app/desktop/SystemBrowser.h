// Opens an address in the desktop's browser (or whatever handles market:
// addresses) through xdg-open. The address is passed as one argument with no
// shell in between, and the launcher is reaped in the background.
#pragma once

#include <string>

namespace desktop {

// Starts `opener` (default "xdg-open") with `address` as its only argument.
// False (and one log line) when it could not be started.
bool openInSystemBrowser(const std::string& address, const char* opener = "xdg-open");

}  // namespace desktop
