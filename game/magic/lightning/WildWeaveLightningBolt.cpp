/*
 * Runs a pooled lightning bolt: it sets the bolt up at each spawn, fades its light and turns
 * particle collisions into damage, a push and effects. Awake or the first spawn stores the
 * unscaled values, and OnSpawned derives the working ones from them, so storing has to come before
 * scaling. OnParticleCollision then reads the scaled damage and force, and uses the last struck
 * entity to keep several particles from striking the same target again. The light links both
 * paths: a hit raises it and Update lowers it.
 */
#include "game/magic/lightning/WildWeaveLightningBolt.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {
// The static local makes the registration run once, at the first construction, however many bolts
// are built later. The comma expression only gives the call a value to initialize it with.
void RegisterCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WildWeaveLightningBolt>(&WildWeaveLightningBolt::CopyFields), true);
    (void)registered;
}

// NaN and infinity fail the isfinite test, so they are refused along with negatives; 0 passes.
float Checked(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, std::string("A bolt's ") + name +
                                                            " is a finite value of at least 0 (got " +
                                                            std::to_string(value) + ").");
    return value;
}
} // namespace

WildWeaveLightningBolt::WildWeaveLightningBolt() { RegisterCopy(); }

// The remembered values, their flag, the bolt's entity and the hit state are left out, so a copy
// records its own starting values. A new editor field must be added here, or copies keep its
// default.
void WildWeaveLightningBolt::CopyFields(const WildWeaveLightningBolt& from, WildWeaveLightningBolt& to) {
    to._HitDamage = from._HitDamage;
    to._HitForce = from._HitForce;
    to._hitBlossiPrefab = from._hitBlossiPrefab;
    to._Light = from._Light;
    to.SettingsSO = from.SettingsSO;
    to._electricAudios = from._electricAudios;
    to._hitCameraShakeEffectSettings = from._hitCameraShakeEffectSettings;
    to._distanceMultiplierRange = from._distanceMultiplierRange;
    to._strengthModifier = from._strengthModifier;
    to._userInfo = from._userInfo;
    to.part = from.part;
    to.lightStrength = from.lightStrength;
}

// The copied handles still point at the source's light and particle system until they are mapped
// here.
void WildWeaveLightningBolt::OnAfterClone(const Engine::ComponentRemap& remap) {
    _Light = remap.Map(_Light.Get());
    part = remap.Map(part.Get());
}

void WildWeaveLightningBolt::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Into(_strengthModifier);
}

void WildWeaveLightningBolt::SetHitDamage(float damage) { _HitDamage = Checked(damage, "hit damage"); }
void WildWeaveLightningBolt::SetHitForce(float force) { _HitForce = Checked(force, "hit force"); }

void WildWeaveLightningBolt::Awake() { Remember(); }

// The values every spawn scales from: those the component had when it woke.
void WildWeaveLightningBolt::Remember() {
    // Without this guard a later spawn would take already scaled values as the base: damage 5 at
    // scale 2 becomes 10, then 20 at the next spawn.
    if (_remembered) return;
    _remembered = true;
    if (const Engine::Light* light = _Light.Get()) _initialLightIntensity = light->intensity();
    _initialHitForce = _HitForce;
    _initialHitDamage = _HitDamage;
    if (const Engine::ParticleSystem* system = part.Get()) _initialStartSpeedMultiplier = system->main().startSpeedMultiplier();
}

float WildWeaveLightningBolt::UserScale() const {
    return _userInfo != nullptr && _userInfo->IsVR() ? _userInfo->Scale() : 1.0f;
}

void WildWeaveLightningBolt::OnSpawned(bool) {
    // Covers a spawn that comes before Awake; after Awake it changes nothing.
    Remember();
    _collisionEvents.clear();
    _lastHitEntity = Entity::Null;
    // A pooled copy is bound to a new entity at every spawn.
    _entity = Entity::Null;
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    if (_entity != Entity::Null && !_entity.Has<MagicEffectCastComponent>())
        _entity.Add(MagicEffectCastComponent{Engine::Handle<WildWeaveSettings>(SettingsSO.Get())});
    // The scale is read only here, so a change during flight counts from the next spawn.
    const float scale = UserScale();
    _HitDamage = _initialHitDamage * scale;
    _HitForce = _initialHitForce * scale;
    if (Engine::ParticleSystem* system = part.Get()) system->main().SetStartSpeedMultiplier(_initialStartSpeedMultiplier * scale);
    if (Engine::Light* light = _Light.Get()) light->SetIntensity(_initialLightIntensity);
}

void WildWeaveLightningBolt::Update() {
    // The factor is per update, with no frame time in it: a flash of 20 goes to 10, 5, then 2.5.
    if (Engine::Light* light = _Light.Get()) light->SetIntensity(light->intensity() * 0.5f);
}

void WildWeaveLightningBolt::OnParticleCollision(Engine::SceneObject& other) {
    Engine::ParticleSystem* system = part.Get();
    if (system == nullptr) return;
    system->GetCollisionEvents(other, _collisionEvents);
    if (_collisionEvents.empty()) return;

    Entity entity;
    const bool hasEntity = Verrin::Entities::TryGetEntity(other, entity);
    for (const Engine::ParticleCollisionEvent& collision : _collisionEvents) {
        if (!hasEntity) break;
        // The entity is the same for the whole call, so with three collisions the first strikes
        // and the second ends the loop.
        if (entity == _lastHitEntity) break;
        if (Engine::Light* light = _Light.Get()) {
            light->transform().SetPosition(collision.intersection);
            light->SetIntensity(lightStrength);
        }
        entity.Event(MagicParticleHitEntityEvent{}).From(_entity).Invoke();
        const float speed = collision.velocity.magnitude();
        // A particle with almost no speed gives a zero direction instead of a division by zero;
        // the push is then zero, but the damage still applies.
        const Engine::Vector3 direction = speed > 0.00001f ? collision.velocity / speed : Engine::Vector3::zero();
        EntityPushedEventExtensions::PushEvent(_entity, direction * _HitForce, collision.intersection, Engine::ForceMode::Impulse)
            .To(entity)
            .Invoke();
        // The modifier is read at the hit and affects damage only, not force: scaled damage 10
        // with a modifier of 1.5 deals 15.
        EntityDamageExtensions::DirectDamage(_entity, entity, _HitDamage * _strengthModifier.Value(), DamageType::Kinetic);
        if (_hitBlossiPrefab) {
            const Entity effect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_hitBlossiPrefab)
                                      .WithPosition(collision.intersection)
                                      .SpawnedBy(_entity);
            effect.DelayedDestroy(HitEffectLifetime, true);
        }
        _lastHitEntity = entity;
    }

    // Relies on the early return for an empty list. From here on everything also runs for objects
    // without an entity and for a target already struck.
    const Engine::Vector3 firstHit = _collisionEvents.front().intersection;
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // The range only decides whether the shake is raised; its value is not passed on as a
    // strength.
    if (_hitCameraShakeEffectSettings.Duration > 0.0f && head != nullptr &&
        _distanceMultiplierRange.InverseLerp(Engine::Vector3::Distance(head->Transform().position(), firstHit)) > 0.0f)
        _entity.Event(Verrin::WildWeave::User::CameraShakeEvent(_hitCameraShakeEffectSettings)).Invoke();
    if (Verrin::Audio::AudioAsset* audio = _electricAudios.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(firstHit).SpawnedBy(Entity::Null);
}

} // namespace WildWeave
