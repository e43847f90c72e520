/*
 * Carries the shared part of an ice spike trap from waking to the flight of each spike. Awake
 * resolves the trap type, spawns the formation and makes the random choices; OnTriggerCasterEnter
 * then places the launch point and starts the variant's routine. FireFrom turns a formation index
 * into a world pose for SpawnProjectile, which aims and spawns. The steps share handles to scene
 * objects that can disappear between calls, so each one looks them up again and does nothing when
 * one it needs is gone.
 */
#include "game/dungeon/traps/IceSpikeTrap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave::Code::Prototypes {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Spawning::EntityPrefabSpawner;
using Verrin::Entities::Spawning::PrefabComponentExtensions;

namespace {

// Gives the scene object that was spawned for an entity, or null when the entity is null or
// carries no spawned prefab component.
Engine::SceneObject* InstanceOf(Entity entity) {
    EntityPrefabSpawner::SpawnedPrefabComponent spawned;
    return !entity.IsNull() && entity.TryGet(spawned) ? spawned.Instance.Get() : nullptr;
}

} // namespace

// Copies the configured fields only. The fired flag, start time, entity and random choices stay at
// the target's own values, so a copy arms and chooses for itself. A new editor field has to be
// added here or copies lose it.
void IceSpikeTrap::CopyTrapFields(const IceSpikeTrap& from, IceSpikeTrap& to) {
    to.trapTypeObject = from.trapTypeObject;
    to._trapTypeObjectKey = from._trapTypeObjectKey;
    to._indicationParticles = from._indicationParticles;
    to._layerMaskToTrigger = from._layerMaskToTrigger;
    to._layerMaskToNotHit = from._layerMaskToNotHit;
    to._layerMastToHit = from._layerMastToHit;
    to._symbolSign = from._symbolSign;
    to._iceSpikePrefabs = from._iceSpikePrefabs;
    to._triggerTrapAudio = from._triggerTrapAudio;
    to._spawnPos = from._spawnPos;
}

void IceSpikeTrap::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void IceSpikeTrap::Run() {
    // Reset first, so that running again without a proxy leaves the null entity and not an old
    // one.
    _entity = Entity::Null;
    if (auto* proxy = sceneObject().GetComponentInChildren<Verrin::Entities::EntityProxy>(true)) _entity = proxy->Entity();
}

void IceSpikeTrap::Awake() {
    // The entity must be known before the formation is spawned below, because it is passed on as
    // the spawner.
    Run();
    _startTime = Engine::Time::unscaledTime();
    // A type set directly wins; the key is tried only while the handle is empty.
    if (trapTypeObject.Get() == nullptr && !_trapTypeObjectKey.empty())
        trapTypeObject = Verrin::Common::AssetRegistry::Find<::WildWeave::Prototypes::TrapTypeObject>(_trapTypeObjectKey);
    const ::WildWeave::Prototypes::TrapTypeObject* type = trapTypeObject.Get();
    Engine::Transform* spawnPos = _spawnPos.Get();
    if (type == nullptr || !type->spikePositionParent || spawnPos == nullptr) {
        Engine::Log::Error("The ice spike trap '" + sceneObject().name() +
                               (type == nullptr ? "' has no trap type ('" + _trapTypeObjectKey + "')"
                                                : spawnPos == nullptr ? "' has no launch point" : "' has no formation template") +
                               ": it never fires.",
                           &sceneObject());
        return;
    }
    const Verrin::Common::Prefab formationTemplate = type->spikePositionParent;
    const Entity formation = PrefabComponentExtensions::AsNewEntity(formationTemplate)
                                 .WithPosition(spawnPos->position())
                                 .WithParent(spawnPos)
                                 .SpawnedBy(_entity);
    // The index is drawn from the template's child count but used on the spawned instance, so it
    // is checked against that instance's own count. If the instance is missing or has too few
    // children, positionsTypeParent stays empty and FireFrom spawns nothing.
    const int formations = static_cast<int>(formationTemplate.GameObject()->transform().childCount());
    _randomChildType = Engine::Random::Range(0, formations);
    Engine::SceneObject* spawned = InstanceOf(formation);
    if (spawned != nullptr && _randomChildType < static_cast<int>(spawned->transform().childCount()))
        positionsTypeParent = &spawned->transform().GetChild(static_cast<std::size_t>(_randomChildType));
    rotateParent = &transform();
    _chosenTrapProjecile = Verrin::Common::RandomUtil::GetBetterRandom(_iceSpikePrefabs);
    if (!_chosenTrapProjecile)
        Engine::Log::Error("The ice spike trap '" + sceneObject().name() + "' has no spike template: it fires nothing.", &sceneObject());
}

void IceSpikeTrap::OnTriggerCasterEnter(Engine::Collider& other) {
    // The comparison is strict: a trap that woke at 20.0 ignores a collider at 21.0 and accepts
    // one at 21.1. An ignored collider does not use up the trap, so a later entry can still fire
    // it.
    if (_hasFired || Engine::Time::unscaledTime() <= _startTime + ArmingDelay) return;
    if (!_layerMaskToTrigger.Contains(other.sceneObject().layer())) return;
    Engine::Transform* spawnPos = _spawnPos.Get();
    if (trapTypeObject.Get() == nullptr || spawnPos == nullptr) return;

    if (Engine::ParticleSystem* particles = _indicationParticles.Get()) {
        particles->emission().enabled = false;
        particles->colorOverLifetime().color = Engine::MinMaxGradient(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
    // Set before the sound is spawned, because its listeners run inside that call and a trigger
    // sent from there must find the trap already fired.
    _hasFired = true;
    if (Verrin::Audio::AudioAsset* audio = _triggerTrapAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_entity);
    // The sound entity's listeners may have ended this trap or its launch point.
    spawnPos = _spawnPos.Get();
    if (spawnPos == nullptr || IsDestroyPending()) return;

    // Without a head the look is the trap's own forward, whose dot product with itself is
    // positive, so the launch point goes to +10.
    Vector3 look = transform().forward();
    if (_userInfo != nullptr)
        if (Verrin::Scene::User::IUserHead* head = _userInfo->Head()) look = head->Transform().forward();
    // Only a look of more than 90 degrees away from the trap's forward takes the -10 side; an
    // exactly sideways look gives 0 and goes to +10.
    if (Vector3::Dot(look, transform().forward()) < 0.0f) {
        spawnPos->SetLocalPosition({0.0f, 0.0f, -LaunchDistance});
        CheckIfValidPosition(1);
        spawnPos->SetLocalRotation(Quaternion::identity());
    } else {
        spawnPos->SetLocalPosition({0.0f, 0.0f, LaunchDistance});
        // The search has to come before the half turn. It moves along the launch point's own z, so
        // after the turn a direction of -1 would lead away from the trap instead of towards it.
        CheckIfValidPosition(-1);
        spawnPos->SetLocalRotation(Quaternion::AngleAxis(180.0f, Vector3::up()));
    }
    _shootRoutine = StartRoutine(SpawningRoutine());
    if (Engine::SceneObject* sign = _symbolSign.Get()) sign->SetActive(false);
}

// The direction is the sign of the walk, 1 from the -10 side and -1 from the +10 side, so both
// lead towards the trap. Starting at 10 with ground found on the third try, the point goes to 9.9,
// then 9.8, and the final half unit puts it at 9.3. Thirty failed tries move it 3 units, to 7.
void IceSpikeTrap::CheckIfValidPosition(int directionalInt) {
    Engine::Transform* spawnPos = _spawnPos.Get();
    if (spawnPos == nullptr) return;
    const float direction = static_cast<float>(directionalInt);
    for (int attempt = 0; attempt < ValidPositionAttempts; ++attempt) {
        const Vector3 origin = spawnPos->position();
        const bool overGround = Engine::Physics::Raycast(origin, Vector3::down(), GroundRayLength, _layerMastToHit);
        // A second ray with its own mask, so a forbidden surface rules the spot out whether it
        // lies above or below the ground that the first ray hit.
        const bool overForbidden = Engine::Physics::Raycast(origin, Vector3::down(), GroundRayLength, _layerMaskToNotHit);
        if (overGround && !overForbidden) {
            spawnPos->Translate({0.0f, 0.0f, direction * ValidGroundStep});
            return;
        }
        spawnPos->Translate({0.0f, 0.0f, direction * SearchStep});
    }
}

void IceSpikeTrap::SpawnProjectile(Vector3 position, Quaternion rotation, float projectileSpeed) {
    if (!_chosenTrapProjecile) return;
    // Both paths below share this part of the order and add only the velocity before SpawnedBy,
    // which yields the entity.
    const auto spawn = PrefabComponentExtensions::AsNewEntity(_chosenTrapProjecile).WithPosition(position).WithRotation(rotation).WithParent(&transform());
    const ::WildWeave::Prototypes::TrapTypeObject* type = trapTypeObject.Get();
    Vector3 head;
    if (type != nullptr && type->shouldAimAtUser && TryGetHeadPosition(head)) {
        const Vector3 toHead = head - position;
        const float distance = toHead.magnitude();
        // The offset is scaled to the projectile speed: a head at (3, 0, 4) from the spike is 5
        // away, so speed 10 gives (6, 0, 8). A spike that starts practically at the head gets zero
        // velocity, which avoids dividing by zero.
        const Vector3 velocity = distance > 0.00001f ? toHead / distance * projectileSpeed : Vector3::zero();
        const Entity spike = spawn.WithVelocity(velocity).SpawnedBy(_entity);
        // The velocity sets only the flight, so the instance is turned towards the head
        // separately, if the entity has one.
        if (Engine::SceneObject* instance = InstanceOf(spike)) instance->transform().LookAt(head);
        return;
    }
    const Engine::Transform* spawnPos = _spawnPos.Get();
    // Reached when the type does not aim or no head is known. The spike keeps the rotation it was
    // given; only its flight follows the launch point, or the trap itself once that point is gone.
    const Vector3 forward = spawnPos != nullptr ? spawnPos->forward() : transform().forward();
    spawn.WithVelocity(forward * projectileSpeed).SpawnedBy(_entity);
}

int IceSpikeTrap::LaunchPositionCount() const {
    const Engine::Transform* formation = positionsTypeParent.Get();
    return formation == nullptr ? 0 : static_cast<int>(formation->childCount());
}

// The position comes from the chosen child but the rotation from the formation as a whole, so
// spikes of one formation start out parallel. The child count is read at each shot, so an index
// that was valid earlier is checked again.
void IceSpikeTrap::FireFrom(int index) {
    const ::WildWeave::Prototypes::TrapTypeObject* type = trapTypeObject.Get();
    Engine::Transform* formation = positionsTypeParent.Get();
    if (type == nullptr || formation == nullptr || index < 0 || index >= static_cast<int>(formation->childCount())) return;
    SpawnProjectile(formation->GetChild(static_cast<std::size_t>(index)).position(), formation->rotation(), type->projectileSpeed);
}

float IceSpikeTrap::SpawningFrequency() const {
    const ::WildWeave::Prototypes::TrapTypeObject* type = trapTypeObject.Get();
    return type == nullptr ? 0.0f : type->spawningFrequency;
}

// The position is written only on success; on false the caller's variable is left as it was and
// must not be used.
bool IceSpikeTrap::TryGetHeadPosition(Vector3& position) const {
    if (_userInfo == nullptr) return false;
    Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return false;
    position = head->Transform().position();
    return true;
}

} // namespace WildWeave::Code::Prototypes
