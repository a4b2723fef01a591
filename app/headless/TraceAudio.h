// The trace's hooks into the engine services that come and go with the
// build: audio (effects, music), the address opener and picture files
// written to the writable directory.
#pragma once

namespace headless {

class Trace;

void installAudioAndFileHooks(Trace& trace);
void removeAudioAndFileHooks();

}  // namespace headless
