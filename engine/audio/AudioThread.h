#pragma once
// The audio thread: a thread of the engine's own that runs the audio-filter callbacks
// (AudioFilterReader.h). Each audio step (once per frame, after the LateUpdate group) cuts the time each
// filtered source played in that frame into blocks of blockFrames output frames, fills them from the
// source's clip and play position on the main thread, and hands them to the audio thread, which calls
// the source object's filters on them in order; a part block waits for the next frame. So a frame of
// blockFrames / Audio::outputSampleRate seconds makes one block per filtered source, and what the filters
// see follows the frame clock, deterministically.
//
// The thread starts with the first block. It ends at the engine's end (or Application::Reset) before the
// scene content is freed: the filters it still knows stop, then it finishes what it was handed.
#include <cstdint>

namespace Engine {

class AudioThread {
public:
    static constexpr int32_t blockFrames = 1024;

    // Waits until every block handed to the audio thread so far has been through its filters (at once
    // when there is none). Main thread only.
    static void WaitForBlocks();
    // Blocks handed to the audio thread since the audio system's state was made.
    static int64_t blocksQueued();
    // Blocks whose filters have all run.
    static int64_t blocksDone();
};

} // namespace Engine
