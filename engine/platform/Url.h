// Opening an address in the system browser or the store.
//
// The engine only checks the address and hands it to the opener that the
// front end installed: the desktop starts the system browser, the headless
// runner records it, the Android host opens an intent. Only http, https and
// market addresses are passed on; anything else (a file path, a shell
// fragment, a control character) is refused with one log line.
#pragma once

#include <functional>
#include <string>

namespace engine {

using UrlOpener = std::function<void(const std::string& address)>;

// True when the address was handed to the opener.
bool openURL(const std::string& address);
// Replaces the opener; null removes it (addresses are then logged only).
void setUrlOpener(UrlOpener opener);
// http://, https:// or market:// followed by printable ASCII without
// spaces, at most 2048 characters.
bool isOpenableAddress(const std::string& address);

}  // namespace engine
