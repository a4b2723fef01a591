/*
 * Carries calls made on the host's threads over to the main thread. An entry point names a slot of
 * the handler table and gives it to post, which queues a closure with the Director. When the
 * closure runs, it looks the slot up and calls it, or logs the native if the slot is empty. The
 * entry points never read the table themselves, so it needs no lock.
 */
#include "game/core/HostNatives.h"

#include <set>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/core/AppSettings.h"
#include "game/core/NativeBridge.h"

namespace {

constexpr const char* kTag = "HostNatives";

HostNatives::Handlers defaultHandlers() {
    HostNatives::Handlers h;
    h.soundOn = [] { NativeBridge::getInstance()->SoundOn(); };
    h.soundOff = [] { NativeBridge::getInstance()->SoundOff(); };
    return h;
}

// Logs a native whose handler is missing, once per native.
void reportUnhandled(const char* native) {
    static std::set<std::string> reported;
    // insert answers true only for a name not seen before, which limits a repeated native to a
    // single log line.
    if (reported.insert(native).second) {
        engine::log(kTag, "host native %s arrived with no handler; dropped", native);
    }
}

// Queues `slot`'s handler with its arguments for the next frame. The slot
// is read when the work runs, so a handler installed in between is used.
template <class Slot, class... Args>
void post(const char* native, Slot HostNatives::Handlers::*slot, Args... args) {
    // The arguments are copied because the caller has returned by the time this runs. `native` is
    // kept as a bare pointer, so pass a string literal.
    engine::Director::getInstance()->postReport([native, slot, args...] {
        const auto& handler = HostNatives::handlers().*slot;
        if (handler) {
            handler(args...);
        } else {
            reportUnhandled(native);
        }
    });
}

}  // namespace

HostNatives::Handlers& HostNatives::handlers() {
    static Handlers h = defaultHandlers();
    return h;
}

void HostNatives::resetHandlers() { handlers() = defaultHandlers(); }

void HostNatives::soundOn() { post("soundOn", &Handlers::soundOn); }
void HostNatives::soundOff() { post("soundOff", &Handlers::soundOff); }
void HostNatives::fulladCloseAnroid() { post("fulladCloseAnroid", &Handlers::fullAdClosed); }
void HostNatives::bannerAdScaleGet(float height) { post("bannerAdScaleGet", &Handlers::bannerHeight, height); }
void HostNatives::bannerAdScaleFaild() { post("bannerAdScaleFaild", &Handlers::bannerFailed); }
void HostNatives::bannerAdNotShow() { post("bannerAdNotShow", &Handlers::bannerNotShown); }

const std::string& HostNatives::applovinIdSet() { return AppSettings::appLovinSdkKey(); }
