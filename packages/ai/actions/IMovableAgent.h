#pragma once
// An action that moves one thing (Source) to another (Target).
namespace Verrin::AI::Actions::Navigation::Interfaces {

template <class T, class U>
class IMovableAgent {
public:
    virtual ~IMovableAgent() = default;
    virtual T Source() const = 0;
    virtual void SetSource(T source) = 0;
    virtual U Target() const = 0;
    virtual void SetTarget(U target) = 0;
};

} // namespace Verrin::AI::Actions::Navigation::Interfaces
