/*
 * Derives pause-free clocks from the engine's own. SetPause stores a reading of four engine clocks
 * when a pause begins and adds the elapsed difference to four totals when it ends. The clock
 * methods take either the live engine reading or, during a pause, the stored one, and subtract the
 * total. The wait objects poll the pause-free real-time clock or the pause flag, and go back to
 * their pool once their wait is over.
 */
#include "packages/common/timing/VerrinTime.h"

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Time.h"

namespace Verrin::Common {

using Engine::Time;

namespace {
// The start readings mean something only while isPaused is true. The totals cover finished pauses
// only, so a pause in progress is not in them yet.
struct VerrinTimeStaticState {
    float pauseStartTimeRealTimeFloat = 0.0f;
    double pauseStartTimeRealTimeDouble = 0.0;
    float pauseStartTimeForTime = 0.0f;
    float pauseStartTimeUnscaledTime = 0.0f;
    float totalPauseDurationRealTimeFloat = 0.0f;
    double totalPauseDurationRealTimeDouble = 0.0;
    float totalPauseDurationTime = 0.0f;
    float totalPauseDurationUnscaledTime = 0.0f;
    bool isPaused = false;
};

VerrinTimeStaticState& VerrinTimeStatics() {
    return Engine::EngineState::Get<VerrinTimeStaticState>(Engine::TeardownRank::Services);
}
} // namespace

bool VerrinTime::IsPaused() noexcept { return VerrinTimeStatics().isPaused; }

void VerrinTime::SetPause(bool isPaused) {
    WW_ASSERT_MAIN_THREAD("VerrinTime::SetPause");
    VerrinTimeStaticState& t = VerrinTimeStatics();
    // Without this return a repeated pause would overwrite the start readings and lose the time
    // already paused, and a repeated resume would add the last pause twice.
    if (isPaused == t.isPaused) return;
    t.isPaused = isPaused;
    if (isPaused) {
        t.pauseStartTimeForTime = Time::time();
        t.pauseStartTimeUnscaledTime = Time::unscaledTime();
        t.pauseStartTimeRealTimeFloat = Time::realtimeSinceStartup();
        t.pauseStartTimeRealTimeDouble = Time::realtimeSinceStartupAsDouble();
    } else {
        // A first pause from 10 s to 15 s makes the total 5, so on resuming the clock reads 15 - 5
        // = 10, just where it stopped.
        t.totalPauseDurationTime += Time::time() - t.pauseStartTimeForTime;
        t.totalPauseDurationUnscaledTime += Time::unscaledTime() - t.pauseStartTimeUnscaledTime;
        t.totalPauseDurationRealTimeFloat += Time::realtimeSinceStartup() - t.pauseStartTimeRealTimeFloat;
        t.totalPauseDurationRealTimeDouble += Time::realtimeSinceStartupAsDouble() - t.pauseStartTimeRealTimeDouble;
    }
}

VerrinTime::SafeFloat VerrinTime::deltaTime() noexcept { return IsPaused() ? 0.0f : Time::deltaTime(); }
VerrinTime::SafeFloat VerrinTime::unscaledDeltaTime() noexcept { return IsPaused() ? 0.0f : Time::unscaledDeltaTime(); }
VerrinTime::SafeFloat VerrinTime::fixedDeltaTime() noexcept { return IsPaused() ? 0.0f : Time::fixedDeltaTime(); }

// While paused the engine clock is not read, so each reading stands still for the whole pause.
float VerrinTime::realtimeSinceStartup() noexcept {
    const VerrinTimeStaticState& t = VerrinTimeStatics();
    return (t.isPaused ? t.pauseStartTimeRealTimeFloat : Time::realtimeSinceStartup()) - t.totalPauseDurationRealTimeFloat;
}

double VerrinTime::realtimeSinceStartupAsDouble() noexcept {
    const VerrinTimeStaticState& t = VerrinTimeStatics();
    // Both terms stay in double, so this clock keeps fractions that a float loses as the reading
    // grows.
    return (t.isPaused ? t.pauseStartTimeRealTimeDouble : Time::realtimeSinceStartupAsDouble()) -
           t.totalPauseDurationRealTimeDouble;
}

float VerrinTime::time() noexcept {
    const VerrinTimeStaticState& t = VerrinTimeStatics();
    return (t.isPaused ? t.pauseStartTimeForTime : Time::time()) - t.totalPauseDurationTime;
}

float VerrinTime::unscaledTime() noexcept {
    const VerrinTimeStaticState& t = VerrinTimeStatics();
    return (t.isPaused ? t.pauseStartTimeUnscaledTime : Time::unscaledTime()) - t.totalPauseDurationUnscaledTime;
}

std::shared_ptr<VerrinTime::WaitForSecondsRealtimeEnumerator> VerrinTime::WaitForSecondsRealtime(float seconds) {
    WW_ASSERT_MAIN_THREAD("VerrinTime::WaitForSecondsRealtime");
    auto wait = EnumeratorPool<WaitForSecondsRealtimeEnumerator>::Get();
    // A pooled object still holds the values of its last wait, so both fields must be set on every
    // request.
    wait->SecondsToWait = seconds;
    wait->StartTime = realtimeSinceStartup();
    return wait;
}

std::shared_ptr<VerrinTime::WaitForNextFrameEnumerator> VerrinTime::WaitForNextFrame() {
    WW_ASSERT_MAIN_THREAD("VerrinTime::WaitForNextFrame");
    return EnumeratorPool<WaitForNextFrameEnumerator>::Get();
}

bool VerrinTime::WaitForSecondsRealtimeEnumerator::keepWaiting() {
    // The comparison is strict, so a wait of 0 seconds is over at the first poll.
    if (realtimeSinceStartup() - StartTime < SecondsToWait) return true;
    // From here on the pool may hand this object to another wait, so its fields must not be
    // touched after the release.
    EnumeratorPool<WaitForSecondsRealtimeEnumerator>::Release(shared_from_this());
    return false;
}

bool VerrinTime::WaitForNextFrameEnumerator::keepWaiting() {
    if (!_hasReturnedFirst) {
        _hasReturnedFirst = true;
        return true;
    }
    if (IsPaused()) return true;
    // Cleared before the release because Get returns pooled objects as they are; a reused one
    // would otherwise skip its one-frame wait.
    _hasReturnedFirst = false;
    EnumeratorPool<WaitForNextFrameEnumerator>::Release(shared_from_this());
    return false;
}

} // namespace Verrin::Common
