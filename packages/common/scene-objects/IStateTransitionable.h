#pragma once
// Something that blends from one state value to another over a duration.
namespace Verrin::Common {

template <class TState>
class IStateTransitionable {
public:
    virtual ~IStateTransitionable() = default;

    virtual TState CurrentState() const = 0;
    virtual bool IsTransitioning() const = 0;
    // Blends from the current state to newState over `duration` seconds, starting `startTime` seconds in.
    virtual void TransitionTo(const TState& newState, float duration, float startTime) = 0;

protected:
    IStateTransitionable() = default;
    IStateTransitionable(const IStateTransitionable&) = default;
    IStateTransitionable& operator=(const IStateTransitionable&) = default;
};

} // namespace Verrin::Common
