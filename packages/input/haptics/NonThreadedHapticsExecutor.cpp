#include "packages/input/haptics/NonThreadedHapticsExecutor.h"

#include <algorithm>
#include <exception>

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
    if (!HapticsQueue::AcceptsMultiplier(multiplier)) return;
    _amplitudeMultiplier = std::max(multiplier, 0.0f);
    if (_amplitudeMultiplier <= MutedMultiplier) ResetHaptics(InputSource::Any);
}

void NonThreadedHapticsExecutor::AddOnUpdate(const HapticsExecutorEventHandler& handler) {
    _onUpdateListeners.push_back(handler);
}

void NonThreadedHapticsExecutor::RemoveOnUpdate(const HapticsExecutorEventHandler& handler) {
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
        _queueFullLogged = false;
    } else if (!_queueFullLogged) {
        _queueFullLogged = true;
        Engine::Log::Warning("Haptics queue is full; further haptics are dropped until it drains.");
    }
}

void NonThreadedHapticsExecutor::UpdateLoop() { RunPass(Engine::Time::unscaledDeltaTime()); }

void NonThreadedHapticsExecutor::RunPass(float deltaTime) {
    _deltaTime = deltaTime;
    if (_isPaused || _amplitudeMultiplier <= MutedMultiplier) {
        _hapticsQueue.Age(_deltaTime);
        _prevInputSources.clear();
        return;
    }
    // By index, each delegate copied: a listener may subscribe or unsubscribe others.
    for (std::size_t i = 0; i < _onUpdateListeners.size(); ++i) {
        HapticsExecutorEventHandler listener = _onUpdateListeners[i];
        try {
            listener(*this);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    if (_hapticsQueue.Empty()) {
        for (InputSource source : _prevInputSources) ResetHaptics(source);
        _prevInputSources.clear();
        return;
    }
    _hapticsQueue.Mix(_deltaTime, _mixedAmplitudes);
    for (const MixedAmplitude& mixed : _mixedAmplitudes) {
        ExecuteInternal(mixed.inputSource, std::clamp(mixed.sum * _amplitudeMultiplier, 0.0f, 1.0f));
        std::erase(_prevInputSources, mixed.inputSource);
    }
    _hapticsQueue.DropSpent();
    for (InputSource source : _prevInputSources) ResetHaptics(source);
    _prevInputSources.clear();
    for (const MixedAmplitude& mixed : _mixedAmplitudes) _prevInputSources.push_back(mixed.inputSource);
}

} // namespace Verrin::Input
