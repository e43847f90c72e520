#pragma once
// Makes the courtyard's skull from its template once the player has been placed (UserSpawnPointSetEvent),
// and a new one 10 to 13 s (scaled, _respawnDelay) after it is destroyed; answers the respawner's
// BonewickWantToRespawnEvent by moving the skull to the spawn point of the player's area.
//
// The player's area (GetUserArea) is read from the head's planar distance: within
// _distanceNeededForPortalCircleSpawn of the portal circle it is PortalCircle, else within
// _distanceNeededForControlPanelSpawn of the control panel CourtyardCenter, else Trainstop.
// The first spawn after the scene loaded follows how the player came: from the train stop the skull is
// made hidden at the window, shown _startDelay s later and thrown out (SkullFallingCourtyardWindowEvent,
// collision layer 18 excluded for 1 s so it clears the window); by a courtyard-zone load at the control
// panel; at the mural at the portal circle; else at the player's area. A spawn at a point raises
// BonewickCourtyardSpawnEvent on the new skull; every spawn but the first plays the spawn effects
// (the effect template for 10 s of real time, the sound at the point).
//
// A respawn request is left unconsumed when the skull is in use (enabled IsBeingUsedComponent) or lies
// within _minDistanceFromRespawnPoint of the chosen point; otherwise the skull is moved there, its size
// multiplier reverted without concept effects, its body stopped, the effects played and
// WasRespawnedEvent raised on it. Destroying the spawner (the scene unloading) sets _destroyed, so a
// skull destroyed with it is not replaced. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/flow/events/ISceneEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickCourtyardSpawner final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The layer the thrown skull ignores while it leaves the window, and for how long (scaled s).
    static constexpr int WindowCollisionLayer = 18;
    static constexpr float WindowCollisionRestoreDelay = 1.0f;
    // Real seconds a spawn effect lives.
    static constexpr float SpawnEffectLifetime = 10.0f;

    BonewickCourtyardSpawner();
    BonewickCourtyardSpawner(const BonewickCourtyardSpawner& other);
    static void CopyFields(const BonewickCourtyardSpawner& from, BonewickCourtyardSpawner& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // The area of a head position, by planar distances to the two points.
    static CourtyardSpawns GetUserArea(Engine::Vector3 head, Engine::Vector3 portalCircle, float portalCircleDistance,
                                       Engine::Vector3 controlPanel, float controlPanelDistance);
    // The player's area now (CourtyardCenter's rules read a missing point as far away).
    CourtyardSpawns GetUserArea() const;
    // The spawn point of a kind; null when the scene gave none.
    Engine::Transform* SpawnPointOf(CourtyardSpawns spawn) const;

    // The skull made last (Null before the first), and whether the next spawn is the first.
    Verrin::Entities::Entity bonewickEntity() const noexcept { return _bonewickEntity; }
    bool initialSpawnAfterSceneLoad() const noexcept { return _initialSpawnAfterSceneLoad; }

    // Editor data.
    Engine::Handle<Engine::ObjectTemplate> _bonewickPrefab;
    Verrin::Common::Range _respawnDelay{10.0f, 13.0f};
    float _minDistanceFromRespawnPoint = 1.0f;
    float _startDelay = 3.0f;
    Engine::Handle<Engine::Transform> _windowSpawnTransform;
    Engine::Handle<Engine::Transform> _throwDirection;
    Engine::Handle<Engine::Transform> _throwRotation;
    float _throwForce = 0.0f;
    Verrin::Common::Range _throwTorque;
    Engine::Handle<Engine::Transform> _trainstopSpawnTransform;
    Engine::Handle<Engine::Transform> _controlPanelSpawnTransform;
    float _distanceNeededForControlPanelSpawn = 18.0f;
    Engine::Handle<Engine::Transform> _portalCircleSpawnTransform;
    float _distanceNeededForPortalCircleSpawn = 18.0f;
    Verrin::Common::Prefab _spawnEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> _spawnAudioEffect;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void Construct(Engine::DI::DiContainer& container);
    void TriggerSpawn();
    Engine::Routine SpawnAfterDelay(float seconds);
    void SpawnAtPosition(CourtyardSpawns spawn);
    Verrin::Entities::Entity Spawn(Engine::Vector3 position, Engine::Quaternion rotation);
    Engine::Routine SpawnAtWindow();
    void ThrowOutWindow(Verrin::Entities::Entity skull);
    void SpawnEffects(Engine::Vector3 position);
    void UnsubscribeFromBonewick();

    void OnUserSpawnPointSet(Verrin::WildWeave::User::UserSpawnPointSetEvent& entityEvent);
    void OnBonewickWantToRespawn(BonewickWantToRespawnEvent& entityEvent, Verrin::Entities::Entity target,
                                 Verrin::Entities::Entity source);
    void OnBonewickDestroyed(Verrin::Entities::Events::EntityDestroyedEvent& entityEvent, Verrin::Entities::Entity target);

    Verrin::Common::DelayedInvoke _changeBackCollisionLayers;
    bool _destroyed = false;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    bool _initialSpawnAfterSceneLoad = true;
    std::optional<Verrin::WildWeave::LoadTrainStopSceneEvent> _trainStopSceneEvent;
    std::optional<Verrin::WildWeave::LoadCourtyardZoneSceneEvent> _courtyardSceneEvent;
    std::optional<Verrin::WildWeave::LoadCourtyardMuralSceneEvent> _muralSceneEvent;
    std::shared_ptr<Verrin::WildWeave::ISceneEvent> _sceneEvent;

    Verrin::Entities::Entity _bonewickEntity;
    // The skull whose destruction is listened to.
    Verrin::Entities::Entity _subscribedBonewick;
    bool _listening = false;
};

} // namespace WildWeave
