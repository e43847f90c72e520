/*
 * Converts the relative velocity of a beginning collision into kinetic damage, passing it through
 * layer, cooldown and speed checks in turn. Awake supplies the entity named as the source of the
 * damage.
 */
#include "game/damage/collision/EntityCollisionDamage.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

void EntityCollisionDamage::Awake() {
    Verrin::Entities::TryGetEntity(*this, _thisEntity);
    _timeOfNextAllowedCollision = Engine::Time::time() + Cooldown;
}

void EntityCollisionDamage::OnCollisionEnter(const Engine::Collision& collision) {
    if (_doNotRunCode) return;
    const Engine::Collider* other = collision.collider();
    if (other == nullptr) return;
    // LayersToIgnore is 4096 + 2097152, so layer 12 (bit 4096) is skipped while layer 5 (bit 32)
    // passes.
    if ((LayersToIgnore & (1 << (other->sceneObject().layer() % 32))) != 0) return;
    const float now = Engine::Time::time();
    if (!(now > _timeOfNextAllowedCollision)) return;
    const Engine::Vector3 velocity = collision.relativeVelocity();
    // Compared as squares, which leaves the square root to hits that count; 0.05 becomes 0.0025.
    if (!(velocity.sqrMagnitude() > _minVelocity * _minVelocity)) return;
    // An impact at 4 with a multiplier of 1.5 asks for 6 damage.
    const Verrin::Entities::Entity hit = EntityDamageExtensions::DirectDamage(
        _thisEntity, other->sceneObject(), velocity.magnitude() * _damageMultiplier, DamageType::Kinetic);
    if (!hit.IsNull()) _timeOfNextAllowedCollision = now + Cooldown;
}

} // namespace WildWeave
