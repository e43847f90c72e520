#pragma once
// The audio thread and the filters it calls (AudioThread.h, AudioFilterReader.h). The audio step hands
// each source to MakeBlocks before advancing it; the blocks go to the thread at the end of the step.
// Main thread only, but for the thread's own loop.
namespace Engine {

class AudioSource;

namespace Detail {

struct AudioFilters {
    // Cuts the `unscaledDeltaTime` the source is about to play into blocks for its object's filters.
    static void MakeBlocks(AudioSource& source, float unscaledDeltaTime, bool listenerPaused);
    // Wakes the thread for the blocks made since the last call.
    static void Flush();
    // Stops calling every filter (waiting out a running call) and forgets them; blocks already handed
    // over still run, without them.
    static void Reset();
};

} // namespace Detail

} // namespace Engine
