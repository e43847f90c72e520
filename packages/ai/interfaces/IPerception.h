#pragma once
// An agent's view of whom it deals with: the current threat merged from its senses, the last one, the
// geometry actions need (eyes, distances, the floor under a point) and the spotted-enemy notice that
// the reaction system starts its spotted reaction from. Bound in the agent's own injection context.
#include "engine/base/Delegate.h"
#include "engine/math/Vector3.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::AI::Interfaces {

// Called with the spotted enemy (its most interesting part).
using EnemySpottedEventHandler = Engine::Delegate<void(Verrin::Entities::Entity enemy)>;

class IPerception {
public:
    virtual ~IPerception() = default;

    // The walkable floor straight below or above aPoint; false and the zero vector when there is none.
    virtual bool SampleFloorPos(Engine::Vector3 aPoint, Engine::Vector3& floorPos) = 0;
    virtual bool HasThreat() = 0;
    virtual bool HasPreviousThreat() = 0;
    // Horizontal distances from the eyes; positive infinity without a threat.
    virtual float DistanceToThreat() = 0;
    virtual float DistanceToLastThreat() = 0;
    virtual Engine::Vector3 GetEyePos() = 0;
    virtual Engine::Vector3 GetEyeForward() = 0;
    virtual Verrin::Entities::Entity CurrentThreat() = 0;
    virtual Verrin::Entities::Entity LastThreat() = 0;
    virtual bool CanSeeThreat() = 0;
    virtual void OverrideCurrentThreat(Verrin::Entities::Entity entity) = 0;
    virtual Verrin::Entities::Entity GetCurrentOrLastThreat() = 0;
    // Adding the same handler twice adds it twice; removing takes one entry away.
    virtual void AddEnemySpottedHandler(const EnemySpottedEventHandler& handler) = 0;
    virtual void RemoveEnemySpottedHandler(const EnemySpottedEventHandler& handler) = 0;
};

} // namespace Verrin::AI::Interfaces
