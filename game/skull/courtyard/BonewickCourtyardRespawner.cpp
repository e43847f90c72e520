/*
 * Follows the skull last announced by a spawn event and asks for its return once it has been left
 * alone long enough and then stays out of the player's sight or too far away. Events record the
 * skull, its last return and the last release of its physics feature; Update combines these with
 * the time since it was touched. ShouldAttempt decides whether the skull is idle, IsHiddenOrAway
 * looks at its place, and Attempt counts the time until the request is due. The request is an
 * event on the skull, and nothing here moves it.
 */
#include "game/skull/courtyard/BonewickCourtyardRespawner.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/concepts/physics-effects/PreventRespawnComponent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using InteractionMonitor = EntityComponentRemoveMonitor<IsBeingInteractedWithComponent>;

// The static local makes the registration run once, however many respawners are constructed.
BonewickCourtyardRespawner::BonewickCourtyardRespawner() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickCourtyardRespawner>(&BonewickCourtyardRespawner::CopyFields), true);
    (void)registered;
}

BonewickCourtyardRespawner::BonewickCourtyardRespawner(const BonewickCourtyardRespawner& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

// Copies the settings alone. The watched skull, the subscriptions and the timers stay behind, so a
// copy does not believe it holds subscriptions that were made for the original.
void BonewickCourtyardRespawner::CopyFields(const BonewickCourtyardRespawner& from, BonewickCourtyardRespawner& to) {
    to._timeSinceUsedBeforeRespawn = from._timeSinceUsedBeforeRespawn;
    to._maxPlanarDistance = from._maxPlanarDistance;
    to._delayForRespawn = from._delayForRespawn;
    to._dynamicPhysicsFeatureType = from._dynamicPhysicsFeatureType;
    to._obstacleLayerMask = from._obstacleLayerMask;
}

// The flag keeps starts and stops of the monitor in pairs, even if the call is repeated.
void BonewickCourtyardRespawner::OnEnable() {
    if (_listening) return;
    _listening = true;
    InteractionMonitor::StartMonitoring();
    EntityEvents::SubscribeTo<&BonewickCourtyardRespawner::OnBonewickCourtyardSpawn>(this);
}

void BonewickCourtyardRespawner::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&BonewickCourtyardRespawner::OnBonewickCourtyardSpawn>(this);
    InteractionMonitor::StopMonitoring();
}

// The subscriptions on the skull itself last through a disable and end here at the latest, before
// their target is gone.
void BonewickCourtyardRespawner::OnDestroy() { Unwatch(); }

void BonewickCourtyardRespawner::OnBonewickCourtyardSpawn(BonewickCourtyardSpawnEvent&, Entity target, Entity) {
    if (target.IsNull()) return;
    Watch(target);
}

// Lets go of the previous skull first, so events from one skull at a time reach the respawner.
void BonewickCourtyardRespawner::Watch(Entity skull) {
    Unwatch();
    _bonewickEntity = skull;
    _subscribed = skull;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickCourtyardRespawner::OnWasRespawned>(skull, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickCourtyardRespawner::OnBonewickDestroyed>(skull, this);
    if (const FeatureType* feature = _dynamicPhysicsFeatureType.Get()) {
        FeatureReservations::SubscribeToFeatureReservationChangedEvent(
            skull, feature,
            FeatureReservationChangedEventHandler::From<&BonewickCourtyardRespawner::OnFeatureReservationChanged>(this));
        // Remembers the feature that was subscribed to, so Unwatch removes the same subscription
        // even if the setting has changed since.
        _subscribedFeature = _dynamicPhysicsFeatureType;
    }
}

// May be called again at no cost: the entity is cleared at the end, and a null one returns at
// once. The skull that Update looks at is left as it is, and a destroyed one is turned away there.
void BonewickCourtyardRespawner::Unwatch() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickCourtyardRespawner::OnWasRespawned>(_subscribed, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickCourtyardRespawner::OnBonewickDestroyed>(_subscribed, this);
    if (const FeatureType* feature = _subscribedFeature.Get())
        FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
            _subscribed, feature,
            FeatureReservationChangedEventHandler::From<&BonewickCourtyardRespawner::OnFeatureReservationChanged>(this));
    _subscribedFeature = {};
    _subscribed = Entity::Null;
}

void BonewickCourtyardRespawner::OnBonewickDestroyed(Verrin::Entities::Events::EntityDestroyedEvent&, Entity) { Unwatch(); }

// Takes down how long ago the skull was touched at the moment of its return. While nobody touches
// it that time keeps growing past the noted value, for example from 40 s to 41 s, and this tells
// ShouldAttempt to leave it where it is.
void BonewickCourtyardRespawner::OnWasRespawned(WasRespawnedEvent&, Entity) {
    _hasRespawned = true;
    _timeSinceUsedAtRespawn = TimeSinceInteraction();
}

void BonewickCourtyardRespawner::OnFeatureReservationChanged(Entity, const FeatureType*, bool isReserved,
                                                             FeatureReservation*) {
    // Only the release is timed, since a skull whose feature is reserved is already unavailable in
    // Update.
    if (!isReserved) _timeOfPhysicsReservationRemoved = Verrin::Common::VerrinTime::realtimeSinceStartup();
}

float BonewickCourtyardRespawner::TimeSinceInteraction() const {
    return EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<IsBeingInteractedWithComponent>(_bonewickEntity);
}

// Tells whether the skull has been idle long enough to look at its place. A skull with no recorded
// interaction has no time to compare and is left alone.
bool BonewickCourtyardRespawner::ShouldAttempt(const Observation& observation) {
    if (!observation.available || !observation.timeSinceInteraction) return false;
    const float sinceInteraction = *observation.timeSinceInteraction;
    // Not touched since it was brought back.
    if (_hasRespawned && _timeSinceUsedAtRespawn < sinceInteraction) return false;
    // The more recent of the two events counts. With a limit of 30 s, a skull touched 60 s ago but
    // released by physics 10 s ago has been idle for 10 s and must wait.
    const float idle = std::min(observation.realTime - _timeOfPhysicsReservationRemoved, sinceInteraction);
    if (idle < _timeSinceUsedBeforeRespawn) {
        _hasRespawned = false;
        _timeSpentAttempting = 0.0f;
        return false;
    }
    return true;
}

// Adds up the time the skull stays hidden or away and reports true once that exceeds the delay; a
// frame in view starts the count again. The sum is tested before the frame is added: with a delay
// of 2 s and frames of 0.5 s, the sixth call is the one that returns true.
bool BonewickCourtyardRespawner::Attempt(bool hiddenOrAway, float deltaTime) {
    // Left set, the mark would block attempts again as soon as the time since the last touch
    // outgrew the value noted at the return.
    _hasRespawned = false;
    if (!hiddenOrAway) _timeSpentAttempting = 0.0f;
    if (_timeSpentAttempting > _delayForRespawn) {
        _timeSpentAttempting = 0.0f;
        return true;
    }
    _timeSpentAttempting += deltaTime;
    return false;
}

// Looks from the skull to the head and takes any hit in between as cover, including one that has
// no entity. It needs all hits along the ray, because the first may belong to the skull or the
// player and hide a wall behind it.
bool BonewickCourtyardRespawner::IsHiddenOrAway(Engine::Vector3 skull, Engine::Vector3 head) const {
    const Engine::Vector3 toHead = head - skull;
    const float distance = toHead.magnitude();
    // With both at the same point there is no direction to divide out, and the ray is skipped.
    if (distance > 0.0f) {
        // The player's own colliders (the head's among them) and the skull's are no obstacle.
        for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(skull, toHead / distance, distance,
                                                                         _obstacleLayerMask,
                                                                         Engine::QueryTriggerInteraction::Ignore)) {
            Entity hitEntity;
            if (Verrin::Entities::TryGetEntity(hit, hitEntity) &&
                (hitEntity == _bonewickEntity || hitEntity.IsPartOfUser()))
                continue;
            return true;
        }
    }
    // Height is left out of the distance, so a player far above the skull is not away from it.
    // With a limit of 10 m, offsets of 6 and 8 give exactly 10, which still counts as near.
    const float dx = head.x - skull.x;
    const float dz = head.z - skull.z;
    return std::sqrt(dx * dx + dz * dz) > _maxPlanarDistance;
}

void BonewickCourtyardRespawner::Update() {
    const Entity skull = _bonewickEntity;
    if (skull.IsNull()) return;
    Observation observation;
    const FeatureType* feature = _dynamicPhysicsFeatureType.Get();
    // The component blocks the return only while it is enabled; a disabled one is ignored.
    const bool prevented = skull.Has<PreventRespawnComponent>() && skull.IsComponentEnabled<PreventRespawnComponent>();
    // With no feature configured, the reservation check falls away and does not block the skull.
    observation.available = !skull.IsDestroyed() && !prevented &&
                            (feature == nullptr || !FeatureReservations::IsFeatureReserved(skull, feature));
    float sinceInteraction = 0.0f;
    if (InteractionMonitor::TryGetTimeSinceEntityHadComponent(skull, sinceInteraction))
        observation.timeSinceInteraction = sinceInteraction;
    observation.realTime = Verrin::Common::VerrinTime::realtimeSinceStartup();
    // The idle check comes first, so rays are cast only for a skull that might really be brought
    // back.
    if (!ShouldAttempt(observation)) return;

    const Engine::Transform* skullTransform = Verrin::Entities::Components::GetTransform(skull);
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // Without a head or a transform nothing can be judged, and the time counted so far is kept for
    // the next frame.
    if (skullTransform == nullptr || head == nullptr) return;
    const bool hiddenOrAway = IsHiddenOrAway(skullTransform->position(), head->Transform().position());
    if (!Attempt(hiddenOrAway, Verrin::Common::VerrinTime::deltaTime().Value)) return;
    BonewickWantToRespawnEvent request;
    EntityEvents::Invoke(request, skull, Entity::Null);
}

} // namespace WildWeave
