#pragma once
// A target spawner: places _targetPrefab targets around a spot (its SpawnTargetComponent's location, or
// its own position) or around the player's head, and counts the ones hit.
//
// A run starts when the user has loaded (at once if already loaded when enabled, else StartDelay s of
// game time after the rig loads), or, with _activateByEvent, on an ActivateSpawnerEvent naming its id.
// Untimed, it places _amountAtOnce targets and replaces each hit one while targets are left; timed, it
// places them on a schedule whose pauses run from _maxSpawnTime toward _minSpawnTime as _spawnCurve
// rises over _timedEventLength, and targets not hit shrink away as misses. Every report (hit or miss)
// of a target it holds counts _targetsLeft down; below 1 (unless _endlessSpawn) the spawner clears:
// its remaining targets and its own entity are destroyed, as on a ClearSpawnedTargetEvent naming it.
//
// A place is found with up to PlacementAttempts tries: a point in the sector of ±_spawnAngle around the
// facing direction, _spawnDistance away, on the ground below (a ray down, ignoring
// _spawnIgnoreLayers and triggers) plus _spawnHeight, and with _needsLineOfSight only where a ray
// toward the head (through _findPlayerLayerMask) hits the user. Without one, the spawner's own position.
// `_entity` is wired from the own object. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "game/courtyard/targets/TargetEvents.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class SpawnTarget final : public Verrin::Common::WiredComponent<SpawnTarget>, public Engine::IInjectableComponent {
public:
    static constexpr int PlacementAttempts = 10;
    static constexpr float StartDelay = 5.0f;
    static constexpr float LineOfSightDistance = 1000.0f;
    static constexpr float GroundRayDistance = 100.0f;
    static constexpr float GroundRayHeightAtPlayer = 50.0f;
    static constexpr float GroundRayHeight = 20.0f;

    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&SpawnTarget::_entity)); }

    SpawnTarget();
    static void CopyFields(const SpawnTarget& from, SpawnTarget& to);

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    int32_t SpawnerId() const noexcept { return _id; }
    int32_t TargetsLeft() const noexcept { return _targetsLeft; }
    int32_t SpawnedTargets() const noexcept { return _spawnedTargets; }
    // The targets placed and not yet reported, by id.
    const std::unordered_map<int32_t, Verrin::Entities::Entity>& Targets() const noexcept { return _targetsList; }

    // Destroys the remaining targets and the spawner's own entity.
    void Clear();

    // General
    Verrin::Common::Prefab _targetPrefab;
    Engine::LayerMask _findPlayerLayerMask{Engine::LayerMask(0)};
    bool _activateByEvent = false;
    bool _endlessSpawn = false;
    int32_t _targetsToSpawn = 1;
    // Spawn options
    int32_t _amountAtOnce = 1;
    Verrin::Common::Range _spawnDistance{0.0f, 0.0f};
    bool _useDynamicHeight = true;
    Verrin::Common::Range _spawnHeight{0.0f, 0.0f};
    float _spawnAngle = 60.0f;
    Engine::LayerMask _spawnIgnoreLayers{Engine::LayerMask(0)};
    bool _rotateTowardsPlayer = false;
    bool _spawnAtPlayer = false;
    bool _needsLineOfSight = false;
    // Timed event
    bool _isTimedEvent = false;
    float _timedEventLength = 0.0f;
    float _despawnTime = 10.0f;
    float _minSpawnTime = 6.0f;
    float _maxSpawnTime = 11.0f;
    Engine::AnimationCurve _spawnCurve;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    void OnTargetHit(TargetHitEvent& event);
    void OnClear(ClearSpawnedTargetEvent& event);
    void OnActivate(ActivateSpawnerEvent& event);
    void OnUserLoaded();
    Engine::Routine DelayedStart();
    Engine::Routine Pacing();
    void StartRun();
    void SpawnStep();
    void SpawnOne();
    float PauseAfterStep() const;
    bool HeadPosition(Engine::Vector3& head) const;
    Pose FindPose() const;
    Engine::Vector3 Candidate() const;

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _subscribedUser;
    bool _subscribed = false;
    bool _subscribedActivate = false;
    std::unordered_map<int32_t, Verrin::Entities::Entity> _targetsList;
    Engine::Vector3 _defaultSpawnLocation = Engine::Vector3::zero();
    int32_t _targetsLeft = 0;
    int32_t _spawnedTargets = 0;
    int32_t _id = 0;
    float _startTime = 0.0f;
};

} // namespace WildWeave
