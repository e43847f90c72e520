/*
 * Keeps one courtyard skull in play by creating, replacing and moving it in answer to events. The
 * player's placement and the destruction of the last skull both lead to TriggerSpawn, which
 * chooses between a throw at the window, a spawn at a point and a delayed spawn; all three make
 * the skull through Spawn. Spawn moves the destruction subscription to the new skull, which closes
 * the loop that brings the next one. _initialSpawnAfterSceneLoad steers the choice, the effects
 * and the event data, so where it is cleared matters. A respawn request takes a separate path that
 * moves the existing skull and leaves that flag alone.
 */
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/events/WasRespawnedEvent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

namespace {

// Height (y) is left out, so a head at (3, 9, 4) is 5 from the origin, however high it stands.
float PlanarDistance(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

BonewickCourtyardSpawner::BonewickCourtyardSpawner() {
    // A function-local static is initialised once, so the type is registered by the first instance
    // constructed and later ones skip it; the comma expression merely gives the static a value.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickCourtyardSpawner>(&BonewickCourtyardSpawner::CopyFields), true);
    (void)registered;
}

// Runtime state is not taken over: the copy starts with its first spawn still ahead, no watched
// skull and no subscriptions, whatever the source was doing.
BonewickCourtyardSpawner::BonewickCourtyardSpawner(const BonewickCourtyardSpawner& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

// Covers the editor data alone. A new editor field has to be added here too, or copies will
// silently keep its default.
void BonewickCourtyardSpawner::CopyFields(const BonewickCourtyardSpawner& from, BonewickCourtyardSpawner& to) {
    to._bonewickPrefab = from._bonewickPrefab;
    to._respawnDelay = from._respawnDelay;
    to._minDistanceFromRespawnPoint = from._minDistanceFromRespawnPoint;
    to._startDelay = from._startDelay;
    to._windowSpawnTransform = from._windowSpawnTransform;
    to._throwDirection = from._throwDirection;
    to._throwRotation = from._throwRotation;
    to._throwForce = from._throwForce;
    to._throwTorque = from._throwTorque;
    to._trainstopSpawnTransform = from._trainstopSpawnTransform;
    to._controlPanelSpawnTransform = from._controlPanelSpawnTransform;
    to._distanceNeededForControlPanelSpawn = from._distanceNeededForControlPanelSpawn;
    to._portalCircleSpawnTransform = from._portalCircleSpawnTransform;
    to._distanceNeededForPortalCircleSpawn = from._distanceNeededForPortalCircleSpawn;
    to._spawnEffect = from._spawnEffect;
    to._spawnAudioEffect = from._spawnAudioEffect;
}

// CopyFields takes over the source's transform handles as they are, so each of the six goes
// through the remap here. A new transform field needs a line in both places.
void BonewickCourtyardSpawner::OnAfterClone(const Engine::ComponentRemap& remap) {
    _windowSpawnTransform = remap.Map(_windowSpawnTransform.Get());
    _throwDirection = remap.Map(_throwDirection.Get());
    _throwRotation = remap.Map(_throwRotation.Get());
    _trainstopSpawnTransform = remap.Map(_trainstopSpawnTransform.Get());
    _controlPanelSpawnTransform = remap.Map(_controlPanelSpawnTransform.Get());
    _portalCircleSpawnTransform = remap.Map(_portalCircleSpawnTransform.Get());
}

void BonewickCourtyardSpawner::InjectMembers(Engine::DI::Injector& in) {
    in.Method(this, &BonewickCourtyardSpawner::Construct);
    // The load events are optional: one that was not bound stays empty, and TriggerSpawn reads
    // which of them is set to tell how the player arrived.
    in.Optional(_userInfo);
    in.Optional(_trainStopSceneEvent);
    in.Optional(_courtyardSceneEvent);
    in.Optional(_muralSceneEvent);
    in.Optional(_sceneEvent);
}

// Held weakly, so the spawner does not keep its container alive; Spawn locks it for each skull and
// gives up when it has expired.
void BonewickCourtyardSpawner::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

// The _listening flag pairs each subscription with one removal, so a repeated enable or disable
// changes nothing.
void BonewickCourtyardSpawner::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&BonewickCourtyardSpawner::OnUserSpawnPointSet>(this);
    EntityEvents::Implement<&BonewickCourtyardSpawner::OnBonewickWantToRespawn>(this, 0);
}

// The subscription to the skull's destruction is not dropped here. It outlasts a disable, and
// TriggerSpawn then ignores a destruction that arrives while the spawner is off.
void BonewickCourtyardSpawner::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&BonewickCourtyardSpawner::OnUserSpawnPointSet>(this);
    EntityEvents::Unimplement<&BonewickCourtyardSpawner::OnBonewickWantToRespawn>(this);
}

// _destroyed is set first, so a skull destruction reported from here on finds it set and starts no
// new spawn.
void BonewickCourtyardSpawner::OnDestroy() {
    _destroyed = true;
    _changeBackCollisionLayers.Cancel();
    UnsubscribeFromBonewick();
}

// The portal circle is tested first and wins where the two circles overlap: with both limits at
// 18, a head 10 from each point gives PortalCircle. The comparisons are strict, so a head exactly
// 18 from a point is outside its circle.
CourtyardSpawns BonewickCourtyardSpawner::GetUserArea(Engine::Vector3 head, Engine::Vector3 portalCircle,
                                                      float portalCircleDistance, Engine::Vector3 controlPanel,
                                                      float controlPanelDistance) {
    if (PlanarDistance(head, portalCircle) < portalCircleDistance) return CourtyardSpawns::PortalCircle;
    if (PlanarDistance(head, controlPanel) < controlPanelDistance) return CourtyardSpawns::CourtyardCenter;
    return CourtyardSpawns::Trainstop;
}

CourtyardSpawns BonewickCourtyardSpawner::GetUserArea() const {
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) {
        Engine::Log::Error("The courtyard's skull spawner has no player head: the skull goes to the train stop.", this);
        return CourtyardSpawns::Trainstop;
    }
    // A missing point is replaced by the head's own position with a limit of 0; the test becomes 0
    // < 0, which fails, and the choice falls through to the next area.
    const Engine::Transform* portal = _portalCircleSpawnTransform.Get();
    const Engine::Transform* panel = _controlPanelSpawnTransform.Get();
    const Engine::Vector3 position = head->Transform().position();
    // A missing point is never near.
    return GetUserArea(position, portal != nullptr ? portal->position() : position,
                       portal != nullptr ? _distanceNeededForPortalCircleSpawn : 0.0f,
                       panel != nullptr ? panel->position() : position,
                       panel != nullptr ? _distanceNeededForControlPanelSpawn : 0.0f);
}

Engine::Transform* BonewickCourtyardSpawner::SpawnPointOf(CourtyardSpawns spawn) const {
    switch (spawn) {
    case CourtyardSpawns::CourtyardCenter: return _controlPanelSpawnTransform.Get();
    case CourtyardSpawns::PortalCircle: return _portalCircleSpawnTransform.Get();
    case CourtyardSpawns::Trainstop: return _trainstopSpawnTransform.Get();
    }
    // Reached only by a value outside the three kinds; callers handle it like an unset point.
    return nullptr;
}

void BonewickCourtyardSpawner::OnUserSpawnPointSet(Verrin::WildWeave::User::UserSpawnPointSetEvent&) { TriggerSpawn(); }

void BonewickCourtyardSpawner::TriggerSpawn() {
    // Switched off or going with the scene: nothing is made until it is enabled and the player placed.
    if (_destroyed || !isActiveAndEnabled()) return;
    // Once the first spawn is done, the load events no longer count and the new skull waits for a
    // random delay within _respawnDelay.
    if (!_initialSpawnAfterSceneLoad) {
        StartRoutine(SpawnAfterDelay(Engine::Random::Range(_respawnDelay.min, _respawnDelay.max)));
        return;
    }
    // The train stop event is checked before the other two, so it decides if more than one is set.
    if (_trainStopSceneEvent) {
        StartRoutine(SpawnAtWindow());
        return;
    }
    if (_courtyardSceneEvent)
        SpawnAtPosition(CourtyardSpawns::CourtyardCenter);
    else if (_muralSceneEvent)
        SpawnAtPosition(CourtyardSpawns::PortalCircle);
    else
        SpawnAtPosition(GetUserArea());
}

// The area is read after the wait, not before, so the skull appears near where the player is by
// then.
Engine::Routine BonewickCourtyardSpawner::SpawnAfterDelay(float seconds) {
    co_yield Engine::WaitForSeconds{seconds};
    SpawnAtPosition(GetUserArea());
}

void BonewickCourtyardSpawner::SpawnAtPosition(CourtyardSpawns spawn) {
    const Engine::Transform* point = SpawnPointOf(spawn);
    // Returning here leaves the first-spawn flag set, so the next trigger is still treated as the
    // first.
    if (point == nullptr) {
        Engine::Log::Error("The courtyard's skull spawner has no spawn point for its area: no skull is made.", this);
        return;
    }
    const Engine::Vector3 position = point->position();
    const Engine::Quaternion rotation = point->rotation();
    // Must be read before the flag is cleared below, or the first spawn would play the effects as
    // well.
    if (!_initialSpawnAfterSceneLoad) SpawnEffects(position);
    const Entity skull = Spawn(position, rotation);
    // The old value is kept for the event, because the flag is cleared before listeners run. A
    // listener that destroys the skull at once therefore gets a delayed replacement instead of
    // another first spawn.
    const bool initial = _initialSpawnAfterSceneLoad;
    _initialSpawnAfterSceneLoad = false;
    if (skull.IsNull()) return;
    BonewickCourtyardSpawnEvent spawned{initial, spawn};
    EntityEvents::Invoke(spawned, skull, Entity::Null);
}

// Returns Null on failure, leaving the previous skull and its subscription untouched. Callers must
// check for Null before raising events on the result.
Entity BonewickCourtyardSpawner::Spawn(Engine::Vector3 position, Engine::Quaternion rotation) {
    const Engine::ObjectTemplate* prefab = _bonewickPrefab.Get();
    const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock();
    if (prefab == nullptr || container == nullptr) {
        Engine::Log::Error("The courtyard's skull spawner has no skull template or no container: no skull is made.", this);
        return Entity::Null;
    }
    Engine::SceneObject* instance = container->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
        *prefab, Engine::TemplatePlacement::At(position, rotation, &transform()));
    Entity skull;
    if (instance == nullptr || !Verrin::Entities::TryGetEntity(*instance, skull) || skull.IsNull()) {
        Engine::Log::Error("The courtyard's skull template has no entity on its root: it is not watched.", this);
        return Entity::Null;
    }
    // The old subscription goes before the new skull is recorded, since _subscribedBonewick can
    // remember just one.
    UnsubscribeFromBonewick();
    _bonewickEntity = skull;
    _subscribedBonewick = skull;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickCourtyardSpawner::OnBonewickDestroyed>(skull, this);
    return skull;
}

// Null marks that nothing is subscribed, so calling this twice, or before any skull exists, does
// nothing.
void BonewickCourtyardSpawner::UnsubscribeFromBonewick() {
    if (_subscribedBonewick.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickCourtyardSpawner::OnBonewickDestroyed>(
        _subscribedBonewick, this);
    _subscribedBonewick = Entity::Null;
}

// The first-spawn flag stays set until the throw is over. If the skull is destroyed while hidden,
// OnBonewickDestroyed calls TriggerSpawn, which starts this routine afresh, and the old run ends
// after its wait.
Engine::Routine BonewickCourtyardSpawner::SpawnAtWindow() {
    const Engine::Transform* window = _windowSpawnTransform.Get();
    if (window == nullptr) {
        Engine::Log::Error("The courtyard's skull spawner has no window point: no skull is thrown in.", this);
        co_return;
    }
    const Entity skull = Spawn(window->position(), window->rotation());
    if (skull.IsNull()) co_return;
    if (_initialSpawnAfterSceneLoad) {
        Engine::SceneObject* hidden = Verrin::Entities::Components::GetGameObject(skull);
        if (hidden != nullptr) hidden->SetActive(false);
        co_yield Engine::WaitForSeconds{_startDelay};
        // Destroyed while hidden: its replacement is already on its way.
        if (skull.IsDestroyed()) co_return;
        // The object is looked up again because the pointer taken before the wait may no longer be
        // valid.
        if (Engine::SceneObject* shown = Verrin::Entities::Components::GetGameObject(skull)) shown->SetActive(true);
    }
    ThrowOutWindow(skull);
    // Cleared after the throw, because ThrowOutWindow copies the flag into its event.
    _initialSpawnAfterSceneLoad = false;
}

// The event at the end is raised even when the skull has no physics body; only the push, the spin
// and the layer exclusion depend on one.
void BonewickCourtyardSpawner::ThrowOutWindow(Entity skull) {
    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(skull, body)) {
        if (const Engine::Transform* direction = _throwDirection.Get())
            body.AddForce(direction->forward() * _throwForce, Engine::ForceMode::VelocityChange);
        if (const Engine::Transform* spin = _throwRotation.Get())
            body.AddTorque(spin->forward() * Engine::Random::Range(_throwTorque.min, _throwTorque.max),
                           Engine::ForceMode::VelocityChange);
        // The layer becomes one bit of a mask and is added to those already excluded: 1 << 18 is
        // 262144, so a mask of 1 becomes 262145 and returns to 1 when the bit is taken out.
        const int32_t layer = 1 << WindowCollisionLayer;
        body.SetExcludeLayers(Engine::LayerMask(body.excludeLayers().value | layer));
        // One restore can be pending at a time; an earlier one is dropped before its handle is
        // overwritten.
        _changeBackCollisionLayers.Cancel();
        _changeBackCollisionLayers = Verrin::Common::DelayedInvoke::DelayScaled(
            Engine::Action::FromLambda(this, [skull, layer] {
                // The body is fetched anew, as the skull may have gone during the delay. Its
                // current mask is read too, so other layers excluded in the meantime stay
                // excluded.
                Verrin::Common::PhysicsBody thrown;
                if (!skull.IsDestroyed() && Verrin::Entities::Components::TryGetPhysicsBody(skull, thrown))
                    thrown.SetExcludeLayers(Engine::LayerMask(thrown.excludeLayers().value & ~layer));
            }),
            WindowCollisionRestoreDelay);
    }
    SkullFallingCourtyardWindowEvent falling{_initialSpawnAfterSceneLoad};
    EntityEvents::Invoke(falling, skull, Entity::Null);
}

// The visual effect and the sound are independent, and either may be left unset.
void BonewickCourtyardSpawner::SpawnEffects(Engine::Vector3 position) {
    if (_spawnEffect)
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_spawnEffect)
            .WithPosition(position)
            .SpawnedBy(Entity::Null)
            .DelayedDestroy(SpawnEffectLifetime, true);
    if (Verrin::Audio::AudioAsset* sound = _spawnAudioEffect.Get())
        AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(position).SpawnedBy(Entity::Null);
}

// Each refusal returns before ConsumeEvent, which is how the request stays open; nothing on the
// skull may be changed ahead of those checks.
void BonewickCourtyardSpawner::OnBonewickWantToRespawn(BonewickWantToRespawnEvent&, Entity target, Entity) {
    if (target.IsNull()) return;
    if (target.Has<IsBeingUsedComponent>() && target.IsComponentEnabled<IsBeingUsedComponent>()) return;
    const Engine::Transform* point = SpawnPointOf(GetUserArea());
    if (point == nullptr) return;
    const Engine::Vector3 position = point->position();
    if (Engine::Transform* skull = Verrin::Entities::Components::GetTransform(target)) {
        // Strict comparison: with the default of 1, a skull exactly 1 away is still moved.
        if (Engine::Vector3::Distance(skull->position(), position) < _minDistanceFromRespawnPoint) return;
        skull->SetPositionAndRotation(position, point->rotation());
    }
    EntityEvents::ConsumeEvent();

    // The size goes back to normal without the concept's effects.
    const Verrin::Entities::ObjectKey key(this);
    // The component has to be on the skull while the size is reverted, so the add comes before and
    // the removal after, both under the same key.
    target.WantToAdd<Verrin::Entities::Components::DontPlayConceptEffectsComponent>(key);
    AbstractEntityConcept::RevertMultiplierOfConcept<SizeConcept>(target);
    target.WantToRemove<Verrin::Entities::Components::DontPlayConceptEffectsComponent>(key);

    // Without this the skull would arrive with the speed and spin it had before the move and drift
    // off the point.
    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(target, body)) {
        body.SetVelocity(Engine::Vector3::zero());
        body.SetAngularVelocity(Engine::Vector3::zero());
    }
    SpawnEffects(position);
    // Raised last, so listeners find the skull already moved, resized and stopped.
    WasRespawnedEvent respawned;
    EntityEvents::Invoke(respawned, target, Entity::Null);
}

// Runs for the skull recorded by Spawn. The pending layer restore is cancelled because its skull
// is gone, and the early return keeps a closing scene from starting a replacement.
void BonewickCourtyardSpawner::OnBonewickDestroyed(Verrin::Entities::Events::EntityDestroyedEvent&, Entity target) {
    if (target == _subscribedBonewick) UnsubscribeFromBonewick();
    _changeBackCollisionLayers.Cancel();
    if (_destroyed) return;
    TriggerSpawn();
}

} // namespace WildWeave
