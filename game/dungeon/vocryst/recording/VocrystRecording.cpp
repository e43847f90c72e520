/*
 * Holds a fixed buffer with one position that first marks where to write and, after a rewind,
 * where to read. Appending moves the position and the recorded count together, reading moves the
 * position alone, and the loudness looks back from it without moving anything.
 */
#include "game/dungeon/vocryst/recording/VocrystRecording.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

VocrystRecording::VocrystRecording(int32_t capacity) {
    // Checked before the cast, which would turn -1 into a huge size.
    if (capacity < 0) throw Engine::ArgumentOutOfRangeException("capacity");
    _samples.assign(static_cast<std::size_t>(capacity), 0.0f);
}

int32_t VocrystRecording::Append(std::span<const float> samples) {
    const int32_t at = _position.load(std::memory_order_relaxed);
    const int32_t room = std::max(0, capacity() - at);
    // The minimum is taken in size_t, so a very long span is not narrowed first. With capacity 10
    // and position 6, six samples offered give a count of 4.
    const int32_t count = static_cast<int32_t>(std::min<std::size_t>(samples.size(), static_cast<std::size_t>(room)));
    std::copy_n(samples.begin(), count, _samples.begin() + at);
    // Stored after the samples are copied, with release order, so a thread that sees the new count
    // also sees the samples. The maximum keeps the count from shrinking.
    _recorded.store(std::max(recorded(), at + count), std::memory_order_release);
    _position.store(at + count, std::memory_order_release);
    return count;
}

void VocrystRecording::Read(std::span<float> data) {
    const int32_t at = _position.load(std::memory_order_acquire);
    const int32_t recordedCount = recorded();
    const int32_t available = std::max(0, recordedCount - at);
    const std::size_t copied = std::min<std::size_t>(data.size(), static_cast<std::size_t>(available));
    // Once the position has passed the recording, the clamp keeps the start iterator inside the
    // buffer even though nothing is copied.
    std::copy_n(_samples.begin() + std::min(at, recordedCount), copied, data.begin());
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(copied), data.end(), 0.0f);
    // Moves on by the whole block, silence included: 260 samples read from a recording of 200
    // leave the position at 260.
    _position.store(at + static_cast<int32_t>(data.size()), std::memory_order_release);
}

float VocrystRecording::Loudness(int32_t window) const {
    const int32_t at = position();
    const int32_t begin = std::max(0, at - std::max(0, window));
    // Position 260 with 200 recorded scans 132 to 199. At position 900 the window begins at 772,
    // past the end, so the loop does not run and the result is 0.
    const int32_t end = std::min(at, recorded());
    float loudest = 0.0f;
    // Compares signed values, so a negative sample does not count however large its swing.
    for (int32_t i = begin; i < end; ++i) loudest = std::max(loudest, _samples[static_cast<std::size_t>(i)]);
    return loudest;
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
