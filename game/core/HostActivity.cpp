/*
 * Keeps the one host object the game calls, starting with one whose methods do nothing.
 */
#include "game/core/HostActivity.h"

#include <utility>

namespace {

// A host activity with none of the methods: every call is skipped.
class AbsentHost final : public HostActivity {
public:
    void alertDialougeBox(int) override {}
    void callShare(const std::string&) override {}
    void allLoadAd() override {}
    void setBannerAndInterstitial() override {}
    void displayAppLovinBennerAd() override {}
    bool displayAppLovinFullAd() override { return false; }
    bool displayIronSourceFullAd() override { return false; }
    bool networkIsConnected() override { return false; }
};

// Never holds null, which is why currentHost can dereference it unchecked.
std::shared_ptr<HostActivity>& installedHost() {
    static std::shared_ptr<HostActivity> host = std::make_shared<AbsentHost>();
    return host;
}

}  // namespace

// The reference is sure to last only while this host stays installed, so fetch it for each call
// rather than keep it.
HostActivity& currentHost() { return *installedHost(); }

void setCurrentHost(std::shared_ptr<HostActivity> host) {
    installedHost() = host ? std::move(host) : std::make_shared<AbsentHost>();
}
