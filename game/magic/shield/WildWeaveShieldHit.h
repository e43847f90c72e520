#pragma once
// What a strike on the shield does; a component of the shield template, beside WildWeaveSpectralShield.
//
// While enabled it hears the collisions of its collider object (ColliderEvents) and the death of its own
// entity (EntityKilledEvent, raised ShieldBreakEvent). A strike counts when it comes at least
// HitCooldown seconds of game time after the last counted one (the first counts however early) and at
// 0.5 m/s of relative speed or more; anything else has no effect at all and does not restart the
// cooldown. A counted strike raises ShieldHitEvent, recolours the shield's particles by its health,
// plays the strike sound (volume by impact speed) and the hit effect at the first contact, and, when the
// struck collider belongs to an entity, damages it (Kinetic, the base damage times the hand's speed when
// the hand entity has a velocity, times the strength, clamped to DamageRange) and pushes it away from
// the shield (an impulse along the negated contact normal, impact speed times ForceAmount times the
// strength, at most MaxForce long). Both name the shield's owner as their source: the entity that
// spawned the shield, or the shield itself when nobody did.
//
// The shield entity's health (HealthComponent, 1 when it has none) picks the colour on a gradient
// from StartColor (full) to opaque red (empty). Main thread only.
#include <cstdint>
#include <limits>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "packages/common/math/Range.h"
#include "packages/common/physics/ICollisionEnterListener.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace WildWeave {

struct EntityKilledEvent;

class WildWeaveShieldHit : public Engine::SceneComponent,
                           public Verrin::Common::ISpawnable,
                           public Verrin::Common::ColliderEvents::ICollisionEnterListener {
public:
    // Particles emitted at enable and at each spawn.
    static constexpr int32_t ShieldParticleBurst = 150;
    // Impact speeds below this are not strikes.
    static constexpr float MinimumImpactSpeed = 0.5f;
    // Real seconds the hit effect lives, and the delay before its particles collide.
    static constexpr float HitEffectLifetime = 5.0f;
    static constexpr float HitEffectCollisionDelay = 0.5f;

    Engine::CallbackList<void()> ShieldHitEvent;
    Engine::CallbackList<void()> ShieldBreakEvent;

    WildWeaveShieldHit();
    ~WildWeaveShieldHit() override;

    // Editor data ------------------------------------------------------------------------------------
    void SetCollider(Engine::SceneObject* collider);
    void SetDamageAmount(float damage) noexcept { _damageAmount = damage; }
    void SetForceAmount(float force) noexcept { _forceAmount = force; }
    void SetHitCooldown(float seconds) noexcept { _hitCooldown = seconds; }
    void SetMaxForce(float force) noexcept { _maxForce = force; }
    void SetDamageRange(Verrin::Common::Range range) noexcept { _damageRange = range; }
    void SetHitAudioRange(Verrin::Common::Range range) noexcept { _hitAudioRange = range; }
    void SetStartColor(Engine::Color color) noexcept { _startColor = color; }

    // The user's strength multiplier (1 unless a modifier changes it).
    Verrin::ModifiableVars::Modifiable<float>& StrengthModifier() noexcept { return _strengthModifier; }

    WildWeaveShieldSettings* Settings() const noexcept { return _settings.Get(); }
    void SetSettings(WildWeaveShieldSettings* settings) { _settings = settings; }
    Verrin::Entities::Entity CurrentHandEntity() const noexcept { return _currentHandEntity; }
    void SetCurrentHandEntity(Verrin::Entities::Entity hand) noexcept { _currentHandEntity = hand; }
    Engine::Color ParticleColor() const noexcept { return _particleColor; }

    void OnSpawned(bool firstSpawn) override;
    // Editor data a template copy takes over.
    static void CopyFields(const WildWeaveShieldHit& from, WildWeaveShieldHit& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void OnOtherCollisionEnter(Engine::SceneObject& thisGameObject, const Engine::Collision& collision) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterShieldFieldTables(); // the stored fields' table
    void Handler(EntityKilledEvent& killed);
    void SetStartParticleColor();
    // The colour of the shield entity's health now.
    Engine::Color HealthColor() const;
    void SetShieldParticleColor(Engine::Color color);
    Verrin::Entities::Entity DamageSource() const;

    Engine::Handle<Engine::SceneObject> _collider;
    Engine::Handle<Engine::SceneObject> _listenedCollider;
    float _damageAmount = 25.0f;
    float _forceAmount = 12.0f;
    float _hitCooldown = 1.0f;
    float _maxForce = 4.0f;
    Verrin::Common::Range _damageRange{2.5f, 6.0f};
    Verrin::Common::Range _hitAudioRange{0.5f, 1.0f};
    Engine::Color _startColor = Engine::Color::white();
    Verrin::ModifiableVars::Modifiable<float> _strengthModifier{1.0f};
    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribedEntity;
    Engine::Handle<Engine::ParticleSystem> _shieldParticleSystem;
    Engine::Gradient _shieldColor;
    Engine::Color _particleColor = Engine::Color::white();
    // No strike yet: the first one counts however soon the game started.
    float _timeLastHit = -std::numeric_limits<float>::infinity();
    Engine::Handle<WildWeaveShieldSettings> _settings;
    Verrin::Entities::Entity _currentHandEntity;
};

} // namespace WildWeave
