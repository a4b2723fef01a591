// The analytics plugin as the game sees it: one event per scene, plus the
// switch that turns collection on. The phone build forwards to the app's
// analytics SDK through its GameHost (app/android/PhoneServices.h); the front ends' stand-ins (app/standins) write JSON lines
// or record.
#pragma once

#include <map>
#include <memory>
#include <string>

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
public:
    virtual ~Analytics() = default;
    // The plugin's start-up, called once by the advert start-up after the
    // two advert plugins; an SDK that needs none does nothing.
    virtual void init() {}
    virtual void logEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
};

// The analytics in use; until a front end installs one, events are dropped.
// Main thread only.
Analytics& currentAnalytics();
void setCurrentAnalytics(std::shared_ptr<Analytics> analytics);
