#pragma once
// The root component of the spectral orb's template, beside the orb's rigid body and collider. Pooled
// by the spawner, so its set-up runs at every spawn (OnSpawned): the orb has not slashed yet, and its
// body takes the velocity it was spawned with (SpawnVelocityComponent) when there is one.
//
// A contact (the physics' collision report) slashes what the orb struck when: the orb has not slashed
// within Cooldown seconds of engine time, the report has a contact point, the orb struck at a speed of
// at least the velocity range's minimum (its velocity relative to what it struck, as it struck), and
// the struck object belongs to an entity that is not part of the user. A slash, all from the orb's
// entity: t is the speed's clamped place in the velocity range; the entity is dealt the damage range at
// t times the strength modifier as Kinetic damage, pushed by an impulse of the force range at t along
// the orb's flight at the first contact point, the slash sound plays there and the slash effect is
// spawned there under the orb (gone after 5 s of real time). Walls, the floor and the user's own body
// and hands make the orb bounce and nothing else, and do not start the cooldown.
//
// Missing editor parts leave out what needs them. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"

namespace WildWeave {

class WildWeaveSpectralOrbDamage : public Engine::SceneComponent,
                                   public Engine::IInjectableComponent,
                                   public Verrin::Common::ISpawnable {
public:
    static constexpr float DefaultCooldown = 1.0f;
    // Real seconds a slash effect lives.
    static constexpr float SlashEffectLifetime = 5.0f;

    WildWeaveSpectralOrbDamage();

    // The copy a template instantiation makes: the editor data only.
    static void CopyFields(const WildWeaveSpectralOrbDamage& from, WildWeaveSpectralOrbDamage& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The strength modifier takes its modifiers.
    void InjectMembers(Engine::DI::Injector& in) override;
    void OnSpawned(bool firstSpawn) override;

    // Editor data ---------------------------------------------------------------------------------
    // ArgumentOutOfRangeException for a negative or non-finite cooldown.
    void SetCooldown(float seconds);
    void SetSlashEffect(Verrin::Common::Prefab effect) { _slashEffect = std::move(effect); }
    void SetDamageRange(Verrin::Common::CurvedRange range) { _damageRange = std::move(range); }
    void SetVelocityRange(Verrin::Common::Range range) noexcept { _velocityRange = range; }
    void SetForceMultiplier(Verrin::Common::CurvedRange range) { _forceMultiplier = std::move(range); }
    void SetSlashAudio(Verrin::Audio::AudioAsset* audio) noexcept { _slashAudio = audio; }
    // The body the orb flies with; its own object's when not set.
    void SetRigidbody(Engine::RigidBody* body) noexcept { _rigidbody = body; }

    // State -----------------------------------------------------------------------------------------
    float Cooldown() const noexcept { return _cooldown; }
    Verrin::Entities::Entity OrbEntity() const noexcept { return _entity; }
    // Engine time of the last slash; negative infinity before the first.
    double TimeLastSlashed() const noexcept { return _timeLastSlashed; }
    Verrin::ModifiableVars::Modifiable<float>& StrengthModifier() noexcept { return _strengthModifier; }

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    friend void RegisterSpectralOrbFieldTables(); // the stored fields' table
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    float _cooldown = DefaultCooldown;
    Verrin::Common::Prefab _slashEffect;
    Verrin::Common::CurvedRange _damageRange;
    Verrin::Common::Range _velocityRange;
    Verrin::Common::CurvedRange _forceMultiplier;
    Engine::Handle<Verrin::Audio::AudioAsset> _slashAudio;
    Verrin::ModifiableVars::Modifiable<float> _strengthModifier{1.0f};
    double _timeLastSlashed;
};

} // namespace WildWeave
