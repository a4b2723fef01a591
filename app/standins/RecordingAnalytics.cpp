/*
 * Two analytics sinks: one keeps events, switch changes and init calls in memory, the other
 * appends events to a file. The recorder guards its lists with one mutex and hands out copies, so
 * a caller can go through a result while new events arrive.
 */
#include "app/standins/RecordingAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

// Stored whatever the collection switch was last set to; the switch changes are only listed beside
// the events.
void RecordingAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
    std::lock_guard lock(mutex_);
    events_.push_back({name, params});
}

void RecordingAnalytics::setAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    switches_.push_back(enabled);
}

void RecordingAnalytics::init() {
    std::lock_guard lock(mutex_);
    ++inits_;
}

int RecordingAnalytics::inits() const {
    std::lock_guard lock(mutex_);
    return inits_;
}

std::vector<AnalyticsEvent> RecordingAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<bool> RecordingAnalytics::collectionSwitches() const {
    std::lock_guard lock(mutex_);
    return switches_;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}

std::shared_ptr<JsonLinesAnalytics> JsonLinesAnalytics::inWritableDirectory() {
    return std::make_shared<JsonLinesAnalytics>(engine::FileUtils::getInstance()->getWritablePath() +
                                                "analytics.jsonl");
}

void JsonLinesAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
    if (!enabled_) return;
    // Built as one object and dumped without indentation. JSON escapes line breaks inside strings,
    // so each event stays on one line.
    nlohmann::json line = {{"event", name}, {"params", params}};
    // Invalid UTF-8 in a name must not throw out of a scene's init.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << text << '\n';
    // Flushed before the check, since a buffered write can fail only when it reaches the file.
    out.flush();
    if (!out && !reportedFailure_) {
        reportedFailure_ = true;
        engine::warn("analytics", "cannot append to %s; analytics events are not saved", path_.c_str());
    }
}
