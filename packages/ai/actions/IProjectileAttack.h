#pragma once
// An attack that launches a projectile template from a spawn point with a starting force.
#include "packages/ai/actions/IAttack.h"
#include "packages/common/assets/Prefab.h"

namespace Verrin::AI::Actions::Combat::Interfaces {

template <class T, class U>
class IProjectileAttack : public IAttack<T> {
public:
    virtual U SpawnPoint() const = 0;
    virtual void SetSpawnPoint(U spawnPoint) = 0;
    virtual Verrin::Common::Prefab ProjectilePrefab() const = 0;
    virtual void SetProjectilePrefab(Verrin::Common::Prefab prefab) = 0;
    virtual float StartingForce() const = 0;
    virtual void SetStartingForce(float force) = 0;
};

} // namespace Verrin::AI::Actions::Combat::Interfaces
