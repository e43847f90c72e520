#pragma once
// A ring of recent pose steps, from which a throw's velocity is estimated: GetTopVelocity finds the step
// of top speed, GetAverageVelocities averages the steps before a bound. The usual pairing is
// GetTopVelocity(n, 1) and then GetAverageVelocities(v, w, 2, thatIndex), which averages the peak step and
// the one before it.
//
// Indices are absolute slots of the ring (0 .. Length() - 1); "speed" is the squared length of a step's
// Velocity. An index still outside the ring after the documented adjustments throws
// IndexOutOfRangeException. Nothing here allocates after construction. Main thread only.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/collections/CircularBuffer.h"
#include "packages/common/transforms/PoseHistoryStep.h"

namespace Verrin::Common {

class PoseHistoryBuffer : public CircularBuffer<PoseHistoryStep> {
public:
    explicit PoseHistoryBuffer(int32_t size) : CircularBuffer<PoseHistoryStep>(size) {}

    // Writes the next slot in place (the oldest once the ring is full), stamped with the local wall-clock
    // time in 100 ns ticks (never 0).
    void Update(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 velocity,
                Engine::Vector3 angularVelocity);

    static constexpr bool IsValid(const PoseHistoryStep& step) noexcept { return step.TimeInTicks != 0; }

    // Speed at toIndex minus speed at fromIndex (positive when accelerating); 0 when either step was never
    // written. toIndex -1 is the newest slot, fromIndex -1 the slot before toIndex; a negative index then
    // has the length added once.
    float GetVelocityMagnitudeTrend(int32_t toIndex, int32_t fromIndex) const;

    // Walks back from the newest step over at most forFrames written steps and returns the slot of the
    // strictly fastest (the newer on ties; zero speeds never count, so with none the next write index)
    // plus addFrames, less the length once when that reaches it.
    int32_t GetTopVelocity(int32_t forFrames, int32_t addFrames) const;

    // The same search without the fallback: false when no searched step moves (all speeds 0, or none
    // written), so a caller never mistakes the next write slot (stale or empty) for the fastest.
    bool TryGetTopVelocity(int32_t forFrames, int32_t& index) const;

    // The mean velocity and angular velocity of the up to forFrames written steps before startFrame,
    // walking back (wrapping) and stopping at the first never-written step. startFrame itself is left out;
    // -1 means the newest slot (so the newest is left out too), any other negative value Length() - 1.
    // With no step read both are zero.
    void GetAverageVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity, int32_t forFrames,
                              int32_t startFrame) const;

private:
    const PoseHistoryStep& StepAt(int32_t index) const;
    int32_t Before(int32_t index) const noexcept { return index - 1 < 0 ? Length() - 1 : index - 1; }
};

} // namespace Verrin::Common
