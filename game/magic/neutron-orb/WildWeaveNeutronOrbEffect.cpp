/*
 * Carries an energy orb from spawn to burst. OnSpawned resets the flight state, scales the forces
 * and launches the body; FixedUpdate then advances the clock, pulls at entities and at the end of
 * the lifetime calls Explode, after which _hasExploded stops further steps. Pull and burst share
 * ExplosionForce and differ in radius, force mode and damage. For clones, CopyFields carries over
 * the set-up values and OnAfterClone points the copied handles at the clone's own parts.
 */
#include "game/magic/neutron-orb/WildWeaveNeutronOrbEffect.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/damage/types/DamageType.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {
// The static local makes registration happen once, however many orbs are constructed; the comma
// expression only supplies a value to initialise it with.
void RegisterCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WildWeaveNeutronOrbEffect>(&WildWeaveNeutronOrbEffect::CopyFields), true);
    (void)registered;
}

// Where a push on an entity is aimed: its centre of mass, else its object's position.
bool TryGetCentre(Entity entity, Engine::Vector3& centre) {
    // False means there is no point to aim at, and ExplosionForce then skips the entity, damage
    // included.
    if (entity.TryGetCenterOfMass(centre)) return true;
    const Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    if (object == nullptr) return false;
    centre = object->transform().position();
    return true;
}
} // namespace

WildWeaveNeutronOrbEffect::WildWeaveNeutronOrbEffect() { RegisterCopy(); }

void WildWeaveNeutronOrbEffect::CopyFields(const WildWeaveNeutronOrbEffect& from, WildWeaveNeutronOrbEffect& to) {
    to._rigidbody = from._rigidbody;
    to._spawnVelocityMultiplier = from._spawnVelocityMultiplier;
    // After a spawn _forces is already scaled, so the editor values are copied instead. The
    // clone's _hasSetValues stays false and its first spawn takes these as its own editor values;
    // copying the scaled ones would apply the user's scale twice.
    to._forces = from._hasSetValues ? from._editorForces : from._forces;
    to._ExplosionEndDamage = from._ExplosionEndDamage;
    to._LifeTime = from._LifeTime;
    to._EffectStartTime = from._EffectStartTime;
    to._FinalEffect = from._FinalEffect;
    to._explodeAudios = from._explodeAudios;
    to._loopingAudioSources = from._loopingAudioSources;
    to._userInfo = from._userInfo;
}

void WildWeaveNeutronOrbEffect::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The copied handles still refer to the source's body, effect object and audio sources;
    // without this step the clone would drive those instead of its own.
    _rigidbody = remap.Map(_rigidbody.Get());
    if (Engine::SceneObject* finalEffect = _FinalEffect.Get())
        _FinalEffect = &remap.Map(&finalEffect->transform())->sceneObject();
    for (Engine::Handle<Engine::AudioSource>& source : _loopingAudioSources) source = remap.Map(source.Get());
}

void WildWeaveNeutronOrbEffect::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Into(_strengthModifier);
}

void WildWeaveNeutronOrbEffect::SetLoopingAudioSources(std::vector<Engine::AudioSource*> sources) {
    _loopingAudioSources.clear();
    for (Engine::AudioSource* source : sources) _loopingAudioSources.emplace_back(source);
}

void WildWeaveNeutronOrbEffect::OnSpawned(bool) {
    // Cleared first so that a failed lookup leaves no entity from an earlier spawn.
    _entity = Entity::Null;
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    if (Engine::SceneObject* finalEffect = _FinalEffect.Get()) finalEffect->SetActive(false);
    // Must come before the scaling below, which overwrites _forces. With an editor radius of 2 and
    // a scale of 1.5, each spawn gives 3; scaling _forces itself would give 4.5 on the second.
    if (!_hasSetValues) {
        _editorForces = _forces;
        _hasSetValues = true;
    }
    const float scale = UserScale();
    _forces = {_editorForces.ImplosionConstantForce * scale, _editorForces.ImplosionConstantRadius * scale,
               _editorForces.ExplosionEndForce * scale, _editorForces.ExplosionEndRadius * scale};
    _hasExploded = false;
    _timeAlive = 0.0f;
    Verrin::Entities::Spawning::SpawnVelocityComponent spawnVelocity;
    if (!_entity.IsNull() && _entity.TryGet(spawnVelocity))
        if (Engine::RigidBody* body = _rigidbody.Get()) body->SetVelocity(spawnVelocity.Velocity * _spawnVelocityMultiplier);

    SetCollidersEnabled(false);
    // The delayed call holds a handle rather than a bare this, so an orb destroyed within the
    // delay is skipped.
    const Engine::Handle<WildWeaveNeutronOrbEffect> self(this);
    Verrin::Common::CoroutineStarter::Invoke(Engine::Action::FromLambda(this,
                                                                        [self] {
                                                                            if (auto* orb = self.Get()) orb->SetCollidersEnabled(true);
                                                                        }),
                                             CollisionDelay, true);
}

void WildWeaveNeutronOrbEffect::SetCollidersEnabled(bool enabled) {
    if (!enabled) {
        std::vector<Engine::Collider*> colliders;
        sceneObject().GetComponentsInChildren(colliders, true);
        _disabledColliders.clear();
        for (Engine::Collider* collider : colliders) {
            // A collider that was already off stays out of the list, so the later switch-on does
            // not enable it.
            if (!collider->enabled()) continue;
            collider->SetEnabled(false);
            _disabledColliders.emplace_back(collider);
        }
        return;
    }
    for (const Engine::Handle<Engine::Collider>& handle : _disabledColliders)
        if (Engine::Collider* collider = handle.Get()) collider->SetEnabled(true);
    _disabledColliders.clear();
}

void WildWeaveNeutronOrbEffect::FixedUpdate() {
    if (_hasExploded || Verrin::Common::VerrinTime::IsPaused()) return;
    // Time is added before both checks, and each threshold must be exceeded, not just reached.
    _timeAlive += Verrin::Common::VerrinTime::deltaTime().Value;
    if (_timeAlive > _LifeTime) {
        Explode();
        // The step that bursts applies no pull.
        return;
    }
    if (_timeAlive > _EffectStartTime && _forces.ImplosionConstantRadius > 0.0f)
        ExplosionForce(_forces.ImplosionConstantRadius, _forces.ImplosionConstantForce * _strengthModifier.Value(),
                       Engine::ForceMode::Force, 0.0f);
}

void WildWeaveNeutronOrbEffect::Explode() {
    const Engine::Vector3 position = transform().position();
    if (Verrin::Audio::AudioAsset* audio = _explodeAudios.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(Entity::Null);
    const float strength = _strengthModifier.Value();
    // Damage is dealt inside ExplosionForce, so an end radius of 0 means neither push nor damage,
    // while the sound, shake and final effect still happen. Strength scales both: an end damage of
    // 10 at strength 1.5 deals 15.
    if (_forces.ExplosionEndRadius > 0.0f)
        ExplosionForce(_forces.ExplosionEndRadius, _forces.ExplosionEndForce * strength, Engine::ForceMode::Impulse,
                       _ExplosionEndDamage * strength);
    if (!_entity.IsNull()) _entity.Event(ExplosionCameraShakeEvent{position, 1.0f}).Invoke();
    if (Engine::SceneObject* finalEffect = _FinalEffect.Get()) finalEffect->SetActive(true);
    for (const Engine::Handle<Engine::AudioSource>& handle : _loopingAudioSources)
        if (Engine::AudioSource* source = handle.Get()) source->Stop();
    _hasExploded = true;
}

void WildWeaveNeutronOrbEffect::ExplosionForce(float radius, float force, Engine::ForceMode mode, float damage) const {
    // Drawn once per call, so all targets of one pull step or burst share the same origin.
    const Engine::Vector3 point = transform().position() + Engine::Random::insideUnitSphere() * ExplosionPointJitter;
    // The one who cast it is spared: a burst in the hands would otherwise hit the user's own body.
    const Entity caster = _entity.IsNull() ? Entity::Null : _entity.GetSpawnedBy();
    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(point, radius);
    for (Entity target : inside) {
        // The orb itself lies within its own radius and would otherwise push itself.
        if (target == _entity || (!caster.IsNull() && target == caster)) continue;
        Engine::Vector3 centre;
        if (!TryGetCentre(target, centre)) continue;
        const Engine::Vector3 offset = centre - point;
        const float distance = offset.magnitude();
        // Linear falloff: with radius 4, a centre 1 away gets 0.75 of the force. The clamp keeps a
        // centre beyond the radius at 0, where a negative value would reverse the push. Both
        // callers check that the radius is above 0 before this division.
        const float falloff = Engine::Mathf::Clamp01(1.0f - distance / radius);
        // A centre practically on the origin has no usable direction, so it is pushed straight up
        // rather than divided by a near-zero distance.
        const Engine::Vector3 direction = distance > 0.00001f ? offset / distance : Engine::Vector3::up();
        EntityPushedEventExtensions::PushEvent(_entity, direction * (force * falloff), point, mode).To(target).Invoke();
        // Damage ignores the falloff: each target reached takes the full amount, even where its
        // push is 0. The pull passes 0 and so never hurts.
        if (damage > 0.0f) EntityDamageExtensions::DirectDamage(_entity, target, damage, DamageType::Kinetic);
    }
    // The loop skips targets with continue, never return, so the query result is always released
    // here.
    inside.Dispose();
}

} // namespace WildWeave
