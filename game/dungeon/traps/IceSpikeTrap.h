#pragma once
// A dungeon trap that throws ice spikes at the player from a launch point about ten metres ahead of
// where the player looks. The variants decide the firing pattern (SpawningRoutine); this holds what
// they share: arming, the trigger, the launch point and the spawning of each spike.
//
// When it wakes it records the unscaled time, spawns the trap type's formation template as an entity
// under _spawnPos (spawned by the trap's entity), picks one formation (a direct child of it) at random
// and one spike template without quick repeats. The trigger volume's TriggerBroadcaster sends
// "OnTriggerCasterEnter": a collider on _layerMaskToTrigger sets the trap off once, and only more than
// one second (unscaled) after it woke. Firing greys out the indicator (no emission, solid green), plays
// _triggerTrapAudio, puts _spawnPos at local z = -10 (player looking against the trap's forward) or
// +10 turned about the up axis, always facing back towards the trap, moves it onto valid ground
// (CheckIfValidPosition), starts the variant's routine and hides _symbolSign. The trap never rearms.
//
// A trap without a trap type, formation or _spawnPos logs an error when it wakes and never fires; one
// without spike templates logs an error and fires nothing. Without the player's head the trap takes its
// own forward as the look and spikes fly along the launch point's forward. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/traps/TrapTypeObject.h"
#include "game/tower-services/ITriggerCasterReceiver.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave::Code::Prototypes {

class IceSpikeTrap : public Engine::SceneComponent,
                     public Verrin::Common::IGetComponentAttributeContainer,
                     public Engine::IInjectableComponent,
                     public ::WildWeave::TowerServices::ITriggerCasterReceiver {
public:
    static constexpr float ArmingDelay = 1.0f;
    static constexpr float LaunchDistance = 10.0f;
    static constexpr int ValidPositionAttempts = 30;
    static constexpr float GroundRayLength = 5.0f;
    static constexpr float ValidGroundStep = 0.5f;
    static constexpr float SearchStep = 0.1f;

    // The player's rig.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    // Finds the entity of the first proxy on this object or below it.
    void Run() override;

    void OnTriggerCasterEnter(Engine::Collider& other) override;
    // Spawns one spike of the chosen template at a world pose, under the trap, flying towards the head
    // (when the trap type aims) or along the launch point's forward once it has formed.
    void SpawnProjectile(Engine::Vector3 position, Engine::Quaternion rotation, float projectileSpeed);
    // Walks the launch point along its local z, directionalInt x 0.1 a try, until it stands over ground
    // (_layerMastToHit) and not over _layerMaskToNotHit within 5 units below; there it goes
    // directionalInt x 0.5 further. After 30 tries it stays where the search ended.
    void CheckIfValidPosition(int directionalInt);

    bool HasFired() const noexcept { return _hasFired; }
    float StartTime() const noexcept { return _startTime; }
    int RandomChildType() const noexcept { return _randomChildType; }
    Engine::Transform* PositionsTypeParent() const noexcept { return positionsTypeParent.Get(); }
    Engine::Transform* RotateParent() const noexcept { return rotateParent.Get(); }
    const Verrin::Common::Prefab& ChosenTrapProjectile() const noexcept { return _chosenTrapProjecile; }
    Verrin::Entities::Entity TrapEntity() const noexcept { return _entity; }
    // The firing routine runs.
    bool IsFiring() const { return _shootRoutine.IsRunning(); }
    // The chosen formation's launch positions (0 before the trap woke or without a formation).
    int LaunchPositionCount() const;

    // Editor data. A template names its trap type by asset key (data assets load after templates); the
    // key is looked up when the copy wakes unless the type was set.
    Engine::Handle<::WildWeave::Prototypes::TrapTypeObject> trapTypeObject;
    const std::string& TrapTypeObjectKey() const noexcept { return _trapTypeObjectKey; }
    void SetTrapTypeObjectKey(std::string key) { _trapTypeObjectKey = std::move(key); }
    Engine::Handle<Engine::ParticleSystem> _indicationParticles;
    Engine::LayerMask _layerMaskToTrigger{Engine::LayerMask(0)};
    Engine::LayerMask _layerMaskToNotHit{Engine::LayerMask(0)};
    Engine::LayerMask _layerMastToHit{Engine::LayerMask(0)};
    Engine::Handle<Engine::SceneObject> _symbolSign;
    std::vector<Verrin::Common::Prefab> _iceSpikePrefabs;
    Engine::Handle<Verrin::Audio::AudioAsset> _triggerTrapAudio;
    Engine::Handle<Engine::Transform> _spawnPos;

protected:
    IceSpikeTrap() = default;
    static void CopyTrapFields(const IceSpikeTrap& from, IceSpikeTrap& to);

    void Awake() override;
    // The firing pattern, started once when the trap fires.
    virtual Engine::Routine SpawningRoutine() = 0;

    // One shot from the chosen formation's launch position `index` (nothing outside the formation), with
    // the formation's world rotation and the trap type's speed.
    void FireFrom(int index);
    // The trap type's seconds between shots; 0 without a type.
    float SpawningFrequency() const;
    bool TryGetHeadPosition(Engine::Vector3& position) const;

private:
    std::string _trapTypeObjectKey;
    bool _hasFired = false;
    float _startTime = 0.0f;
    int _randomChildType = 0;
    Engine::Handle<Engine::Transform> positionsTypeParent;
    Engine::Handle<Engine::Transform> rotateParent;
    Engine::RoutineHandle _shootRoutine;
    Verrin::Common::Prefab _chosenTrapProjecile;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace WildWeave::Code::Prototypes
