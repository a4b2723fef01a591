/*
 * Keeps the current analytics object behind a shared pointer that starts as one dropping every
 * event.
 */
#include "game/core/Analytics.h"

#include <utility>

namespace {

class NoAnalytics final : public Analytics {
public:
    void logEvent(const std::string&, const AnalyticsParams&) override {}
    void setAnalyticsCollectionEnabled(bool) override {}
};

std::shared_ptr<Analytics>& installedAnalytics() {
    static std::shared_ptr<Analytics> analytics = std::make_shared<NoAnalytics>();
    return analytics;
}

}  // namespace

Analytics& currentAnalytics() { return *installedAnalytics(); }

void setCurrentAnalytics(std::shared_ptr<Analytics> analytics) {
    // Null installs a new do-nothing object, so currentAnalytics() can dereference without a
    // check.
    installedAnalytics() = analytics ? std::move(analytics) : std::make_shared<NoAnalytics>();
}
