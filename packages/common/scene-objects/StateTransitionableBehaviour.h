#pragma once
// A scene component that blends its state each frame while a transition runs. Subclasses give the
// state at creation (DefaultState), the blend (LerpTransition, t from 0 to 1) and how a state is shown
// (ApplyState). Nothing is applied while idle; the last frame of a transition applies the blend at t = 1.
//
// Time is the engine's scaled frame delta, so a transition stands still at time scale 0. Update is
// taken; a subclass that overrides Awake calls the base first.
#include <algorithm>

#include "engine/scene/SceneComponent.h"
#include "engine/scene/Time.h"
#include "packages/common/scene-objects/IStateTransitionable.h"

namespace Verrin::Common {

template <class T>
class StateTransitionableBehaviour : public Engine::SceneComponent, public IStateTransitionable<T> {
public:
    static constexpr float MinimumDuration = 0.0001f;

    T CurrentState() const override { return _currentState; }
    bool IsTransitioning() const override { return _isTransitioning; }

    // Starts from the current (possibly blended) state; nothing is applied until the next frame. A
    // duration of 0 or less (or NaN) becomes MinimumDuration; a negative (or NaN) start time becomes 0.
    void TransitionTo(const T& newState, float duration, float startTime) override {
        _isTransitioning = true;
        _transitioningState = newState;
        _transitionDuration = duration > MinimumDuration ? duration : MinimumDuration;
        _transitionTime = startTime > 0.0f ? startTime : 0.0f;
        _previousState = _currentState;
    }

    void Awake() override { _currentState = DefaultState(); }

    void Update() final {
        if (!_isTransitioning) return;
        _transitionTime += Engine::Time::deltaTime();
        const float t = std::clamp(_transitionTime / _transitionDuration, 0.0f, 1.0f);
        _currentState = LerpTransition(_previousState, _transitioningState, t);
        if (_transitionTime >= _transitionDuration) _isTransitioning = false;
        ApplyState(_currentState);
    }

protected:
    StateTransitionableBehaviour() = default;
    // A copy starts idle; its state is set again when it wakes.
    StateTransitionableBehaviour(const StateTransitionableBehaviour& other)
        : Engine::SceneComponent(other), IStateTransitionable<T>(other) {}

    virtual T DefaultState() const = 0;
    virtual T LerpTransition(const T& fromState, const T& toState, float t) const = 0;
    virtual void ApplyState(const T& state) = 0;

private:
    T _currentState{};
    bool _isTransitioning = false;
    T _transitioningState{};
    T _previousState{};
    float _transitionTime = 0.0f;
    float _transitionDuration = 0.0f;
};

} // namespace Verrin::Common
