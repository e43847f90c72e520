#pragma once
// A sense of an agent: a scene component that refreshes a small piece of state through UpdateSense
// while it is enabled. Every sense runs on CustomPhysicsUpdate::NonFixedUpdate (once per frame without
// a physics step, and at its minimum rate otherwise); the refresh rate and the staggered first update
// time are kept for senses that throttle themselves, none is skipped on their account here.
// Subclasses that override OnEnable or OnDisable call the base hook first.
#include "engine/scene/SceneComponent.h"

namespace Verrin::AI {

class BaseSense : public Engine::SceneComponent {
public:
    static constexpr int MaxRefreshRate = 90;

    BaseSense() = default;
    // A copy (an instantiated template) keeps the settings, not the subscription.
    BaseSense(const BaseSense& other) : Engine::SceneComponent(other), _refreshRate(other._refreshRate) {}
    BaseSense& operator=(const BaseSense&) = delete;
    // Also freed without its disable callback (an engine reset): it must not stay on the callback list.
    ~BaseSense() override { Unsubscribe(); }

    virtual void UpdateSense() = 0;

    // Updates per second, 0..MaxRefreshRate.
    int _refreshRate = 30;
    // Seconds between two updates at the refresh rate; positive infinity at a rate of 0.
    float RefreshDelta() const noexcept;
    float TimeOfNextUpdate() const noexcept { return _timeOfNextUpdate; }

protected:
    // Staggers senses made in the same frame: the first update time is now plus a draw in [0, RefreshDelta].
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    float _timeOfNextUpdate = 0.0f;

private:
    void Unsubscribe() noexcept;
    bool _subscribed = false;
};

} // namespace Verrin::AI
