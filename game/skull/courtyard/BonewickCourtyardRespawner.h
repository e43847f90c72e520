#pragma once
// Watches the last skull made at a courtyard spawn point (BonewickCourtyardSpawnEvent; a skull thrown
// in at the window is not watched) and asks for it back (BonewickWantToRespawnEvent on it) once the
// player has used it and then left it alone for _timeSinceUsedBeforeRespawn seconds, and it has lain
// hidden from the player's head (a ray on _obstacleLayerMask) or beyond _maxPlanarDistance of it for
// more than _delayForRespawn seconds of scaled time. The sight ray passes the player's own colliders
// and the skull's: only something else on the mask hides the skull.
//
// Nothing is asked while _dynamicPhysicsFeatureType is reserved on the skull or it carries an enabled
// PreventRespawnComponent, for a skull never
// interacted with, nor after a respawn (WasRespawnedEvent) until the skull has been interacted with
// again. The idle time is the shorter of the time since the skull was last interacted with and the real
// time (pause excluded) since the feature's reservation was last released. A request nobody takes
// (the skull in use, or already near the point) is asked again after another _delayForRespawn.
// While enabled it keeps the removal monitor of IsBeingInteractedWithComponent running.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/WasRespawnedEvent.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickCourtyardRespawner final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // What a frame reads of the watched skull.
    struct Observation {
        // A skull is watched, alive and free of the physics feature.
        bool available = false;
        // Seconds of game time since it was last interacted with; none when it never was.
        std::optional<float> timeSinceInteraction;
        // Real time since start-up, pause excluded.
        float realTime = 0.0f;
    };

    BonewickCourtyardRespawner();
    BonewickCourtyardRespawner(const BonewickCourtyardRespawner& other);
    static void CopyFields(const BonewickCourtyardRespawner& from, BonewickCourtyardRespawner& to);

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userInfo); }

    // Whether this frame attempts a respawn: steps the idle rules, clearing the attempt (and the
    // respawned mark) while the skull has not been left alone long enough.
    bool ShouldAttempt(const Observation& observation);
    // One attempt: true when the request is due (the hidden-or-away time passed _delayForRespawn; it
    // starts again from 0), else the time runs on by deltaTime while hidden or away.
    bool Attempt(bool hiddenOrAway, float deltaTime);
    // The skull is out of the head's sight or planar reach.
    bool IsHiddenOrAway(Engine::Vector3 skull, Engine::Vector3 head) const;

    Verrin::Entities::Entity bonewickEntity() const noexcept { return _bonewickEntity; }
    float timeSpentAttempting() const noexcept { return _timeSpentAttempting; }
    bool hasRespawned() const noexcept { return _hasRespawned; }

    // Editor data.
    float _timeSinceUsedBeforeRespawn = 60.0f;
    float _maxPlanarDistance = 3.0f;
    float _delayForRespawn = 5.0f;
    Engine::Handle<FeatureType> _dynamicPhysicsFeatureType;
    int32_t _obstacleLayerMask = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Watch(Verrin::Entities::Entity skull);
    void Unwatch();
    void OnBonewickCourtyardSpawn(BonewickCourtyardSpawnEvent& entityEvent, Verrin::Entities::Entity target,
                                  Verrin::Entities::Entity source);
    void OnWasRespawned(WasRespawnedEvent& entityEvent, Verrin::Entities::Entity target);
    void OnBonewickDestroyed(Verrin::Entities::Events::EntityDestroyedEvent& entityEvent, Verrin::Entities::Entity target);
    void OnFeatureReservationChanged(Verrin::Entities::Entity entity, const FeatureType* featureType, bool isReserved,
                                     FeatureReservation* reservation);
    float TimeSinceInteraction() const;

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    float _timeSpentAttempting = 0.0f;
    bool _hasRespawned = false;
    float _timeSinceUsedAtRespawn = 0.0f;
    float _timeOfPhysicsReservationRemoved = 0.0f;
    Verrin::Entities::Entity _bonewickEntity;

    // The skull and feature subscribed to, and whether the global listener and monitor are on.
    Verrin::Entities::Entity _subscribed;
    Engine::Handle<FeatureType> _subscribedFeature;
    bool _listening = false;
};

} // namespace WildWeave
