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
    // Whether an entry may be queued at all: an amplitude that is not a finite number (infinities of
    // both signs sum to NaN) or a NaN duration would poison the mix and make the device refuse the pass.
    // Logs the refusal.
    static bool Accepts(float amplitude, float durationInSeconds);
    // Whether an executor may take an amplitude multiplier: one that is not a finite number would scale
    // every pass to NaN. Logs the refusal; the executor keeps the multiplier it had.
    static bool AcceptsMultiplier(float multiplier);
    bool Empty() const noexcept { return _entries.empty(); }
    // Spent entries count until DropSpent.
    std::size_t Count() const noexcept { return _entries.size(); }
    const std::vector<ExecutedHaptic>& Entries() const noexcept { return _entries; }

    // Adds every entry to its source's sum (into mixed, emptied first) and ages it by deltaTime. An entry
    // whose time has run out is spent: its place is taken by the last entry still live, which is then
    // processed in the same walk, and it waits behind the live ones until DropSpent. So a pass drives its
    // mix before the spent entries leave: whoever sees an entry gone sees every pass that drove it done.
    void Mix(float deltaTime, std::vector<MixedAmplitude>& mixed);
    // Removes the entries the last Mix spent; entries added since stay.
    void DropSpent();
    // Ages as Mix does and drops spent entries at once, summing nothing: a skipped (paused or muted) pass.
    void Age(float deltaTime);

private:
    std::vector<ExecutedHaptic> _entries;
    // The entries the last Mix spent: [_spentBegin, _spentEnd).
    std::size_t _spentBegin = 0;
    std::size_t _spentEnd = 0;
};

} // namespace Verrin::Input
