// A fresh process for each application-core test: a temporary writable
// directory with an empty preference store, start values in every global,
// seeded random sources, the default native handlers, a recording host and
// analytics, a recording audio back end, a reset Director with the chosen
// window size, and the log lines captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/standins/RecordingAnalytics.h"
#include "app/standins/RecordingHost.h"
#include "engine/base/Types.h"
#include "game/core/Services.h"

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window the front end reports before launch (pixels).
    void setWindow(float width, float height);
    // installApplication() + launch(); asserts that launch succeeded.
    void launch();
    // Drops the preferences in memory and the globals, as a new process.
    void restartProcess();
    void frames(int n = 1);

    float musicVolume() const;
    float effectsVolume() const;

    std::vector<std::string> logLines(const std::string& tag) const;
    size_t countLog(const std::string& text) const;
    void clearLog();

    std::string dir_;
    std::shared_ptr<RecordingHost> host_;
    std::shared_ptr<RecordingAnalytics> analytics_;

private:
    std::unique_ptr<ServicesInstall> services_;
    mutable std::mutex logMutex_;
    std::vector<std::pair<std::string, std::string>> log_;
};
