/*
 * Turns the hits of a flying orb into damage, a push, a sound and an effect on the entity it
 * strikes. Cloning copies the editor fields and points the body handle at the clone's own body;
 * each spawn then resets the slash time, looks up the orb's entity and launches the body. After
 * that, contact reports drive everything: a contact that passes the checks has its speed turned
 * into one fraction that scales both damage and push. The time of the last slash links one contact
 * to the next.
 */
#include "game/magic/spectral-orb/WildWeaveSpectralOrbDamage.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/physics/ContactPoint.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {

// Adding any finite cooldown still gives negative infinity, so the first contact after a spawn is
// never held back.
constexpr double NeverSlashed = -std::numeric_limits<double>::infinity();

// The function-local static makes the registration run once, however many components are
// constructed.
void RegisterCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WildWeaveSpectralOrbDamage>(&WildWeaveSpectralOrbDamage::CopyFields), true);
    (void)registered;
}

} // namespace

WildWeaveSpectralOrbDamage::WildWeaveSpectralOrbDamage() : _timeLastSlashed(NeverSlashed) { RegisterCopy(); }

// The entity and the last slash time are left out because they belong to one spawned orb. A new
// editor field must be added here, or clones keep its default.
void WildWeaveSpectralOrbDamage::CopyFields(const WildWeaveSpectralOrbDamage& from, WildWeaveSpectralOrbDamage& to) {
    to._rigidbody = from._rigidbody;
    to._cooldown = from._cooldown;
    to._slashEffect = from._slashEffect;
    to._damageRange = from._damageRange;
    to._velocityRange = from._velocityRange;
    to._forceMultiplier = from._forceMultiplier;
    to._slashAudio = from._slashAudio;
    to._strengthModifier = from._strengthModifier;
}

void WildWeaveSpectralOrbDamage::OnAfterClone(const Engine::ComponentRemap& remap) {
    _rigidbody = remap.Map(_rigidbody.Get());
}

void WildWeaveSpectralOrbDamage::InjectMembers(Engine::DI::Injector& in) { in.Into(_strengthModifier); }

void WildWeaveSpectralOrbDamage::SetCooldown(float seconds) {
    // NaN needs the finite check, since it is not less than 0 and would make the cooldown
    // comparison always false.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw Engine::ArgumentOutOfRangeException(
            "seconds", "The spectral orb's cooldown is a finite time of at least 0 (got " + std::to_string(seconds) + ").");
    _cooldown = seconds;
}

void WildWeaveSpectralOrbDamage::Awake() {
    if (_rigidbody.Get() == nullptr) _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
}

void WildWeaveSpectralOrbDamage::OnSpawned(bool) {
    if (_rigidbody.Get() == nullptr) _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
    _timeLastSlashed = NeverSlashed;
    // A pooled copy is bound to a new entity at every spawn.
    _entity = Entity::Null;
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    Verrin::Entities::Spawning::SpawnVelocityComponent spawnVelocity;
    Engine::RigidBody* body = _rigidbody.Get();
    if (body != nullptr && _entity != Entity::Null && _entity.TryGet(spawnVelocity)) body->SetVelocity(spawnVelocity.Velocity);
}

// The orb's velocity relative to what it struck, taken before the step that made the contact: the
// body's own velocity is already the bounce's by the time the contact is reported.
void WildWeaveSpectralOrbDamage::OnCollisionEnter(const Engine::Collision& collision) {
    const double now = Engine::Time::timeAsDouble();
    // With a cooldown of 1, a slash at 12.0 blocks a contact at 12.9 but not one at 13.0. The
    // count check protects the read of contact 0 below.
    if (now < _timeLastSlashed + _cooldown || collision.contactCount() == 0) return;

    const Engine::Vector3 velocity = collision.relativeVelocity();
    const float speed = velocity.magnitude();
    if (speed < _velocityRange.min) return;
    Entity struck;
    if (!Verrin::Entities::TryGetEntity(collision, struck) || struck.IsPartOfUser()) return;

    // For a range of 2 to 10, a speed of 6 gives (6 - 2) / (10 - 2) = 0.5.
    const float t = Verrin::Common::InverseLerp(_velocityRange, speed);
    const float damage = _damageRange.Lerp(t);
    const float force = _forceMultiplier.Lerp(t);
    EntityDamageExtensions::DirectDamage(_entity, struck, damage * _strengthModifier.Value(), DamageType::Kinetic);

    const Engine::Vector3 point = collision.GetContact(0).point;
    // A minimum of 0 lets a zero speed through; the guard avoids dividing by it, and the push is
    // then zero.
    const Engine::Vector3 direction = speed > 0.00001f ? velocity / speed : Engine::Vector3::zero();
    EntityPushedEventExtensions::PushEvent(_entity, direction * force, point, Engine::ForceMode::Impulse).To(struck).Invoke();

    if (Verrin::Audio::AudioAsset* audio = _slashAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(point).SpawnedBy(_entity);
    if (_slashEffect) {
        const Entity effect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_slashEffect)
                                  .WithPosition(point)
                                  .WithParent(&transform())
                                  .SpawnedBy(_entity);
        effect.DelayedDestroy(SlashEffectLifetime, true);
    }
    // Reached only after a slash, so contacts that returned early leave the cooldown as it was.
    _timeLastSlashed = now;
}

} // namespace WildWeave
