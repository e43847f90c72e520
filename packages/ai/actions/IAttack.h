#pragma once
// An attacking action and what it attacks.
namespace Verrin::AI::Actions::Combat::Interfaces {

template <class T>
class IAttack {
public:
    virtual ~IAttack() = default;
    virtual T Target() const = 0;
    virtual void SetTarget(T target) = 0;
};

} // namespace Verrin::AI::Actions::Combat::Interfaces
