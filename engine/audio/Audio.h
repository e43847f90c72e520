#pragma once
// The audio system's frame record and reset. Sources and mixer transitions advance once per frame in a
// record of type AudioFrameLoopSteps::AudioUpdate, which the system inserts right after the LateUpdate
// group when a source is enabled or a timed transition starts (and again after the loop was replaced).
#include <cstdint>

#include "engine/scene/FrameLoop.h"

namespace Engine {

namespace AudioFrameLoopSteps {
inline constexpr FrameLoopMarker AudioUpdate{"Audio.Update"};
}

class Audio {
public:
    // The output the sources are mixed to: stereo at 48 kHz (what AudioSource::GetOutputData reads).
    static constexpr int32_t outputSampleRate = 48000;
    static constexpr int32_t outputChannels = 2;

    // Forgets the registered sources, listeners and mixers (they stay alive) and unpauses the listener at
    // full volume. For tests and engine resets.
    static void Reset();
};

} // namespace Engine
