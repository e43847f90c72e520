/*
 * Turns queued haptics into drive calls, one pass per UpdateLoop. A pass stores its delta, lets
 * the listeners queue, mixes the queue into per-pass state, drives the sources through the
 * back-end's ExecuteInternal, then drops what has run out. Pausing and muting share one early exit
 * that ages the queue without raising listeners or driving.
 */
#include "packages/input/haptics/NonThreadedHapticsExecutor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace Verrin::Input {

namespace {
constexpr float MutedMultiplier = 0.0001f;
}

void NonThreadedHapticsExecutor::SetIsPaused(bool paused) {
    if (paused) ResetHaptics(InputSource::Any);
    _isPaused = paused;
}

void NonThreadedHapticsExecutor::SetAmplitudeMultiplier(float multiplier) {
    // This test has to come first: std::max(NaN, 0.0f) returns NaN, which would also compare false
    // against the muted limit below.
    if (!HapticsQueue::AcceptsMultiplier(multiplier)) return;
    _amplitudeMultiplier = std::max(multiplier, 0.0f);
    if (_amplitudeMultiplier <= MutedMultiplier) ResetHaptics(InputSource::Any);
}

void NonThreadedHapticsExecutor::AddOnUpdate(const HapticsExecutorEventHandler& handler) {
    _onUpdateListeners.push_back(handler);
}

void NonThreadedHapticsExecutor::RemoveOnUpdate(const HapticsExecutorEventHandler& handler) {
    // Removes the first match, so a handler added twice needs two removals.
    auto it = std::find(_onUpdateListeners.begin(), _onUpdateListeners.end(), handler);
    if (it != _onUpdateListeners.end()) _onUpdateListeners.erase(it);
}

void NonThreadedHapticsExecutor::QueueExecute(InputSource inputSource, float amplitude) {
    AddToQueue(inputSource, 0.0f, amplitude);
}

void NonThreadedHapticsExecutor::QueueExecuteDuration(InputSource inputSource, float durationInSeconds,
                                                      float amplitude) {
    AddToQueue(inputSource, durationInSeconds, amplitude);
}

void NonThreadedHapticsExecutor::AddToQueue(InputSource inputSource, float durationInSeconds, float amplitude) {
    if (!HapticsQueue::Accepts(amplitude, durationInSeconds)) return;
    if (_hapticsQueue.Add(ExecutedHaptic(inputSource, amplitude, durationInSeconds))) {
        // An accepted entry re-arms the warning, so each stretch of a full queue logs once instead
        // of once per dropped haptic.
        _queueFullLogged = false;
    } else if (!_queueFullLogged) {
        _queueFullLogged = true;
        Engine::Log::Warning("Haptics queue is full; further haptics are dropped until it drains.");
    }
}

void NonThreadedHapticsExecutor::UpdateLoop() { RunPass(Engine::Time::unscaledDeltaTime()); }

void NonThreadedHapticsExecutor::RunPass(float deltaTime) {
    // Stored before the listeners run, so DeltaTime() gives them this pass's delta; skipped passes
    // update it too.
    _deltaTime = deltaTime;
    if (_isPaused || _amplitudeMultiplier <= MutedMultiplier) {
        _hapticsQueue.Age(_deltaTime);
        _pass.Skip();
        return;
    }
    // Listeners come before the empty check, so what they queue plays in this same pass.
    HapticsPass::RaiseListeners(_onUpdateListeners, *this);
    const auto reset = [this](InputSource source) { ResetHaptics(source); };
    if (_hapticsQueue.Empty()) {
        _pass.Finish(false, reset);
        return;
    }
    _hapticsQueue.Mix(_deltaTime, _pass.Mixed());
    _pass.Drive(_amplitudeMultiplier, [this](InputSource source, float amplitude) { ExecuteInternal(source, amplitude); });
    // Spent entries go only after the drive, so one whose time ran out in this pass is still
    // played.
    _hapticsQueue.DropSpent();
    _pass.Finish(true, reset);
}

} // namespace Verrin::Input
