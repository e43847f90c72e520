#pragma once
// A vibration pattern played on one input source at a time. The action never drives hardware: on every
// executor pass it queues the amplitude of each of its running per-source states.
#include "engine/base/Delegate.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

class IHapticAction;

// Called when an action stops on a source.
using HapticActionFinishedEventHandler = Engine::Delegate<void(IHapticAction& sender, InputSource inputSource)>;

class IHapticAction {
public:
    virtual ~IHapticAction() = default;

    // Per exact source: a callback registered for Any hears only Any.
    virtual void AddListenerOnFinish(const HapticActionFinishedEventHandler& callback, InputSource inputSource) = 0;
    virtual void RemoveListenerOnFinish(const HapticActionFinishedEventHandler& callback, InputSource inputSource) = 0;
    virtual float GetAmplitudeMultiplier(InputSource inputSource) = 0;
    virtual void SetAmplitudeMultiplier(InputSource inputSource, float amplitudeMultiplier) = 0;
    virtual float GetFrequencyMultiplier(InputSource inputSource) = 0;
    virtual void SetFrequencyMultiplier(InputSource inputSource, float frequencyMultiplier) = 0;
    virtual bool IsExecuting(InputSource inputSource) = 0;
    virtual void Execute(InputSource inputSource) = 0;
    virtual void Execute(InputSource inputSource, float amplitudeMultiplier) = 0;
    virtual void Execute(InputSource inputSource, float amplitudeMultiplier, float frequencyMultiplier) = 0;
    // Finish callbacks run at once, on the caller's thread, when the source was executing.
    virtual void Stop(InputSource inputSource) = 0;
};

// The per-source state of an action.
class IExecutedHapticAction {
public:
    virtual ~IExecutedHapticAction() = default;

    virtual InputSource GetInputSource() const = 0;
    virtual float AmplitudeMultiplier() const = 0;
    virtual void SetAmplitudeMultiplier(float value) = 0;
    virtual float FrequencyMultiplier() const = 0;
    virtual void SetFrequencyMultiplier(float value) = 0;
    virtual bool IsExecuting() const = 0;
    virtual void Execute() = 0;
    virtual void Stop() = 0;
};

} // namespace Verrin::Input
