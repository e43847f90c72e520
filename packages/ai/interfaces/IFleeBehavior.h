/*
 * Lets other code query, start and stop an agent's flight through one interface.
 */
#pragma once
namespace Verrin::AI::Interfaces {

class IFleeBehavior {
public:
    virtual ~IFleeBehavior() = default;
    virtual bool IsFleeing() const = 0;
    virtual void StartFleeing() = 0;
    virtual void StopFleeing() = 0;
};

} // namespace Verrin::AI::Interfaces
