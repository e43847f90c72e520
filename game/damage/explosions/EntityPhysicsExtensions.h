#pragma once
// Pushes from one entity to others: a direct push of one target, and the push-only explosion. Pushes
// travel as EntityPushedEvent from the source to each target (no propagation to parents); whatever
// implements the event on the target moves it. Delivered at once, or after the running dispatch.
// Main thread only.
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct EntityPhysicsExtensions {
    // The push without a source position; answers the target.
    static Verrin::Entities::Entity DirectForce(Verrin::Entities::Entity sourceEntity,
                                                Verrin::Entities::Entity targetEntity, Engine::Vector3 pushForce,
                                                Engine::ForceMode forceMode);
    // The entity of the object (its nearest proxy) pushed with an impulse; the null entity and no push
    // when the object has none.
    static Verrin::Entities::Entity DirectForce(Verrin::Entities::Entity sourceEntity,
                                                const Engine::SceneObject& targetObject, Engine::Vector3 pushForce);

    // Pushes every entity whose (non-trigger) colliders overlap the sphere, each once, away from the
    // centre (explosionPos scattered by up to randomizedExplosionPosRadius): from the point of its hit
    // colliders' bounds nearest the centre, falling off linearly to 0 at the radius, bent toward
    // relativeForce near the centre when given. Entities sharing entityToIgnore's root, and those whose
    // own or root's ImmuneToExplosionForceComponent is enabled, are left alone. A radius <= 0 does nothing.
    static void ExplosionForce(Verrin::Entities::Entity sourceEntity, Engine::Vector3 explosionPos, float explosionRadius,
                               float explosionForce, Engine::ForceMode forceMode,
                               std::optional<Verrin::Entities::Entity> entityToIgnore = std::nullopt,
                               std::optional<Engine::Vector3> relativeForce = std::nullopt,
                               float randomizedExplosionPosRadius = 0.0f);
};

namespace ExplosionMath {
// v / |v|, or zero for a vector shorter than 0.00001.
Engine::Vector3 Normalise(Engine::Vector3 v) noexcept;
// The push direction bent toward relativeForce by the falloff (clamped to 0..1), not normalised again.
Engine::Vector3 Bend(Engine::Vector3 direction, const std::optional<Engine::Vector3>& relativeForce,
                     float falloff) noexcept;
// explosionPos plus a point inside the sphere of the given radius, drawn once.
Engine::Vector3 ScatteredCentre(Engine::Vector3 explosionPos, float randomizedExplosionPosRadius) noexcept;
} // namespace ExplosionMath

} // namespace WildWeave
