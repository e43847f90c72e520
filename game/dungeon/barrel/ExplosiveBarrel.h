#pragma once
// A breakable barrel that blows up when its entity is killed.
//
// Hurt, it shows damage stages: DamagedSwitch (wired in the template to the barrel's OnDamaged hook)
// hides the intact model and the stage shown, then shows a stage picked without quick repeats (no
// stage twice before all were shown). Killed (EntityKilledEvent on its entity, After band, order 0,
// from enable to disable), it explodes on the next frame, not inside the killing event, and only once:
// the damage hook goes off and the stages hide; ExplosionEvent, ExplosionCameraShakeEvent and
// EntityFragmentedEvent are raised on its entity; the intact model hides; the broken pieces move
// beside the barrel's root entity (under that root's parent), show, go into the despawner's care when
// one is bound, and each with a rigid body is blown apart (an explosion force of _explosionForce x
// _brokenPartForceModifier at its own position, radius _brokenPartForceModifier x _explosionRadius,
// and a random spin of up to 3 rad/s); the effect spawns at the centre of the main renderer's bounds
// (the barrel's position without one) and the sound at the barrel, both spawned by its entity; then the
// blast damages and pushes from the barrel (ExplosionDamageAndForce: the two radii, kinetic damage, the
// centre scattered within 0.15 m, the user's multiplier, 1 for other entities, enemies pushed twice
// as hard), and the barrel's object is destroyed 0.1 s later. The pieces live on. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/ragdoll/DeathHooks.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/barrel/DamagedObject.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

class ExplosiveBarrel : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ListenerOrder = 0;
    static constexpr float PieceSpin = 3.0f;
    static constexpr float ExplosionPositionScatter = 0.15f;
    static constexpr float EnemyForceMultiplier = 2.0f;
    static constexpr float DestroyDelay = 0.1f;

    ~ExplosiveBarrel() override;

    // The dungeon's despawner, optional.
    void InjectMembers(Engine::DI::Injector& in) override;

    void DamagedSwitch();
    bool HasExploded() const noexcept { return _hasExploded; }
    // The objects of the damage stage shown now.
    const std::vector<Engine::Handle<Engine::SceneObject>>& ShownStage() const noexcept { return _objectList; }

    // Editor data.
    float _explosionRadius = 5.0f;
    float _explosionDamageRadius = 5.0f;
    float _explosionForce = 500.0f;
    float _explosionDamageAmount = 10000.0f;
    float _brokenPartForceModifier = 30.0f;
    // No default of its own: a template that leaves it out spares the user.
    float _userDamageMultiplier = 0.0f;
    Verrin::Common::Prefab _effectPrefab;
    Engine::Handle<Engine::Renderer> _rendererOfMainObject;
    Engine::Handle<Verrin::Audio::AudioAsset> _explosionSoundAsset;
    DamagedObject _brokenParts;
    std::vector<DamagedObject> _damagedObjects;
    Engine::Handle<Engine::SceneObject> _unDamagedObject;

    void SetObjectDespawner(Engine::Ref<DungeonObjectDespawner> despawner) { _objectDespawner = std::move(despawner); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKilled(::WildWeave::EntityKilledEvent& killed, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source);
    void ExplodeAll();

    ::Verrin::Entities::Entity _entity;
    Engine::Handle<Agents::OnDamaged> _damaged;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Ref<DungeonObjectDespawner> _objectDespawner;
    std::vector<Engine::Handle<Engine::SceneObject>> _objectList;
    ::Verrin::Entities::Entity _subscribed;
    bool _hasExploded = false;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
