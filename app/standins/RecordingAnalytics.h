// The analytics stand-ins of the front ends: a recorder for tests and the
// headless runner, and a JSON-lines file writer for the desktop.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "game/core/Analytics.h"

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    bool operator==(const AnalyticsEvent&) const = default;
};

// Keeps every event and every switch change, for tests.
class RecordingAnalytics final : public Analytics {
public:
    void logEvent(const std::string& name, const AnalyticsParams& params) override;
    void setAnalyticsCollectionEnabled(bool enabled) override;
    void init() override;

    std::vector<AnalyticsEvent> events() const;
    int inits() const;
    std::vector<bool> collectionSwitches() const;

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    std::vector<bool> switches_;
    int inits_ = 0;
};

// Appends one JSON object per event to a file, for example
// {"event":"SpaView","params":{"item_id":"id1","item_name":"SpaView"}}.
// Collection starts enabled, as the phone's SDK does; while it is disabled
// events are dropped. A file that cannot be written is reported once.
class JsonLinesAnalytics final : public Analytics {
public:
    explicit JsonLinesAnalytics(std::string path);
    // Appends to "analytics.jsonl" in the engine's writable directory.
    static std::shared_ptr<JsonLinesAnalytics> inWritableDirectory();

    void logEvent(const std::string& name, const AnalyticsParams& params) override;
    void setAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool enabled_ = true;
    bool reportedFailure_ = false;
};
