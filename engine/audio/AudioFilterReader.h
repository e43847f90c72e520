#pragma once
// The audio-filter callback. A scene component that implements this, on an object with an audio source,
// gets every block of samples the source plays, on the audio thread (see AudioThread.h), and may change
// them in place: `data` holds AudioThread::blockFrames frames of `channels` interleaved floats (the
// output's channels: a mono clip fills both). Several filters on one object run in their order on the
// object, each seeing what the one before it left.
//
// Blocks come while the source plays, not while it is paused or held by the listener's pause: its clip
// and one-shots at their play positions, scaled by the source's volume, zeros while muted or still
// delayed (distance, mixer groups and the listener come after the filters). A filter gets them from the first audio step after it became active and enabled; once
// it stops being so (disabled, its object deactivated, destroyed) it gets none, and the disabling waits
// for a call of it that is running. The callback runs on the audio thread: it may read and write its own
// members through atomics or its own locks, and must not touch scene objects, components or assets. An
// exception it throws is logged and the block goes on to the next filter.
#include <cstdint>
#include <span>

namespace Engine {

class IAudioFilterReader {
public:
    virtual void OnAudioFilterRead(std::span<float> data, int32_t channels) = 0;

protected:
    ~IAudioFilterReader() = default;
};

} // namespace Engine
