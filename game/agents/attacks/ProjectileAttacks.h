#pragma once
// Ranged attacks and the creatures' animation events.
//
//   SpellProjectileAttack      charges (gaze on the target, the charge effect shown, the charge sound),
//                              after ChargeAttackDuration shoots ProjectilePrefab from SpawnPoint (along
//                              its forward or toward the target) at StartingForce, ignoring the listed
//                              colliders, and succeeds AttackDuration later. IsAttacking holds from start to
//                              end; its sequence runs on the global routine host in scaled time; an
//                              interruption stops it (before the shot: no projectile). At its end the gaze
//                              is reset and the charge effect hidden.
//   ProjectileAttackBehavior   the agent's spawn point, charge effect and colliders to ignore.
//   AnimationEventManager      the receivers of the creatures' animation events: "EnableEffect",
//                              "DisableEffect", "PlayAudio", "SpawnEffect" (an effect toward the current or
//                              last threat, at the event's float as speed; nothing without a threat) and
//                              "TeleportTowardsUser" (the Observer Vessel's, raised as TeleportRequested).
//                              Positions by the string parameter, case aside: "Left", "Right", "Head",
//                              "Floor" (below the motion when it can be found, else the head).
//   EmitParticleByAnimatorCurve  sets each particle system's emission rate to an animated float of the
//                              agent's blending player every frame.
//   EnemySpawnTimeBased        spawns an enemy every _timeBetweenSpawns seconds of colliders (of its
//                              layers) standing in its trigger, each counting; any leaving resets it.
//   DebugDrawAgent             a debug cross at its position.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents {

class SpellProjectileAttack : public AI::Actions::BaseAction, public std::enable_shared_from_this<SpellProjectileAttack> {
public:
    Engine::Handle<Engine::Transform> Target;
    Engine::Handle<Engine::Transform> SpawnPoint;
    Engine::Handle<Engine::SceneObject> ProjectileChargeEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> ProjectileChargeAudio;
    Common::Prefab ProjectilePrefab;
    std::vector<Engine::Handle<Engine::Collider>> CollidersToIgnore;
    float StartingForce = 0.0f;
    float AttackDuration = 0.0f;
    float ChargeAttackDuration = 0.0f;
    bool UseSpawnPointDirection = false;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;

    // The last projectile; null before the shot.
    ::Verrin::Entities::Entity Projectile() const noexcept { return _projectile; }

private:
    static Engine::Routine Sequence(std::weak_ptr<SpellProjectileAttack> self);
    void Charge();
    void Shoot();

    ::Verrin::Entities::Entity _projectile;
    Engine::RoutineHandle _activatorCoroutine;
    ::Verrin::Entities::Entity _thisEntity;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
};

class ProjectileAttackBehavior : public Engine::SceneComponent, public AI::Interfaces::IProjectileAttackBehavior {
public:
    ProjectileAttackBehavior();
    static void CopyFields(const ProjectileAttackBehavior& from, ProjectileAttackBehavior& to);

    Engine::Transform* ProjectileSpawnPoint() const override { return _projectileSpawn.Get(); }
    Engine::SceneObject* ProjectileChargeEffect() const override { return _projectileChargeEffect.Get(); }
    std::vector<Engine::Handle<Engine::Collider>> CollidersToIgnore() const override { return _collidersToIgnore; }

    Engine::Handle<Engine::Transform> _projectileSpawn;
    Engine::Handle<Engine::SceneObject> _projectileChargeEffect;
    std::vector<Engine::Handle<Engine::Collider>> _collidersToIgnore;
};

class AnimationEventManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    AnimationEventManager();
    static void CopyFields(const AnimationEventManager& from, AnimationEventManager& to);
    // The receivers by the names the clips' events use.
    static void RegisterReceivers();

    void InjectMembers(Engine::DI::Injector& in) override;

    void EnableEffect(const Engine::AnimationEvent& event);
    void DisableEffect(const Engine::AnimationEvent& event);
    void ResetAllEffects();
    void PlayAudio(const Engine::AnimationEvent& event);
    void SpawnEffect(const Engine::AnimationEvent& event);
    void TeleportTowardsUser(const Engine::AnimationEvent& event);
    Engine::Vector3 GetPosition(const Engine::AnimationEvent& event);
    // The Observer Vessel's mover answers the teleport event.
    Engine::CallbackList<void(const Engine::AnimationEvent&)>& TeleportRequested() noexcept { return _teleportRequested; }

    Engine::Handle<Engine::Transform> _head, _left, _right;
    std::vector<Engine::Handle<Engine::SceneObject>> _objectsToToggle;
    std::vector<Common::Prefab> _effectsToSpawn;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> _audioAssets;
    std::vector<Engine::Handle<Engine::Collider>> _collidersToIgnore;

private:
    Engine::SceneObject& Toggle(int32_t index);

    ::Verrin::Entities::Entity _thisEntity;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
    Engine::CallbackList<void(const Engine::AnimationEvent&)> _teleportRequested;
};

class EmitParticleByAnimatorCurve : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct ParticleCurveEmitter {
        std::string _curveName;
        Engine::Handle<Engine::ParticleSystem> _particleSystem;
    };

    EmitParticleByAnimatorCurve();
    static void CopyFields(const EmitParticleByAnimatorCurve& from, EmitParticleByAnimatorCurve& to) {
        to._curveEmitters = from._curveEmitters;
    }
    void InjectMembers(Engine::DI::Injector& in) override;
    void ResetEmissions();

    std::vector<ParticleCurveEmitter> _curveEmitters;

protected:
    void Update() override;

private:
    Engine::Ref<Engine::AnimationPlayer> _animancer;
};

class EnemySpawnTimeBased : public Engine::SceneComponent {
public:
    EnemySpawnTimeBased();
    static void CopyFields(const EnemySpawnTimeBased& from, EnemySpawnTimeBased& to);

    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    float Timer() const noexcept { return _timer; }

    Common::Prefab _enemyToSpawn;
    Engine::LayerMask _layersToTrigger{~0};
    Engine::Handle<Engine::Transform> _spawnPos;
    float _timeBetweenSpawns = 5.0f;

private:
    float _timer = 0.0f;
};

class DebugDrawAgent : public Engine::SceneComponent {
public:
    DebugDrawAgent();
    static void CopyFields(const DebugDrawAgent& from, DebugDrawAgent& to) {
        to._color = from._color;
        to._size = from._size;
    }
    Engine::Color _color = Engine::Color::white();
    float _size = 1.0f;

protected:
    void Update() override;
};

} // namespace Verrin::WildWeave::Agents
