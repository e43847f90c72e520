/*
 * Lets other code ask whether an agent is currently reacting.
 */
#pragma once
namespace Verrin::AI::Interfaces {

class IReactionSystem {
public:
    virtual ~IReactionSystem() = default;
    virtual bool IsInAnReaction() const = 0;
};

} // namespace Verrin::AI::Interfaces
