#include "app/headless/StopSignals.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace headless {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

// Written by the handler, read by the main thread: a lock-free atomic is
// safe on both sides.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction previous[kSignalCount];

// Async-signal-safe: one store, nothing else.
void noteStop(int signal) { received.store(signal, std::memory_order_relaxed); }

}  // namespace

StopSignals::StopSignals() {
    received.store(0);
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    // Blocking calls carry on (the frame loop checks the note); a repeated
    // signal finds the default action and ends a run that is stuck.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kStopSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < kSignalCount; ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
}

int stopSignalReceived() { return received.load(std::memory_order_relaxed); }

void throwIfStopped() {
    if (const int signal = stopSignalReceived()) throw RunInterrupted{signal};
}

const char* stopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: {
            static thread_local char name[24];
            std::snprintf(name, sizeof name, "signal %d", signal);
            return name;
        }
    }
}

}  // namespace headless
