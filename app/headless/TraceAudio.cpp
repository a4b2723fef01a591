#include "app/headless/TraceAudio.h"

#include "app/headless/Trace.h"

namespace headless {

void installAudioAndFileHooks(Trace& trace) {}

void removeAudioAndFileHooks() {}

}  // namespace headless
