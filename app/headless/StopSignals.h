// Ctrl-C (SIGINT), SIGTERM and SIGHUP while a headless run plays. The
// handler only notes the signal; the session's next frame throws
// RunInterrupted, so the run unwinds as any run ends: the game is torn
// down, the temporary data directory removed (unless kept), and the
// process exits with the shell's usual 128 + the signal (130, 143, 129).
// A second signal of the same kind while the run winds down ends the
// process at once (the default action).
#pragma once

namespace headless {

// Thrown by HeadlessSession::frame() once a stop signal has arrived.
struct RunInterrupted {
    int signal;
};

// Installs the handlers for its lifetime and puts the previous ones back;
// a signal noted by an earlier run is forgotten. One at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The stop signal that arrived while handlers were installed, or 0.
int stopSignalReceived();
// Throws RunInterrupted when a stop signal has arrived.
void throwIfStopped();
// "SIGINT", "SIGTERM", "SIGHUP" (or "signal N").
const char* stopSignalName(int signal);
// The exit status a shell gives a process that a signal stopped.
inline int exitStatusForSignal(int signal) { return 128 + signal; }

}  // namespace headless
