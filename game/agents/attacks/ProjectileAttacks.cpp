/*
 * Runs the agents' ranged attacks and the scene components around them. The attack action charges,
 * shoots and finishes from one coroutine, while animation events reach AnimationEventManager by
 * name to toggle effects, play sounds or launch effects at a threat. Spawning goes through a
 * builder chain in which position, rotation and velocity are set before SpawnedBy yields the
 * entity. The components register their type from a static in their constructor, so the first
 * instance does it for the class. The others work from frame updates or trigger callbacks and
 * share no state with the attack.
 */
#include "game/agents/attacks/ProjectileAttacks.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/AnimationEventReceivers.h"
#include "engine/core/Debug.h"
#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents {

using Engine::Vector3;
using Entities::Entity;
using Entities::Spawning::PrefabComponentExtensions;

namespace {

Vector3 Toward(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    // Two equal points have no direction; returning zero makes the resulting velocity zero instead
    // of normalizing a vector without length.
    return d.sqrMagnitude() > 0.0f ? d.normalized() : Vector3::zero();
}

// Keeps the spawned entity's colliders from touching the listed ones.
void IgnoreColliders(Entity spawned, const std::vector<Engine::Handle<Engine::Collider>>& colliders) {
    Engine::SceneObject* object = Entities::Components::GetGameObject(spawned);
    // Only the collider that GetComponent returns is paired with the list. A spawned entity
    // without a game object or collider is left as it is.
    Engine::Collider* own = object != nullptr ? object->GetComponent<Engine::Collider>() : nullptr;
    if (own == nullptr) return;
    for (const Engine::Handle<Engine::Collider>& c : colliders)
        if (Engine::Collider* other = c.Get()) Engine::Physics::IgnoreCollision(own, other, true);
}

bool SameText(const std::string& a, const char* b) {
    const std::string_view bv(b);
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    // The casts are needed because tolower is undefined for negative char values.
    return a.size() == bv.size() && std::equal(a.begin(), a.end(), bv.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// SpellProjectileAttack -----------------------------------------------------------------------------

void SpellProjectileAttack::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in.Optional(_thisEntity);
    in(_gaze);
    in(_attackingBehavior);
}

void SpellProjectileAttack::OnStart() {
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) attacking->SetIsAttacking(true);
    // The coroutine gets a weak pointer, so a running sequence does not keep the action alive. The
    // returned handle is kept so that OnInterruption can stop it.
    _activatorCoroutine = Common::CoroutineStarter::Start(Sequence(weak_from_this()));
}

void SpellProjectileAttack::OnInterruption() {
    // Stopping the sequence during the charge prevents the shot. The attacking flag, gaze and
    // charge effect are not touched here but in OnEnd.
    if (_activatorCoroutine != nullptr) Common::CoroutineStarter::Stop(_activatorCoroutine);
    _activatorCoroutine = nullptr;
}

// Undoes what OnStart and Charge switched on: the attacking flag, the gaze target and the charge
// effect.
void SpellProjectileAttack::OnEnd() {
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) attacking->SetIsAttacking(false);
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->ResetGazeTarget();
    if (Engine::SceneObject* effect = ProjectileChargeEffect.Get()) effect->SetActive(false);
}

void SpellProjectileAttack::Charge() {
    if (AI::Interfaces::IGaze* gaze = _gaze.Get())
        if (Engine::Transform* target = Target.Get()) gaze->SetGazeTarget(target);
    if (Engine::SceneObject* effect = ProjectileChargeEffect.Get()) effect->SetActive(true);
    if (Verrin::Audio::AudioAsset* audio = ProjectileChargeAudio.Get())
        if (const Engine::Transform* spawn = SpawnPoint.Get())
            ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(spawn->position()).SpawnedBy(_thisEntity);
}

void SpellProjectileAttack::Shoot() {
    const Engine::Transform* spawn = SpawnPoint.Get();
    if (spawn == nullptr || !ProjectilePrefab) return;
    const Engine::Transform* target = Target.Get();
    // The aim is taken at the moment of the shot, not when the charge began. With the spawn point
    // at (0, 1, 0), the target at (0, 1, 5) and a StartingForce of 20, the velocity is (0, 0, 20).
    // Without a target or the spawn point option the projectile starts with no velocity.
    const Vector3 direction = UseSpawnPointDirection ? spawn->forward()
                              : target != nullptr     ? Toward(spawn->position(), target->position())
                                                      : Vector3::zero();
    // The projectile is spawned with a null spawner, whereas the charge sound passes _thisEntity.
    _projectile = PrefabComponentExtensions::AsNewEntity(ProjectilePrefab)
                      .WithPosition(spawn->position())
                      .WithRotation(spawn->rotation())
                      .WithVelocity(direction * StartingForce)
                      .SpawnedBy(Entity::Null);
    IgnoreColliders(_projectile, CollidersToIgnore);
}

// The action is locked only between the waits and the durations are copied into locals, because a
// lock held across co_yield would keep the action alive. With a charge of 1.5 s and an attack of
// 0.5 s the shot comes after 1.5 s and the end after 2 s. If the action is gone, the remaining
// steps do nothing.
Engine::Routine SpellProjectileAttack::Sequence(std::weak_ptr<SpellProjectileAttack> self) {
    float charge = 0.0f, after = 0.0f;
    if (auto attack = self.lock()) {
        attack->Charge();
        charge = attack->ChargeAttackDuration;
    }
    co_yield Engine::WaitForSeconds{charge};
    if (auto attack = self.lock()) {
        attack->Shoot();
        after = attack->AttackDuration;
    }
    co_yield Engine::WaitForSeconds{after};
    if (auto attack = self.lock()) {
        // Cleared before Finish, so that nothing called from there tries to stop the coroutine
        // that is still running this line.
        attack->_activatorCoroutine = nullptr;
        attack->Finish(false);
    }
}

// ProjectileAttackBehavior --------------------------------------------------------------------------

ProjectileAttackBehavior::ProjectileAttackBehavior() {
    // The comma expression registers the type and yields true; as a function-local static it is
    // evaluated only by the first construction.
    static const bool registered =
        (Engine::ComponentTypes::Register<ProjectileAttackBehavior>(&ProjectileAttackBehavior::CopyFields), true);
    (void)registered;
}

// A new stored field has to be added here as well as in the field table, or a copied component
// would keep its default.
void ProjectileAttackBehavior::CopyFields(const ProjectileAttackBehavior& from, ProjectileAttackBehavior& to) {
    to._projectileSpawn = from._projectileSpawn;
    to._projectileChargeEffect = from._projectileChargeEffect;
    to._collidersToIgnore = from._collidersToIgnore;
}

// AnimationEventManager --------------------------------------------------------------------------------

AnimationEventManager::AnimationEventManager() {
    // The event receivers are registered together with the type, so they exist once the first
    // manager has been constructed.
    static const bool registered = (Engine::ComponentTypes::Register<AnimationEventManager>(&AnimationEventManager::CopyFields),
                                    RegisterReceivers(), true);
    (void)registered;
}

void AnimationEventManager::RegisterReceivers() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = Engine::AnimationEventReceivers;
    // Events find their handler by these strings, so renaming a method must leave the text as it
    // is.
    R::Register<AnimationEventManager>("EnableEffect", &AnimationEventManager::EnableEffect);
    R::Register<AnimationEventManager>("DisableEffect", &AnimationEventManager::DisableEffect);
    R::Register<AnimationEventManager>("PlayAudio", &AnimationEventManager::PlayAudio);
    R::Register<AnimationEventManager>("SpawnEffect", &AnimationEventManager::SpawnEffect);
    R::Register<AnimationEventManager>("TeleportTowardsUser", &AnimationEventManager::TeleportTowardsUser);
}

// Only the stored fields are copied. The injected parts and the teleport event stay with their own
// instance.
void AnimationEventManager::CopyFields(const AnimationEventManager& from, AnimationEventManager& to) {
    to._head = from._head;
    to._left = from._left;
    to._right = from._right;
    to._objectsToToggle = from._objectsToToggle;
    to._effectsToSpawn = from._effectsToSpawn;
    to._audioAssets = from._audioAssets;
    to._collidersToIgnore = from._collidersToIgnore;
}

void AnimationEventManager::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_thisEntity);
    in(_perception);
    in(_motion);
    in(_attackingBehavior);
}

Engine::SceneObject& AnimationEventManager::Toggle(int32_t index) {
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as
    // for one past the end. An object that is gone throws the same type, so a caller has one
    // failure to handle.
    Engine::SceneObject* object = _objectsToToggle.at(static_cast<std::size_t>(index)).Get();
    if (object == nullptr) throw std::out_of_range("The animation event names an object to toggle that is gone.");
    return *object;
}

void AnimationEventManager::EnableEffect(const Engine::AnimationEvent& event) { Toggle(event.intParameter).SetActive(true); }
void AnimationEventManager::DisableEffect(const Engine::AnimationEvent& event) { Toggle(event.intParameter).SetActive(false); }

// Unlike Toggle, this skips objects that are gone, so one missing entry does not keep the rest
// from being switched off.
void AnimationEventManager::ResetAllEffects() {
    for (const auto& object : _objectsToToggle)
        if (Engine::SceneObject* o = object.Get()) o->SetActive(false);
}

// The event's text picks the place, ignoring case. Other text, and a floor that cannot be sampled,
// falls back to the head; a transform that is missing gives the world origin.
Vector3 AnimationEventManager::GetPosition(const Engine::AnimationEvent& event) {
    const auto at = [](const Engine::Handle<Engine::Transform>& t) { return t.Get() != nullptr ? t->position() : Vector3::zero(); };
    if (SameText(event.stringParameter, "Left")) return at(_left);
    if (SameText(event.stringParameter, "Right")) return at(_right);
    if (SameText(event.stringParameter, "Floor")) {
        AI::Interfaces::IPerception* perception = _perception.Get();
        AI::Interfaces::IMotion* motion = _motion.Get();
        Vector3 floor;
        if (perception != nullptr && motion != nullptr && perception->SampleFloorPos(motion->CurrentPosition(), floor)) return floor;
    }
    return at(_head);
}

void AnimationEventManager::PlayAudio(const Engine::AnimationEvent& event) {
    Verrin::Audio::AudioAsset* audio = _audioAssets.at(static_cast<std::size_t>(event.intParameter)).Get();
    // An empty slot is silently skipped, while an index outside the list has already thrown in
    // at().
    if (audio == nullptr) return;
    ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(GetPosition(event)).SpawnedBy(_thisEntity);
}

void AnimationEventManager::SpawnEffect(const Engine::AnimationEvent& event) {
    const Common::Prefab& effect = _effectsToSpawn.at(static_cast<std::size_t>(event.intParameter));
    const Vector3 p = GetPosition(event);
    AI::Interfaces::IPerception* perception = _perception.Get();
    if (perception == nullptr) return;
    // The current threat comes first and the last known one stands in for it. If neither has a
    // transform, nothing is spawned and the attack timer is not reset.
    Entity threat = perception->CurrentThreat();
    if (threat.IsNull()) threat = perception->LastThreat();
    const Engine::Transform* threatTransform = Entities::Components::GetTransform(threat);
    if (threatTransform == nullptr) return;
    // The event's float is the launch speed. From p = (0, 0, 0) to a threat at (3, 0, 4) the
    // direction is (0.6, 0, 0.8), so a value of 10 gives the velocity (6, 0, 8).
    const Entity spawned = PrefabComponentExtensions::AsNewEntity(effect)
                               .WithPosition(p)
                               .WithVelocity(Toward(p, threatTransform->position()) * event.floatParameter)
                               .SpawnedBy(_thisEntity);
    IgnoreColliders(spawned, _collidersToIgnore);
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) attacking->ResetAttackTimer();
}

void AnimationEventManager::TeleportTowardsUser(const Engine::AnimationEvent& event) {
    // The callback logs an exception from a listener with this component as context, so it need
    // not reach the animation that fired the event.
    _teleportRequested.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); }, event);
}

// EmitParticleByAnimatorCurve ------------------------------------------------------------------------

EmitParticleByAnimatorCurve::EmitParticleByAnimatorCurve() {
    static const bool registered =
        (Engine::ComponentTypes::Register<EmitParticleByAnimatorCurve>(&EmitParticleByAnimatorCurve::CopyFields), true);
    (void)registered;
}

void EmitParticleByAnimatorCurve::InjectMembers(Engine::DI::Injector& in) { in(_animancer); }

// Each frame the named animator value becomes the emission multiplier. Without a player the
// multipliers keep what was last set.
void EmitParticleByAnimatorCurve::Update() {
    const Engine::AnimationPlayer* player = _animancer.Get();
    if (player == nullptr) return;
    for (const ParticleCurveEmitter& emitter : _curveEmitters)
        if (Engine::ParticleSystem* particles = emitter._particleSystem.Get())
            particles->emission().SetRateOverTimeMultiplier(player->GetFloat(emitter._curveName));
}

// The zeros last only until the next Update that finds a player, which writes the curve values
// again.
void EmitParticleByAnimatorCurve::ResetEmissions() {
    for (const ParticleCurveEmitter& emitter : _curveEmitters)
        if (Engine::ParticleSystem* particles = emitter._particleSystem.Get()) particles->emission().SetRateOverTimeMultiplier(0.0f);
}

// EnemySpawnTimeBased -------------------------------------------------------------------------------

EnemySpawnTimeBased::EnemySpawnTimeBased() {
    static const bool registered = (Engine::ComponentTypes::Register<EnemySpawnTimeBased>(&EnemySpawnTimeBased::CopyFields), true);
    (void)registered;
}

void EnemySpawnTimeBased::CopyFields(const EnemySpawnTimeBased& from, EnemySpawnTimeBased& to) {
    to._enemyToSpawn = from._enemyToSpawn;
    to._layersToTrigger = from._layersToTrigger;
    to._spawnPos = from._spawnPos;
    to._timeBetweenSpawns = from._timeBetweenSpawns;
}

void EnemySpawnTimeBased::OnTriggerStay(Engine::Collider& other) {
    if (!_layersToTrigger.Contains(other.sceneObject().layer())) return;
    // With an interval of 2 s and steps of 0.5 s the fourth call reaches the limit and spawns.
    _timer += Engine::Time::deltaTime();
    if (_timer < _timeBetweenSpawns) return;
    // Reset to zero before the checks below, so any excess time is dropped and a missing prefab or
    // spawn point costs a whole interval before the next attempt.
    _timer = 0.0f;
    Engine::Transform* at = _spawnPos.Get();
    if (!_enemyToSpawn || at == nullptr) return;
    PrefabComponentExtensions::AsNewEntity(_enemyToSpawn)
        .WithParent(at)
        .WithPosition(at->position())
        .WithRotation(at->rotation())
        .SpawnedBy(Entity::Null);
}

// Leaving restarts the count, so separate short visits do not add up to a spawn.
void EnemySpawnTimeBased::OnTriggerExit(Engine::Collider&) { _timer = 0.0f; }

// DebugDrawAgent --------------------------------------------------------------------------------------

DebugDrawAgent::DebugDrawAgent() {
    static const bool registered = (Engine::ComponentTypes::Register<DebugDrawAgent>(&DebugDrawAgent::CopyFields), true);
    (void)registered;
}

void DebugDrawAgent::Update() {
    const Vector3 p = transform().position();
    // _size is the full length of each line: a size of 2 reaches 1 unit to either side of the
    // position. The cross follows the world axes and ignores the agent's rotation.
    const float h = _size * 0.5f;
    Engine::Debug::DrawLine(p - Vector3(h, 0, 0), p + Vector3(h, 0, 0), _color);
    Engine::Debug::DrawLine(p - Vector3(0, h, 0), p + Vector3(0, h, 0), _color);
    Engine::Debug::DrawLine(p - Vector3(0, 0, h), p + Vector3(0, 0, h), _color);
}

} // namespace Verrin::WildWeave::Agents
