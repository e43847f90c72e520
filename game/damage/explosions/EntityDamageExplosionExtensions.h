#pragma once
// The explosion that damages and pushes. Main thread only.
//
// Every root entity with a (non-trigger) collider in the sphere of max(damageRadius, forceRadius) around
// the centre (explosionPos scattered by up to randomizedExplosionPosRadius) is met once, in the order the
// query first reaches it. Left alone: the root of entityToIgnore, entities with an enabled
// ImmuneToExplosionForceComponent, entities without bounds, and every user entity after the first
// (the player is hit once per explosion; a user entity without bounds still takes that one turn).
// Measured from the point p of its bounds nearest the centre, an entity closer than damageRadius takes
// the full maxDamageAmount times userDamageMultiplier or otherEntityDamageMultiplier (no falloff), unless
// invulnerable; one within forceRadius is pushed from p with an impulse away from the centre, falling
// off linearly to 0 at forceRadius (the event is still raised at 0), bent toward relativeForce near the
// centre, times enemyForceMultiplier for an enabled EnemyComponent. Damage comes before the push.
#include <optional>

#include "engine/math/Vector3.h"
#include "game/damage/types/DamageType.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct EntityDamageExplosionExtensions {
    static constexpr float DefaultRandomizedExplosionPosRadius = 0.15f;

    static void ExplosionDamageAndForce(Verrin::Entities::Entity sourceEntity, Engine::Vector3 explosionPos,
                                        float damageRadius, float forceRadius, float maxDamageAmount,
                                        float maxExplosionForce, DamageType damageType,
                                        std::optional<Verrin::Entities::Entity> entityToIgnore,
                                        std::optional<Engine::Vector3> relativeForce, float randomizedExplosionPosRadius,
                                        float userDamageMultiplier, float otherEntityDamageMultiplier,
                                        float enemyForceMultiplier);
    // One radius for damage and push, the centre scattered by up to 0.15, every multiplier 1.
    static void ExplosionDamageAndForce(Verrin::Entities::Entity sourceEntity, Engine::Vector3 explosionPos,
                                        float explosionRadius, float maxDamageAmount, float maxExplosionForce,
                                        DamageType damageType,
                                        std::optional<Verrin::Entities::Entity> entityToIgnore = std::nullopt,
                                        std::optional<Engine::Vector3> relativeForce = std::nullopt);
};

} // namespace WildWeave
