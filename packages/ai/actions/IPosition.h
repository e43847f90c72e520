#pragma once
// An action with a goal: the thing it goes to, flees from or looks at.
namespace Verrin::AI::Actions::Navigation::Interfaces {

template <class T>
class IPosition {
public:
    virtual ~IPosition() = default;
    virtual T Target() const = 0;
    virtual void SetTarget(T target) = 0;
};

} // namespace Verrin::AI::Actions::Navigation::Interfaces
