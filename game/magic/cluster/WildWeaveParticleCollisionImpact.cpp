/*
 * Turns the collisions reported for a particle system into sounds, events, pushes and damage on
 * the entities hit. Awake finds the system on this object, Start takes default settings unless a
 * casting cluster is to supply them, and Update advances the two sound timers. OnParticleCollision
 * filters the reported hits one at a time and passes the rest to Hit, whose false result ends the
 * whole batch. The hit event and the hit effect name this object's entity as their source, while
 * the push and the damage name the projectile's.
 */
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

namespace {
void RegisterWildWeaveParticleCollisionImpactCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveParticleCollisionImpact>(
                                        &WildWeaveParticleCollisionImpact::CopyFields),
                                    true);
    (void)registered;
}

// A null object gives a default-constructed entity, which the callers pass on as the source
// without checking it.
Verrin::Entities::Entity EntityOf(const Engine::SceneObject* object) {
    Verrin::Entities::Entity entity;
    if (object != nullptr) Verrin::Entities::TryGetEntity(*object, entity);
    return entity;
}
} // namespace

WildWeaveParticleCollisionImpact::WildWeaveParticleCollisionImpact() { RegisterWildWeaveParticleCollisionImpactCopy(); }

// The modifiers, sound timers and _part are not copied: a copy starts with modifiers based on 1
// and timers at 0, and finds its own particle system in Awake.
void WildWeaveParticleCollisionImpact::CopyFields(const WildWeaveParticleCollisionImpact& from,
                                                  WildWeaveParticleCollisionImpact& to) {
    to._SettingsSO = from._SettingsSO;
    to._hitBlossiPrefab = from._hitBlossiPrefab;
    to._SpecialBlossiEnabed = from._SpecialBlossiEnabed;
    to._IsOnCastingCluster = from._IsOnCastingCluster;
    to._projectileEntity = from._projectileEntity;
    to._wildWeave = from._wildWeave;
    to._userInfo = from._userInfo;
    to._successHitRatio = from._successHitRatio;
}

void WildWeaveParticleCollisionImpact::OnAfterClone(const Engine::ComponentRemap& remap) {
    if (Engine::SceneObject* projectile = _projectileEntity.Get())
        _projectileEntity = &remap.Map(&projectile->transform())->sceneObject();
}

void WildWeaveParticleCollisionImpact::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<WildWeaveBehavior> wildWeave;
    in.Optional(wildWeave);
    // The check keeps a behavior that was set earlier when the injector has none to offer.
    if (wildWeave != nullptr) _wildWeave = wildWeave.get();
    in.Optional(_userInfo);
    in.Into(_speedModifier);
    in.Into(_strengthModifier);
}

void WildWeaveParticleCollisionImpact::SetSuccessHitRatio(float ratio) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
    // well.
    if (!(ratio >= 0.0f && ratio <= 1.0f))
        throw Engine::ArgumentOutOfRangeException("ratio", "A hit ratio lies in 0..1 (got " + std::to_string(ratio) + ").");
    _successHitRatio = ratio;
}

void WildWeaveParticleCollisionImpact::Awake() { _part = sceneObject().GetComponent<Engine::ParticleSystem>(); }

// On a casting cluster this must not run on, or it would replace the settings handed over by
// WildWeaveParticleCluster::OnSpawned.
void WildWeaveParticleCollisionImpact::Start() {
    if (_IsOnCastingCluster) return;
    if (const WildWeaveBehavior* wildWeave = _wildWeave.Get()) _SettingsSO = wildWeave->GetDefaultCastSettings();
}

void WildWeaveParticleCollisionImpact::Update() {
    // Both timers start at 0 and count up, so with a spacing of 0.1 seconds a hit 0.05 seconds
    // after creation makes no sound.
    const float deltaTime = Engine::Time::deltaTime();
    _audioCooldown += deltaTime;
    _audioCooldown2 += deltaTime;
}

bool WildWeaveParticleCollisionImpact::IsVR() const { return _userInfo == nullptr || _userInfo->IsVR(); }

float WildWeaveParticleCollisionImpact::UserScale() const {
    return _userInfo != nullptr && _userInfo->IsVR() ? _userInfo->Scale() : 1.0f;
}

void WildWeaveParticleCollisionImpact::PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) const {
    if (audio == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(EntityOf(&sceneObject()));
}

void WildWeaveParticleCollisionImpact::OnParticleCollision(Engine::SceneObject& other) {
    const Engine::ParticleSystem* part = _part.Get();
    const WildWeaveSettings* settings = _SettingsSO.Get();
    if (part == nullptr || settings == nullptr) return;
    // Held as a handle and fetched again for each hit, because a listener called for an earlier
    // hit may have destroyed the object.
    const Engine::Handle<Engine::SceneObject> hit(&other);
    const int32_t count = part->GetCollisionEvents(other, std::span<Engine::ParticleCollisionEvent>(_collisionEvents));
    // Copied out: a listener may raise another collision delivery that refills the buffer.
    for (int32_t i = 0; i < count; ++i) {
        const Engine::ParticleCollisionEvent collision = _collisionEvents[static_cast<std::size_t>(i)];
        // A draw in [0, 1), so a ratio of 1 drops every hit.
        const float draw = std::min(Engine::Random::value(), std::nextafter(1.0f, 0.0f));
        // The ratio is the share dropped: at 0.3 a draw of 0.2 skips the hit and a draw of 0.6
        // lets it through.
        if (_successHitRatio > draw) continue;
        // This comes before the layer test, so the hit sound also plays for objects outside the
        // hit layers.
        if (_IsOnCastingCluster && settings->ParticleHitAudioAsset() != nullptr &&
            _audioCooldown > settings->HitAudioSpawningFrequency()) {
            PlayAt(settings->ParticleHitAudioAsset(), collision.intersection);
            _audioCooldown = 0.0f;
        }
        Engine::SceneObject* target = hit.Get();
        // Every event in the batch concerns the same object, so one that fails here would fail for
        // the remaining events too.
        if (target == nullptr || !settings->HitLayerMask().Contains(target->layer())) return;
        if (!Hit(collision, *target, *settings)) return;
        // Listeners run inside Hit and may have changed or removed the settings, so the pointer is
        // fetched again before the next hit.
        settings = _SettingsSO.Get();
        if (settings == nullptr) return;
    }
}

bool WildWeaveParticleCollisionImpact::Hit(const Engine::ParticleCollisionEvent& collision, Engine::SceneObject& other,
                                           const WildWeaveSettings& settings) {
    Verrin::Entities::Entity entity;
    // True lets the batch go on, so later hits on an object without an entity can still play the
    // hit sound in the caller.
    if (!Verrin::Entities::TryGetEntity(other, entity)) return true;
    // Tested before anything is sent, so an immune target gets no hit event, push or damage.
    if (entity.GetRootParent().Has<ImmuneToExplosionForceComponent>()) return false;

    // Both sources are looked up before the first event, so the push, damage and hit effect below
    // keep them whatever a listener changes.
    const Verrin::Entities::Entity self = EntityOf(&sceneObject());
    const Verrin::Entities::Entity projectile = EntityOf(_projectileEntity.Get());
    entity.Event(MagicParticleHitEntityEvent{collision.intersection, collision.normal, collision.velocity}).From(self).Invoke();

    const float speed = collision.velocity.magnitude();
    const Verrin::Common::Range velocities = settings.ParticleForceImpactVelocities();
    const Verrin::Common::Range forces = settings.ParticleForceMultiplier();
    const float span = velocities.max - velocities.min;
    // With velocities 2..10 and forces 1..3, a speed of 4 gives t = 0.25 and a multiplier of 1.5;
    // a speed of 20 is clamped to t = 1 and gives 3. A range of zero width gives the minimum force
    // instead of dividing by zero.
    const float t = span != 0.0f ? std::clamp((speed - velocities.min) / span, 0.0f, 1.0f) : 0.0f;
    const float multiplier = forces.min + (forces.max - forces.min) * t;
    // A nearly still particle has no usable direction, so its push is still sent but with zero
    // force.
    const Engine::Vector3 direction = speed > 0.00001f ? collision.velocity / speed : Engine::Vector3::zero();
    EntityPushedEventExtensions::PushEvent(projectile, direction * multiplier * _speedModifier.Value(), collision.intersection,
                                           Engine::ForceMode::Impulse)
        .To(entity)
        .Invoke();

    const bool vr = IsVR();
    // In headset play a threshold of 3 at a user scale of 2 becomes 6, so a particle at speed 5
    // pushes but does no damage.
    const float required =
        (vr ? settings.ParticleVelocityRequiredForDamage() : settings.DesktopParticleVelocityRequiredForDamage()) * UserScale();
    if (speed > required) {
        const float damage = vr ? settings.PerParticleDamage() : settings.DesktopPerParticleDamage();
        const EntityDamagedEvent damaged{InflictedDamage(DamageType::Kinetic, damage * _strengthModifier.Value())};
        entity.Event(damaged).From(projectile).PropagateToParents().Invoke();
        // Unlike the hit sound, this one is not limited to casting clusters.
        if (settings.ParticleDamageAudioAsset() != nullptr && _audioCooldown2 > settings.HitAudioSpawningFrequency()) {
            PlayAt(settings.ParticleDamageAudioAsset(), collision.intersection);
            _audioCooldown2 = 0.0f;
        }
    }
    // Spawned whether or not the particle was fast enough to do damage.
    if (_SpecialBlossiEnabed && _hitBlossiPrefab) {
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_hitBlossiPrefab)
            .WithPosition(collision.intersection)
            .SpawnedBy(self)
            .DelayedDestroy(HitEffectLifetime, true);
    }
    return true;
}

} // namespace WildWeave
