// The analytics plugin as the game sees it: one event per scene, plus the
// switch that turns collection on. The phone build forwards to its
// analytics SDK; the desktop writes JSON lines; tests record.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
};

// The analytics in use; until a front end installs one, events are dropped.
// Main thread only.
Analytics& currentAnalytics();
void setCurrentAnalytics(std::shared_ptr<Analytics> analytics);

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

    std::vector<AnalyticsEvent> events() const;
    std::vector<bool> collectionSwitches() const;

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    std::vector<bool> switches_;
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
