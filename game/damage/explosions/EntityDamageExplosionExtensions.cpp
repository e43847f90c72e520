/*
 * Applies one blast in two passes. The first folds a sphere query into a pooled list of distinct
 * root entities; the second measures each root's bounds and raises damage and push events on it.
 * The centre is scattered once, before the query, so the search, the distances and the directions
 * all refer to the same point. The short overload only fills in defaults and forwards to the long
 * one.
 */
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"

#include <algorithm>
#include <vector>

#include "engine/math/Bounds.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace WildWeave {

using Verrin::Entities::Entity;

void EntityDamageExplosionExtensions::ExplosionDamageAndForce(
    Entity sourceEntity, Engine::Vector3 explosionPos, float damageRadius, float forceRadius, float maxDamageAmount,
    float maxExplosionForce, DamageType damageType, std::optional<Entity> entityToIgnore,
    std::optional<Engine::Vector3> relativeForce, float randomizedExplosionPosRadius, float userDamageMultiplier,
    float otherEntityDamageMultiplier, float enemyForceMultiplier) {
    const Engine::Vector3 centre = ExplosionMath::ScatteredCentre(explosionPos, randomizedExplosionPosRadius);

    // Roots in the order the query first meets them, each once.
    std::vector<Entity>* roots = nullptr;
    // The list belongs to the pool, so the lease has to live as long as `roots` is used, even
    // though nothing reads it.
    auto rootsLease = Verrin::Common::ListPool<Entity>::Get(roots);
    roots->clear();
    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(centre, std::max(damageRadius, forceRadius));
    for (Entity entity : inside) {
        const Entity root = entity.GetRootParent();
        // A cart and its wheel both inside the sphere give one entry, the cart. The linear search
        // keeps the order of first meeting, which a set would lose.
        if (std::find(roots->begin(), roots->end(), root) == roots->end()) roots->push_back(root);
    }
    // The query is finished before the first event goes out, so handlers run with no query open
    // here.
    inside.Dispose();

    // Taking the root means that naming any part, such as an arm, spares the whole entity it
    // belongs to.
    const Entity ignoredRoot = entityToIgnore.has_value() ? entityToIgnore->GetRootParent() : Entity::Null;
    bool userHandled = false;
    for (const Entity e : *roots) {
        if (entityToIgnore.has_value() && ignoredRoot == e) continue;
        if (e.Has<ImmuneToExplosionForceComponent>()) continue;
        const bool isUser = e.IsPartOfUser();
        if (isUser) {
            if (userHandled) continue;
            userHandled = true;
        }
        Engine::Bounds bounds;
        if (!Verrin::Entities::Components::TryGetBounds(e, bounds)) continue;
        const Engine::Vector3 closest = bounds.ClosestPoint(centre);
        const float distance = (closest - centre).magnitude();

        const float amount = (isUser ? userDamageMultiplier : otherEntityDamageMultiplier) * maxDamageAmount;
        // A multiplier of 0 raises no damage event at all, and an entity exactly at damageRadius
        // takes none.
        if (amount > 0.0f && distance < damageRadius && !e.Has<InvulnerableToDamageComponent>())
            EntityDamageExtensions::DirectDamage(sourceEntity, e, amount, damageType);

        // With a forceRadius of 4, a distance of 3 gives 0.25 and a distance of 4 gives 0, which
        // still passes the check below. A distance beyond the radius goes negative and would
        // otherwise pull the entity inward.
        const float falloff = 1.0f - distance / forceRadius;
        if (falloff < 0.0f) continue;
        // The distance is taken to the nearest point, but the direction runs to the middle of the
        // bounds. That gives a usable direction even when the centre lies inside the bounds.
        const Engine::Vector3 direction =
            ExplosionMath::Bend(ExplosionMath::Normalise(bounds.center() - centre), relativeForce, falloff);
        // The enemy multiplier changes the strength only; the bend above uses the plain falloff.
        // An enemy at half the radius with a multiplier of 3 gets 0.5 * 3 = 1.5 times
        // maxExplosionForce.
        const float scale = e.Has<EnemyComponent>() ? falloff * enemyForceMultiplier : falloff;
        EntityPushedEventExtensions::PushEvent(sourceEntity, direction * scale * maxExplosionForce, closest,
                                               Engine::ForceMode::Impulse)
            .To(e)
            .Invoke();
    }
    roots->clear();
}

void EntityDamageExplosionExtensions::ExplosionDamageAndForce(Entity sourceEntity, Engine::Vector3 explosionPos,
                                                              float explosionRadius, float maxDamageAmount,
                                                              float maxExplosionForce, DamageType damageType,
                                                              std::optional<Entity> entityToIgnore,
                                                              std::optional<Engine::Vector3> relativeForce) {
    ExplosionDamageAndForce(sourceEntity, explosionPos, explosionRadius, explosionRadius, maxDamageAmount,
                            maxExplosionForce, damageType, entityToIgnore, relativeForce,
                            DefaultRandomizedExplosionPosRadius, 1.0f, 1.0f, 1.0f);
}

} // namespace WildWeave
