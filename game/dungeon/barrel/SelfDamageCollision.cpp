/*
 * Turns the start of a collision into kinetic damage that an object deals to its own entity, after
 * a chain of early returns has ruled out contacts that do not count.
 */
#include "game/dungeon/barrel/SelfDamageCollision.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

using ::Verrin::Entities::Entity;

void SelfDamageCollision::Awake() { _timeOfNextAllowedCollision = Engine::Time::time() + Cooldown; }

void SelfDamageCollision::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.sceneObject();
    if (other == nullptr || _layersNotToRegister.Contains(other->layer())) return;
    Entity self;
    if (!::Verrin::Entities::TryGetEntity(sceneObject(), self) || self.IsNull()) return;
    Entity otherEntity;
    // Another object without an entity, such as plain scenery, passes this test and can still
    // hurt.
    if (::Verrin::Entities::TryGetEntity(collision, otherEntity) && !otherEntity.IsNull() &&
        otherEntity.GetRootParent() == self.GetRootParent())
        return;
    if (Engine::Time::time() <= _timeOfNextAllowedCollision) return;
    const float speed = collision.relativeVelocity().magnitude();
    // Written as a negation so that a NaN speed is turned away too.
    if (!(speed > _minVelocity)) return;
    // For example, 3 m/s with a multiplier of 2 deals 6.
    const Entity damaged = ::WildWeave::EntityDamageExtensions::DirectDamage(self, self, speed * _damageMultiplier,
                                                                             ::WildWeave::DamageType::Kinetic);
    // A hit that damaged nothing leaves the time as it was, so the next contact may still count.
    if (!damaged.IsNull()) _timeOfNextAllowedCollision = Engine::Time::time() + Cooldown;
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
