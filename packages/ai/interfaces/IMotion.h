#pragma once
// How an agent moves: a true MoveToDestination means movement toward the goal was accepted.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI::Interfaces {

class IMotion {
public:
    virtual ~IMotion() = default;
    virtual bool MoveToDestination(Engine::Vector3 target) = 0;
    virtual bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offsetFromTarget = Engine::Vector3::zero()) = 0;
    virtual bool HasReachedDestination() = 0;
    virtual bool IsPathPending() = 0;
    virtual float DistanceToDestination() = 0;
    virtual void StopMoving() = 0;
    virtual void ResetTargets() = 0;
    virtual Engine::Vector3 CurrentPosition() = 0;
    // The current velocity.
    virtual Engine::Vector3 CurrentTrajectory() = 0;
    virtual float CurrentSpeed() = 0;
    virtual bool IsStuck() = 0;
};

} // namespace Verrin::AI::Interfaces
