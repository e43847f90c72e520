#pragma once
// Where an agent's projectiles start, the effect shown while one charges, and the agent's own
// colliders a projectile must not hit. Read when a shot is made, not kept.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI::Interfaces {

class IProjectileAttackBehavior {
public:
    virtual ~IProjectileAttackBehavior() = default;
    virtual Engine::Transform* ProjectileSpawnPoint() const = 0;
    virtual Engine::SceneObject* ProjectileChargeEffect() const = 0;
    virtual std::vector<Engine::Handle<Engine::Collider>> CollidersToIgnore() const = 0;
};

} // namespace Verrin::AI::Interfaces
