#pragma once
// One owner's wish for the game's time scale. Setting Scale marks it as overriding and raises
// ScaleChangedEvent (also with the same value); Reset withdraws the wish (back to 1) and raises it only
// when there was one; setting IsOverriding alone raises nothing. The time-scale installer
// (game/flow/pausing) applies the smallest overriding wish to the engine. A scale below 0, above 100
// or not a number is refused (ArgumentOutOfRangeException) before anything is stored or raised.
// Main thread only.
#include "engine/core/CallbackList.h"

namespace Verrin::WildWeave {

class TimeScale;
using ScaleChangedEventHandler = Engine::Delegate<void(TimeScale& timeScale)>;

class TimeScale {
public:
    // The largest scale the engine's clock takes.
    static constexpr float MaxScale = 100.0f;

    float Scale() const noexcept { return _scale; }
    // ArgumentOutOfRangeException ("scale") unless 0 <= scale <= MaxScale; nothing changes then.
    void SetScale(float scale);
    bool IsOverriding() const noexcept { return _isOverriding; }
    void SetIsOverriding(bool isOverriding) noexcept { _isOverriding = isOverriding; }
    void Reset();

    void SubscribeScaleChangedEvent(const ScaleChangedEventHandler& handler) { ScaleChangedEvent.Add(handler); }
    void UnsubscribeScaleChangedEvent(const ScaleChangedEventHandler& handler) { ScaleChangedEvent.Remove(handler); }

private:
    float _scale = 1.0f;
    bool _isOverriding = false;
    Engine::CallbackList<void(TimeScale&)> ScaleChangedEvent;
};

} // namespace Verrin::WildWeave
