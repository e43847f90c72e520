#pragma once
// Makes an object sound when it hits something. On each physical contact (the engine's collision
// enter) and on each EntitySimulatedCollisionEvent raised on its entity it measures the impact speed,
// plays its impact sound as a sound entity at the contact point with a volume growing with the speed
// (optionally a pitch falling with the body's mass) and, for hard impacts, spawns an impact effect
// there. After a sound, impacts are ignored for the cooldown; after enabling, for half a second.
// Parts of one assembly (sharing a root entity) do not sound against each other. A real contact's
// impact speed is the collision's relative velocity, from before the step that made the contact.
//
// The entity is the one of the nearest entity proxy on the object or its parents, found when the
// component is created (and again when a pool reuses it); none is allowed. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/EntitySimulatedCollisionEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

class ImpactAudio : public Engine::SceneComponent, public Verrin::Common::IGetComponentAttributeContainer {
public:
    static constexpr float Cooldown = 0.25f;
    // Seconds after enabling in which no impact is handled.
    static constexpr float EnableGrace = 0.5f;

    ImpactAudio() = default;
    ImpactAudio(const ImpactAudio& other);
    ~ImpactAudio() override;

    Verrin::Audio::AudioAsset* AudioAsset() const noexcept { return _audioAsset.Get(); }
    void SetAudioAsset(Verrin::Audio::AudioAsset* audioAsset) noexcept { _audioAsset = audioAsset; }
    // When true, physical contacts make no sound (simulated collisions still do).
    bool AudioDisabled() const noexcept { return _audioDisabled; }
    void SetAudioDisabled(bool disabled) noexcept { _audioDisabled = disabled; }
    Verrin::Entities::Entity ThisEntity() const noexcept { return _thisEntity; }

    // The wiring: the entity of the nearest proxy on the object or its parents, or none.
    void Run() override;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnSimulatedCollision(EntitySimulatedCollisionEvent& collisionEvent);
    // A collision whose RelativeVelocity is the other body's velocity: this object's own is taken off.
    void PlayCollision(const CollisionData& collision);
    // The impact itself, at the other body's velocity relative to this one: a sound, the cooldown, an effect.
    void PlayImpact(Engine::Vector3 contactPoint, Engine::Vector3 relativeVelocity);

    std::vector<Verrin::Common::Prefab> _impactEffects;
    float _minimumMagnitudeNeededForImpact = 0.25f;
    float _impactVelocityThresholdMultiplier = 1.0f;
    float _maxForceClamp = 8.0f;
    float _volumeMultiplier = 0.125f;
    bool matchPitchWithMass = false;
    Verrin::Common::OverrideProperty<float> _cooldownOverride{Cooldown};

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySound(Engine::Vector3 point, float volume);

    Engine::Handle<Verrin::Audio::AudioAsset> _audioAsset;
    Verrin::Entities::Entity _thisEntity;
    Verrin::Entities::Entity _subscribedEntity;
    float _collisionSoundTimer = 0.0f;
    bool _audioDisabled = false;
};

} // namespace WildWeave
