/*
 * Checks an address for an accepted scheme, length and character range, then passes it to a
 * callback installed at run time. The callback sits in one mutex-guarded slot; openURL copies it
 * out and calls it unlocked, so an opener may itself call setUrlOpener without deadlock.
 */
#include "engine/platform/Url.h"

#include <cctype>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "url";
constexpr size_t kMaxAddress = 2048;

struct OpenerSlot {
    std::mutex mutex;
    UrlOpener opener;
};
// Built on first use, so an opener can be installed even during static initialisation.
OpenerSlot& slot() {
    static OpenerSlot s;
    return s;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return text.size() > i;  // a scheme alone is not an address
}

// The address as it may appear in a log line: control bytes escaped.
std::string printable(const std::string& address) {
    std::string out;
    for (unsigned char c : address.substr(0, 200)) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            // High nibble first: byte 0x0a becomes \x0a. An unsigned c keeps both indexes within
            // 0..15.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (address.size() > 200) out += "...";
    return out;
}

}  // namespace

bool isOpenableAddress(const std::string& address) {
    if (address.size() > kMaxAddress) return false;
    if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://") &&
        !startsWithNoCase(address, "market://"))
        return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool openURL(const std::string& address) {
    if (!isOpenableAddress(address)) {
        warn(kTag, "refused address: %s", printable(address).c_str());
        return false;
    }
    UrlOpener opener;
    {
        std::lock_guard lock(slot().mutex);
        opener = slot().opener;
    }
    if (!opener) {
        // Logged unescaped, since the check above admits only printable ASCII.
        log(kTag, "no address opener; not opened: %s", address.c_str());
        return false;
    }
    opener(address);
    return true;
}

void setUrlOpener(UrlOpener opener) {
    std::lock_guard lock(slot().mutex);
    slot().opener = std::move(opener);
}

}  // namespace engine
