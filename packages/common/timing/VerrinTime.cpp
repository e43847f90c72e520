#include "packages/common/timing/VerrinTime.h"

#include "engine/core/MainThread.h"
#include "engine/scene/Time.h"

namespace Verrin::Common {

using Engine::Time;

void VerrinTime::SetPause(bool isPaused) {
    WW_ASSERT_MAIN_THREAD("VerrinTime::SetPause");
    if (isPaused == _isPaused) return;
    _isPaused = isPaused;
    if (isPaused) {
        _pauseStartTimeForTime = Time::time();
        _pauseStartTimeUnscaledTime = Time::unscaledTime();
        _pauseStartTimeRealTimeFloat = Time::realtimeSinceStartup();
        _pauseStartTimeRealTimeDouble = Time::realtimeSinceStartupAsDouble();
    } else {
        _totalPauseDurationTime += Time::time() - _pauseStartTimeForTime;
        _totalPauseDurationUnscaledTime += Time::unscaledTime() - _pauseStartTimeUnscaledTime;
        _totalPauseDurationRealTimeFloat += Time::realtimeSinceStartup() - _pauseStartTimeRealTimeFloat;
        _totalPauseDurationRealTimeDouble += Time::realtimeSinceStartupAsDouble() - _pauseStartTimeRealTimeDouble;
    }
}

VerrinTime::SafeFloat VerrinTime::deltaTime() noexcept { return _isPaused ? 0.0f : Time::deltaTime(); }
VerrinTime::SafeFloat VerrinTime::unscaledDeltaTime() noexcept { return _isPaused ? 0.0f : Time::unscaledDeltaTime(); }
VerrinTime::SafeFloat VerrinTime::fixedDeltaTime() noexcept { return _isPaused ? 0.0f : Time::fixedDeltaTime(); }

// While paused the engine clock is not read, so each reading stands still for the whole pause.
float VerrinTime::realtimeSinceStartup() noexcept {
    return (_isPaused ? _pauseStartTimeRealTimeFloat : Time::realtimeSinceStartup()) - _totalPauseDurationRealTimeFloat;
}

double VerrinTime::realtimeSinceStartupAsDouble() noexcept {
    return (_isPaused ? _pauseStartTimeRealTimeDouble : Time::realtimeSinceStartupAsDouble()) -
           _totalPauseDurationRealTimeDouble;
}

float VerrinTime::time() noexcept {
    return (_isPaused ? _pauseStartTimeForTime : Time::time()) - _totalPauseDurationTime;
}

float VerrinTime::unscaledTime() noexcept {
    return (_isPaused ? _pauseStartTimeUnscaledTime : Time::unscaledTime()) - _totalPauseDurationUnscaledTime;
}

std::shared_ptr<VerrinTime::WaitForSecondsRealtimeEnumerator> VerrinTime::WaitForSecondsRealtime(float seconds) {
    WW_ASSERT_MAIN_THREAD("VerrinTime::WaitForSecondsRealtime");
    auto wait = EnumeratorPool<WaitForSecondsRealtimeEnumerator>::Get();
    wait->SecondsToWait = seconds;
    wait->StartTime = realtimeSinceStartup();
    return wait;
}

std::shared_ptr<VerrinTime::WaitForNextFrameEnumerator> VerrinTime::WaitForNextFrame() {
    WW_ASSERT_MAIN_THREAD("VerrinTime::WaitForNextFrame");
    return EnumeratorPool<WaitForNextFrameEnumerator>::Get();
}

bool VerrinTime::WaitForSecondsRealtimeEnumerator::keepWaiting() {
    if (realtimeSinceStartup() - StartTime < SecondsToWait) return true;
    EnumeratorPool<WaitForSecondsRealtimeEnumerator>::Release(shared_from_this());
    return false;
}

bool VerrinTime::WaitForNextFrameEnumerator::keepWaiting() {
    if (!_hasReturnedFirst) {
        _hasReturnedFirst = true;
        return true;
    }
    if (IsPaused()) return true;
    _hasReturnedFirst = false;
    EnumeratorPool<WaitForNextFrameEnumerator>::Release(shared_from_this());
    return false;
}

} // namespace Verrin::Common
