/*
 * Spawns targets from a prefab around a fixed spot or the player's head and replaces or clears
 * them as hit reports come in. A run begins in StartRun, reached from an activation event or from
 * a loaded user. An untimed run spawns one batch and then another after a hit while targets are
 * left; a timed run is paced by a routine. `_spawnedTargets` limits how many are made,
 * `_targetsLeft` tells when the run is over, and `_targetsList` holds this spawner's own targets.
 * OnDisable stops the routines and undoes the subscriptions.
 */
#include "game/courtyard/targets/SpawnTarget.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/targets/SpawnTargetComponent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {
constexpr float MinDirectionLength = 1e-5f;

float Within(Verrin::Common::Range range) { return Engine::Random::Range(range.min, range.max); }

// The unit vector from `from` to `to`, zero when they are (nearly) one point.
Vector3 DirectionTo(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float length = d.magnitude();
    return length > MinDirectionLength ? d / length : Vector3::zero();
}
} // namespace

SpawnTarget::SpawnTarget() {
    static const bool registered = (Engine::ComponentTypes::Register<SpawnTarget>(&SpawnTarget::CopyFields), true);
    (void)registered;
}

// Copies the settings and nothing else. Were `_subscribed` copied too, a copy would take itself
// for subscribed and never hear an event.
void SpawnTarget::CopyFields(const SpawnTarget& from, SpawnTarget& to) {
    to._targetPrefab = from._targetPrefab;
    to._findPlayerLayerMask = from._findPlayerLayerMask;
    to._activateByEvent = from._activateByEvent;
    to._endlessSpawn = from._endlessSpawn;
    to._targetsToSpawn = from._targetsToSpawn;
    to._amountAtOnce = from._amountAtOnce;
    to._spawnDistance = from._spawnDistance;
    to._useDynamicHeight = from._useDynamicHeight;
    to._spawnHeight = from._spawnHeight;
    to._spawnAngle = from._spawnAngle;
    to._spawnIgnoreLayers = from._spawnIgnoreLayers;
    to._rotateTowardsPlayer = from._rotateTowardsPlayer;
    to._spawnAtPlayer = from._spawnAtPlayer;
    to._needsLineOfSight = from._needsLineOfSight;
    to._isTimedEvent = from._isTimedEvent;
    to._timedEventLength = from._timedEventLength;
    to._despawnTime = from._despawnTime;
    to._minSpawnTime = from._minSpawnTime;
    to._maxSpawnTime = from._maxSpawnTime;
    to._spawnCurve = from._spawnCurve;
}

void SpawnTarget::OnEnable() {
    if (!_subscribed) {
        _subscribed = true;
        EntityEvents::SubscribeTo<&SpawnTarget::OnTargetHit>(this, 0);
        EntityEvents::SubscribeTo<&SpawnTarget::OnClear>(this, 0);
    }
    if (_activateByEvent && !_subscribedActivate) {
        _subscribedActivate = true;
        EntityEvents::SubscribeTo<&SpawnTarget::OnActivate>(this, 0);
    }
    if (_userInfo != nullptr && _subscribedUser == nullptr) {
        // Remembers the object subscribed to, so OnDisable unsubscribes from that one even if
        // `_userInfo` has changed since.
        _subscribedUser = _userInfo;
        _subscribedUser->SubscribeLoadedEvent(Engine::Action::From<&SpawnTarget::OnUserLoaded>(this));
    }
    _targetsList.clear();
    SpawnTargetComponent settings;
    if (!_entity.IsNull() && _entity.TryGet(settings) && _entity.IsComponentEnabled<SpawnTargetComponent>()) {
        const Engine::Transform* location = settings.SpawnLocation.Get();
        _defaultSpawnLocation = location != nullptr ? location->position() : transform().position();
        _id = settings.Id;
    } else {
        _defaultSpawnLocation = transform().position();
        _id = Engine::Random::Range(0, std::numeric_limits<int32_t>::max());
    }
    // A user loaded before this point starts the run at once; one who loads later comes through
    // OnUserLoaded, which waits StartDelay first.
    if (!_activateByEvent && _userInfo != nullptr && _userInfo->IsLoaded()) StartRun();
}

void SpawnTarget::OnDisable() {
    StopAllRoutines();
    if (_subscribed) {
        _subscribed = false;
        EntityEvents::UnsubscribeFrom<&SpawnTarget::OnTargetHit>(this);
        EntityEvents::UnsubscribeFrom<&SpawnTarget::OnClear>(this);
    }
    if (_subscribedActivate) {
        _subscribedActivate = false;
        EntityEvents::UnsubscribeFrom<&SpawnTarget::OnActivate>(this);
    }
    if (_subscribedUser != nullptr) {
        _subscribedUser->UnsubscribeLoadedEvent(Engine::Action::From<&SpawnTarget::OnUserLoaded>(this));
        _subscribedUser = nullptr;
    }
}

void SpawnTarget::OnUserLoaded() {
    if (_userInfo != nullptr && _userInfo->IsLoaded() && !_activateByEvent) StartRoutine(DelayedStart());
}

Engine::Routine SpawnTarget::DelayedStart() {
    co_yield Engine::WaitForSeconds{StartDelay};
    StartRun();
}

void SpawnTarget::OnActivate(ActivateSpawnerEvent& event) {
    if (event.SpawnerId == _id) StartRun();
}

void SpawnTarget::StartRun() {
    _targetsLeft = _targetsToSpawn;
    if (!_isTimedEvent) {
        SpawnStep();
        return;
    }
    _startTime = Engine::Time::time();
    StartRoutine(Pacing());
}

Engine::Routine SpawnTarget::Pacing() {
    // The count ends the loop, not the elapsed time. An endless run leaves it at the same count;
    // after that, new targets come from OnTargetHit.
    while (_spawnedTargets < _targetsToSpawn) {
        SpawnStep();
        co_yield Engine::WaitForSeconds{PauseAfterStep()};
    }
}

float SpawnTarget::PauseAfterStep() const {
    // A run without a length counts as over: the curve's end sets the pace.
    const float progress = _timedEventLength > 0.0f ? (Engine::Time::time() - _startTime) / _timedEventLength : 1.0f;
    // A curve value of 0 gives the longest pause and 1 the shortest: with times 1 to 3 and a value
    // of 0.75 the pause is 1 + 2 * 0.25 = 1.5. The clamp holds it between the two times even if
    // the curve overshoots.
    return _minSpawnTime + (_maxSpawnTime - _minSpawnTime) * Engine::Mathf::Clamp01(1.0f - _spawnCurve.Evaluate(progress));
}

// The limit is checked for each target, not each batch: with 5 to spawn, 2 at once and 4 made, one
// more is made and the second pass does nothing.
void SpawnTarget::SpawnStep() {
    for (int32_t i = 0; i < _amountAtOnce; ++i)
        if (_spawnedTargets < _targetsToSpawn || _endlessSpawn) SpawnOne();
}

void SpawnTarget::SpawnOne() {
    if (!_targetPrefab) return;
    const Pose pose = FindPose();
    const Entity spawner = _entity;
    const Entity target = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_targetPrefab)
                              .WithPosition(pose.position)
                              .WithRotation(pose.rotation)
                              .WithParent(&transform())
                              .SpawnedBy(spawner);
    ++_spawnedTargets;
    spawner.Event(InitializeTargetEvent(_isTimedEvent, _rotateTowardsPlayer, _spawnedTargets, _despawnTime)).Invoke();
    // The key is what a hit report must carry as its Id to be recognised.
    _targetsList[target.GetHashCode()] = target;
}

// Leaves `head` untouched when it returns false, so callers must test the result before they read
// it.
bool SpawnTarget::HeadPosition(Vector3& head) const {
    if (_userInfo == nullptr || _userInfo->Head() == nullptr) return false;
    head = _userInfo->Head()->Transform().position();
    return true;
}

SpawnTarget::Pose SpawnTarget::FindPose() const {
    Vector3 head;
    const bool hasHead = HeadPosition(head);
    const Vector3 origin = transform().position();
    const Vector3 toPlayer = hasHead ? DirectionTo(origin, head) : Vector3::zero();
    const Pose fallback{origin, _rotateTowardsPlayer ? Quaternion::LookRotation(toPlayer) : transform().rotation()};
    // Tries a bounded number of random spots, so a place with no valid one cannot hang the frame;
    // the spawner's own position is the last resort.
    for (int attempt = 0; attempt < PlacementAttempts; ++attempt) {
        const Vector3 candidate = Candidate();
        if (candidate == Vector3::zero()) continue;
        const Vector3 d = hasHead ? DirectionTo(candidate, head) : Vector3::zero();
        if (_needsLineOfSight) {
            Engine::RaycastHit hit;
            // The mask is inverted: layers set in `_findPlayerLayerMask` are left out of the ray.
            // The first thing hit must belong to the user, so anything else in between rejects the
            // spot.
            if (!Engine::Physics::Raycast(candidate, d, hit, LineOfSightDistance, ~_findPlayerLayerMask.value,
                                          Engine::QueryTriggerInteraction::Ignore))
                continue;
            Entity seen;
            const Engine::Collider* collider = hit.collider();
            if (collider == nullptr || !Verrin::Entities::TryGetEntity(*collider, seen) || !seen.IsPartOfUser()) continue;
        }
        return {candidate, _rotateTowardsPlayer ? Quaternion::LookRotation(d) : transform().rotation()};
    }
    return fallback;
}

Vector3 SpawnTarget::Candidate() const {
    Vector3 head;
    const bool atPlayer = _spawnAtPlayer && HeadPosition(head);
    const Vector3 centre = atPlayer ? head : _defaultSpawnLocation;
    const float r = Within(_spawnDistance);
    const Vector3 forward = atPlayer ? _userInfo->Head()->Transform().forward() : transform().forward();
    const Vector3 right = atPlayer ? _userInfo->Head()->Transform().right() : transform().right();
    // Angle gives 0 to 180 without a side, so the sign comes from the right vector: facing +z with
    // right +x gives 90, facing -z with right -x gives -90. `_spawnAngle` then reaches to both
    // sides, so 30 around 90 draws from 60 to 120.
    float a = Vector3::Angle(Vector3::right(), forward);
    if (Vector3::Dot(right, Vector3::right()) < 0.0f) a = -a;
    const float theta = Engine::Random::Range(a - _spawnAngle, a + _spawnAngle) * Engine::Mathf::Deg2Rad;
    const float x = centre.x + r * std::cos(theta);
    const float z = centre.z + r * std::sin(theta);
    Engine::RaycastHit hit;
    const float height = _spawnAtPlayer ? GroundRayHeightAtPlayer : GroundRayHeight;
    // Without ground below the drawn point the default location is used whole. The hit is needed
    // even with a fixed height, where its y goes unused.
    if (!Engine::Physics::Raycast({x, height, z}, Vector3::down(), hit, GroundRayDistance, ~_spawnIgnoreLayers.value,
                                  Engine::QueryTriggerInteraction::Ignore))
        return _defaultSpawnLocation;
    const float y = _useDynamicHeight ? hit.point.y + Within(_spawnHeight) : _defaultSpawnLocation.y;
    return {x, y, z};
}

void SpawnTarget::OnTargetHit(TargetHitEvent& event) {
    const auto found = _targetsList.find(event.Id);
    // Reports are not addressed to one spawner, so those for other spawners' targets end here.
    if (found == _targetsList.end()) return;
    const Engine::Handle<SpawnTarget> self(this);
    --_targetsLeft;
    // Untimed with 3 to spawn, 1 at once: the first two hits leave 2 and 1 and each spawns the
    // next; the third leaves 0 and goes on to Clear.
    if (event.GotHit && ((!_isTimedEvent && _targetsLeft > 0) || _endlessSpawn)) SpawnStep();
    // Spawning runs event listeners, which may destroy this component; no member may be read
    // before this check.
    if (self.Get() == nullptr) return;
    // Looked up again, as the step may have added to the map or emptied it, which can leave
    // `found` dangling.
    const auto reported = _targetsList.find(event.Id);
    if (reported != _targetsList.end()) {
        reported->second.Destroy();
        _targetsList.erase(reported);
    }
    if (_targetsLeft < 1 && !_endlessSpawn) Clear();
}

void SpawnTarget::OnClear(ClearSpawnedTargetEvent& event) {
    if (event.Id == _id) Clear();
}

void SpawnTarget::Clear() {
    if (_isTimedEvent) _startTime = 0.0f;
    StopAllRoutines();
    for (const auto& [id, target] : _targetsList) target.Destroy();
    _targetsList.clear();
    _targetsLeft = _targetsToSpawn;
    _spawnedTargets = 0;
    // Comes last because the object may go with its entity; the callers here touch no member after
    // Clear returns.
    _entity.Destroy();
}

} // namespace WildWeave
