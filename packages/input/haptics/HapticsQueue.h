#pragma once
// The queue and mixing shared by both executors. Not locked: each executor guards it as its threads need.
#include <cstddef>
#include <vector>

#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

// One queue entry.
struct ExecutedHaptic {
    InputSource inputSource = InputSource::None;
    float amplitude = 0.0f;
    float timeRemaining = 0.0f;

    ExecutedHaptic() = default;
    ExecutedHaptic(InputSource inputSource_, float amplitude_, float durationInSeconds)
        : inputSource(inputSource_), amplitude(amplitude_), timeRemaining(durationInSeconds) {}
};

struct MixedAmplitude {
    InputSource inputSource = InputSource::None;
    float sum = 0.0f;
};

class HapticsQueue {
public:
    static constexpr std::size_t InitialCapacity = 32;
    // Entries beyond this are refused: nothing may pile up while no pass drains the queue.
    static constexpr std::size_t MaxEntries = 512;

    HapticsQueue() { _entries.reserve(InitialCapacity); }

    // False (entry dropped) when the queue is full.
    bool Add(const ExecutedHaptic& entry);
    // Whether an entry may be queued at all: a NaN amplitude or duration would poison the mix and make
    // the device refuse the pass. Logs the refusal.
    static bool Accepts(float amplitude, float durationInSeconds);
    bool Empty() const noexcept { return _entries.empty(); }
    std::size_t Count() const noexcept { return _entries.size(); }
    const std::vector<ExecutedHaptic>& Entries() const noexcept { return _entries; }

    // Adds every entry to its source's sum (into mixed, emptied first), ages it by deltaTime and drops
    // it once its time has run out; a dropped entry's place is taken by the last entry, which is then
    // processed in the same walk.
    void Mix(float deltaTime, std::vector<MixedAmplitude>& mixed);
    // Ages and drops as Mix does, summing nothing: a skipped (paused or muted) pass.
    void Age(float deltaTime);

private:
    std::vector<ExecutedHaptic> _entries;
};

} // namespace Verrin::Input
