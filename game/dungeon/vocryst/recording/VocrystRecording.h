#pragma once
// The samples a voice crystal recorded and the one position that walks them: the write position while
// recording (main thread), then the read position of the playback clip's data callback, which may run
// on the audio thread while the main thread reads the loudness behind it.
//
// Appending never writes past the capacity: it takes what still fits and reports how much that was.
// Reading hands out the recorded samples from the position on and zeros past them, so a clip longer
// than the recording plays silence at its end. The loudness is the largest of the `window` samples
// just before the position, counting only samples that were recorded (none before the first, none past
// the last), 0 when none is positive. The position is atomic; the samples are written only before playback starts.
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

class VocrystRecording {
public:
    static constexpr int32_t LoudnessWindow = 128;

    // ArgumentOutOfRangeException for a negative capacity.
    explicit VocrystRecording(int32_t capacity);

    int32_t capacity() const noexcept { return static_cast<int32_t>(_samples.size()); }
    int32_t recorded() const noexcept { return _recorded.load(std::memory_order_acquire); }
    bool IsFull() const noexcept { return recorded() >= capacity(); }
    int32_t position() const noexcept { return _position.load(std::memory_order_acquire); }

    // Main thread, while recording: appends what fits at the position and moves both on; returns the
    // count taken.
    int32_t Append(std::span<const float> samples);
    // Back to the start, for playback.
    void Rewind() noexcept { _position.store(0, std::memory_order_release); }
    // The playback clip's data callback (any one thread): the next data.size() samples.
    void Read(std::span<float> data);
    // Any thread.
    float Loudness(int32_t window = LoudnessWindow) const;

private:
    std::vector<float> _samples;
    std::atomic<int32_t> _recorded{0};
    std::atomic<int32_t> _position{0};
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
