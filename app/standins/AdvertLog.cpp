/*
 * Formats one advert event as a single line under the "ads" tag and keeps no state. For reports,
 * the filled strings choose the wording: a non-empty native name wins over the plugin fields, and
 * a state only adds a parenthesis to a plugin line.
 */
#include "app/standins/AdvertLog.h"

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "ads";
}

void logAdvertOpened(const std::string& network, const std::string& advert) {
    if (advert.empty() || advert == network) {
        engine::log(kTag, "full-screen advert opened: %s", network.c_str());
    } else {
        engine::log(kTag, "full-screen advert opened: %s %s", network.c_str(), advert.c_str());
    }
}

void logReportToGame(const std::string& native, const std::vector<double>& args, const std::string& event,
                     const std::string& advert, const std::string& state) {
    // The emptiness test guards front(); a bannerAdScaleGet without a height falls through to the
    // generic host native line.
    if (native == "bannerAdScaleGet" && !args.empty()) {
        engine::log(kTag, "banner shown, %g device pixels high", args.front());
    } else if (native == "bannerAdScaleFaild") {
        engine::log(kTag, "banner fails");
    } else if (native == "fulladCloseAnroid") {
        engine::log(kTag, "the host's full-screen advert closed");
    } else if (!native.empty()) {
        engine::log(kTag, "host native %s", native.c_str());
    } else if (!state.empty()) {
        engine::log(kTag, "plugin reports %s %s (%s)", event.c_str(), advert.c_str(), state.c_str());
    } else {
        engine::log(kTag, "plugin reports %s %s", event.c_str(), advert.c_str());
    }
}
