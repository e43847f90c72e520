/*
 * Samples the speed of one point of a physics body at each physics step and turns a collision into
 * kinetic damage based on the recent samples. FixedUpdate feeds the moving average and
 * OnCollisionEnter reads it, so the damage reflects the motion around the contact rather than the
 * collision's own velocity. Awake has to find the entity and the body first.
 */
#include "game/damage/UserCollisionDamage.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Damage {

UserCollisionDamage::UserCollisionDamage(const UserCollisionDamage& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

void UserCollisionDamage::CopyFields(const UserCollisionDamage& from, UserCollisionDamage& to) {
    to._optionalVelocityPoint = from._optionalVelocityPoint;
    to._minVelocity = from._minVelocity;
    // The copy gets a multiplier of its own, built from the base value alone and not from the
    // source's current Value().
    to._damageMultiplier = ModifiableVars::Modifiable<float>(from._damageMultiplier.BaseValue());
    to._doNotRunCode = from._doNotRunCode;
    to._userLayers = from._userLayers;
}

void UserCollisionDamage::InjectMembers(Engine::DI::Injector& in) { in.Into(_damageMultiplier); }

void UserCollisionDamage::Awake() {
    ::Verrin::Entities::TryGetEntity(*this, _thisEntity);
    // The cooldown also runs from creation, so contacts in the first half second do no damage.
    _timeOfNextAllowedCollision = Engine::Time::time() + Cooldown;
    _physicsBody = Common::GetPhysicsBody(*this);
}

void UserCollisionDamage::FixedUpdate() {
    const Engine::Transform* point = _optionalVelocityPoint.Get();
    if (point == nullptr || _physicsBody.IsNull()) {
        // FixedUpdate runs at every physics step, so the flag keeps this error from being logged
        // each time.
        if (!_missingPointLogged) {
            _missingPointLogged = true;
            Engine::Log::Error(point == nullptr ? "UserCollisionDamage: no velocity point is set; it does no damage."
                                                : "UserCollisionDamage: no physics body found; it does no damage.",
                               &sceneObject());
        }
        return;
    }
    // Squared speeds are averaged and the root is taken at the hit, which weights fast steps more:
    // speeds 1, 2 and 3 give a mean square of about 4.67 and so 2.16, not 2.
    _averageVelocity.AddValue(_physicsBody.GetPointVelocity(point->position()).sqrMagnitude());
}

void UserCollisionDamage::OnCollisionEnter(const Engine::Collision& collision) {
    if (_doNotRunCode) return;
    const Engine::Collider* other = collision.collider();
    // The mask has one bit per layer: a collider on layer 12 tests bit 4096, which the default
    // mask contains.
    if (other == nullptr || (_userLayers & (1 << other->sceneObject().layer())) == 0) return;
    ::Verrin::Entities::Entity otherEntity;
    if (!::Verrin::Entities::TryGetEntity(collision, otherEntity)) return;
    // The user does not hurt itself.
    if (otherEntity.GetRootParent() == _thisEntity.GetRootParent()) return;
    const float now = Engine::Time::time();
    if (now <= _timeOfNextAllowedCollision) return;
    const float averageSquaredSpeed = _averageVelocity.GetAverage();
    // Both sides are squared, so the default minimum of 0.05 is compared as 0.0025. The negated
    // test also turns away a NaN average.
    if (!(averageSquaredSpeed > _minVelocity * _minVelocity)) return;
    ::WildWeave::EntityDamageExtensions::DirectDamage(_thisEntity, otherEntity,
                                                      std::sqrt(averageSquaredSpeed) * _damageMultiplier.Value(),
                                                      ::WildWeave::DamageType::Kinetic);
    _timeOfNextAllowedCollision = now + Cooldown;
}

} // namespace Verrin::WildWeave::Damage
