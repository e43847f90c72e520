/*
 * Turns pushes into EntityPushedEvent, for one target or for everything inside a sphere, and moves
 * no body itself. ExplosionForce and the scene-object overload both go through the entity overload
 * of DirectForce, so their pushes carry no source position. The ExplosionMath helpers are shared
 * with the explosion that also deals damage.
 */
#include "game/damage/explosions/EntityPhysicsExtensions.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace ExplosionMath {

Engine::Vector3 Normalise(Engine::Vector3 v) noexcept {
    const float length = v.magnitude();
    // Returning zero rather than dividing by a vanishing length keeps NaN out of the forces when
    // an entity sits right at the centre.
    return length > 0.00001f ? v / length : Engine::Vector3::zero();
}

Engine::Vector3 Bend(Engine::Vector3 direction, const std::optional<Engine::Vector3>& relativeForce,
                     float falloff) noexcept {
    if (!relativeForce.has_value()) return direction;
    // Only the direction of relativeForce counts, not its length. Bending x toward y by 0.25 gives
    // (0.75, 0.25, 0), about 0.79 long, so a bent push is also somewhat weaker.
    return direction + (Normalise(*relativeForce) - direction) * Engine::Mathf::Clamp01(falloff);
}

Engine::Vector3 ScatteredCentre(Engine::Vector3 explosionPos, float randomizedExplosionPosRadius) noexcept {
    // A radius of 0 leaves the centre where it is but still takes a value from the random
    // sequence.
    return explosionPos + Engine::Random::insideUnitSphere() * randomizedExplosionPosRadius;
}

} // namespace ExplosionMath

Entity EntityPhysicsExtensions::DirectForce(Entity sourceEntity, Entity targetEntity, Engine::Vector3 pushForce,
                                            Engine::ForceMode forceMode) {
    return EntityPushedEventExtensions::PushEvent(sourceEntity, pushForce, std::nullopt, forceMode).To(targetEntity).Invoke();
}

Entity EntityPhysicsExtensions::DirectForce(Entity sourceEntity, const Engine::SceneObject& targetObject,
                                            Engine::Vector3 pushForce) {
    Entity target;
    if (!Verrin::Entities::TryGetEntity(targetObject, target) || target.IsNull()) return Entity::Null;
    return DirectForce(sourceEntity, target, pushForce, Engine::ForceMode::Impulse);
}

void EntityPhysicsExtensions::ExplosionForce(Entity sourceEntity, Engine::Vector3 explosionPos, float explosionRadius,
                                             float explosionForce, Engine::ForceMode forceMode,
                                             std::optional<Entity> entityToIgnore,
                                             std::optional<Engine::Vector3> relativeForce,
                                             float randomizedExplosionPosRadius) {
    // This also protects the division by the radius in the loop.
    if (explosionRadius <= 0.0f) return;
    const Engine::Vector3 centre = ExplosionMath::ScatteredCentre(explosionPos, randomizedExplosionPosRadius);
    const Entity ignoredRoot = entityToIgnore.has_value() ? entityToIgnore->GetRootParent() : Entity::Null;
    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(centre, explosionRadius);
    // Unlike the explosion with damage, this one does not fold parts into their root: a cart and
    // its wheel each get a push of their own.
    for (const auto& hit : inside.IncludingColliders()) {
        const Entity entity = hit.Entity;
        const Entity root = entity.GetRootParent();
        if (entityToIgnore.has_value() && root == ignoredRoot) continue;
        if (entity.Has<ImmuneToExplosionForceComponent>() || root.Has<ImmuneToExplosionForceComponent>()) continue;
        const Engine::Vector3 closest = hit.Colliders.GetClosestPointOnBounds(centre);
        // A collider overlapping the sphere has bounds no farther away than the radius, so no
        // check for a negative value follows.
        const float falloff = 1.0f - (closest - centre).magnitude() / explosionRadius;
        // The direction runs to the nearest point, not to the middle of the bounds. If that point
        // is the centre itself the direction is zero, and only relativeForce can still give a
        // push.
        const Engine::Vector3 direction = ExplosionMath::Bend(ExplosionMath::Normalise(closest - centre), relativeForce, falloff);
        DirectForce(sourceEntity, entity, direction * falloff * explosionForce, forceMode);
    }
    inside.Dispose();
}

} // namespace WildWeave
