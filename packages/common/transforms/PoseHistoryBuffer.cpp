/*
 * Stamps pose steps into a ring and estimates a throw's velocity from them. Update fills the slot
 * handed out by Add, and the nonzero tick stamp it leaves is what tells written slots from blank
 * ones. The searches walk backwards with Before, read through the bounds-checked StepAt and stop
 * at the first blank slot. The slot returned by GetTopVelocity can serve as the bound for
 * GetAverageVelocities, which starts reading one slot before it.
 */
#include "packages/common/transforms/PoseHistoryBuffer.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/scene/DateTime.h"

namespace Verrin::Common {

void PoseHistoryBuffer::Update(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 velocity,
                               Engine::Vector3 angularVelocity) {
    WW_ASSERT_MAIN_THREAD("PoseHistoryBuffer::Update");
    // The slot may still hold an old step, so every field has to be overwritten.
    PoseHistoryStep& step = Add();
    step.Position = position;
    step.Rotation = rotation;
    step.Velocity = velocity;
    step.AngularVelocity = angularVelocity;
    step.TimeInTicks = Engine::DateTime::Now().Ticks();
}

const PoseHistoryStep& PoseHistoryBuffer::StepAt(int32_t index) const {
    // Tested before the cast, which would turn -1 into a huge index; an empty ring rejects every
    // index.
    if (index < 0 || index >= Length()) throw Engine::IndexOutOfRangeException();
    return Buffer[static_cast<std::size_t>(index)];
}

float PoseHistoryBuffer::GetVelocityMagnitudeTrend(int32_t toIndex, int32_t fromIndex) const {
    WW_ASSERT_MAIN_THREAD("PoseHistoryBuffer::GetVelocityMagnitudeTrend");
    if (toIndex == -1) toIndex = CurrentIndex();
    if (toIndex < 0) toIndex += Length();
    // With 5 slots and toIndex 0 this gives -1, which the next line wraps to slot 4.
    if (fromIndex == -1) fromIndex = toIndex - 1;
    if (fromIndex < 0) fromIndex += Length();
    const PoseHistoryStep& to = StepAt(toIndex);
    const PoseHistoryStep& from = StepAt(fromIndex);
    if (!IsValid(to) || !IsValid(from)) return 0.0f;
    // A difference of squares: going from speed 2 to 3 yields 5, not 1.
    return to.Velocity.sqrMagnitude() - from.Velocity.sqrMagnitude();
}

int32_t PoseHistoryBuffer::GetTopVelocity(int32_t forFrames, int32_t addFrames) const {
    WW_ASSERT_MAIN_THREAD("PoseHistoryBuffer::GetTopVelocity");
    int32_t bestIndex = NextIndex();
    if (!TryGetTopVelocity(forFrames, bestIndex)) bestIndex = NextIndex();
    // Summed in 64 bits so a large addFrames cannot overflow. With 8 slots, best slot 7 plus 1
    // gives 8, which becomes slot 0.
    const int64_t result = static_cast<int64_t>(bestIndex) + addFrames;
    return static_cast<int32_t>(result >= Length() ? result - Length() : result);
}

bool PoseHistoryBuffer::TryGetTopVelocity(int32_t forFrames, int32_t& index) const {
    WW_ASSERT_MAIN_THREAD("PoseHistoryBuffer::TryGetTopVelocity");
    // A second lap of the ring finds nothing strictly faster, so one lap is enough (an empty ring still
    // takes its one step, which throws).
    forFrames = std::min(forFrames, std::max(Length(), 1));
    float best = 0.0f;
    bool found = false;
    int32_t i = NextIndex();
    while (forFrames > 0) {
        i = Before(i);
        const PoseHistoryStep& step = StepAt(i);
        if (!IsValid(step)) break;
        --forFrames;
        const float speed = step.Velocity.sqrMagnitude();
        // index is written only here, so the caller's value survives a false result.
        if (speed > best) {
            best = speed;
            index = i;
            found = true;
        }
    }
    return found;
}

void PoseHistoryBuffer::GetAverageVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity,
                                             int32_t forFrames, int32_t startFrame) const {
    WW_ASSERT_MAIN_THREAD("PoseHistoryBuffer::GetAverageVelocities");
    velocity = Engine::Vector3::zero();
    angularVelocity = Engine::Vector3::zero();
    if (startFrame == -1) {
        startFrame = CurrentIndex();
    } else if (startFrame < 0) {
        startFrame = Length() - 1;
    }
    Engine::Vector3 velocitySum;
    Engine::Vector3 angularSum;
    int32_t count = 0;
    for (; forFrames > 0; --forFrames) {
        // Stepping back before reading leaves startFrame out: with 5 slots, startFrame 1 and
        // forFrames 2 read slots 0 and 4.
        startFrame = Before(startFrame);
        const PoseHistoryStep& step = StepAt(startFrame);
        if (!IsValid(step)) break;
        velocitySum += step.Velocity;
        angularSum += step.AngularVelocity;
        ++count;
    }
    // No step to average: no motion is known, and 0/0 would hand NaN to whoever throws with it.
    if (count == 0) return;
    // Divided by the steps actually read, since the walk can stop before forFrames.
    velocity = velocitySum / static_cast<float>(count);
    angularVelocity = angularSum / static_cast<float>(count);
}

} // namespace Verrin::Common
