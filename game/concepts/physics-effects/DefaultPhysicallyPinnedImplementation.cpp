/*
 * Holds the root of a pinned entity in place and lets a grab loosen it for as long as the grab
 * lasts. Pin and unpin events are handled for all entities while this is enabled; grab and release
 * are heard per entity, from its pin to its unpin, with _listenedOn recording where. Pinning asks
 * for the kinematic and attached components on the root under this object's key and unpinning
 * withdraws both, while a grab withdraws the kinematic one and a release asks for it again. Each
 * pin and unpin also plays its own sound and effect.
 */
#include "game/concepts/physics-effects/DefaultPhysicallyPinnedImplementation.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::IsAttachedComponent;
using Verrin::Entities::Components::KinematicComponent;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

// OnDisable ends the pin events but keeps the grab listeners, so those are dropped here. The loop
// runs over a copy because StopListening erases from _listenedOn.
DefaultPhysicallyPinnedImplementation::~DefaultPhysicallyPinnedImplementation() {
    OnDisable();
    for (Entity entity : std::vector<Entity>(_listenedOn)) StopListening(entity);
}

void DefaultPhysicallyPinnedImplementation::SetPinOn(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) {
    _pinOnAudio = Engine::Handle<Verrin::Audio::AudioAsset>(audio);
    _pinOnEffect = effect;
}

void DefaultPhysicallyPinnedImplementation::SetPinOff(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) {
    _pinOffAudio = Engine::Handle<Verrin::Audio::AudioAsset>(audio);
    _pinOffEffect = effect;
}

void DefaultPhysicallyPinnedImplementation::OnEnable() {
    // The flag makes repeated calls harmless, which the destructor relies on when the component
    // was disabled before.
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&DefaultPhysicallyPinnedImplementation::OnPinned>(this, 0);
    EntityEvents::Implement<&DefaultPhysicallyPinnedImplementation::OnUnpinned>(this, 0);
}

void DefaultPhysicallyPinnedImplementation::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&DefaultPhysicallyPinnedImplementation::OnPinned>(this);
    EntityEvents::Unimplement<&DefaultPhysicallyPinnedImplementation::OnUnpinned>(this);
}

void DefaultPhysicallyPinnedImplementation::OnPinned(PinnedAdded&, Entity entity) {
    // Ends a running grab before the listeners below are attached, so on a first pin OnReleased
    // does not hear it.
    entity.Remove<Grabbed>();
    const Entity root = entity.GetRootParent();
    // The same key is used by the unpin, grab and release handlers, so they withdraw or renew the
    // request made here.
    root.WantToAdd<KinematicComponent>(ObjectKey(this));
    root.WantToAdd<IsAttachedComponent>(ObjectKey(this));
    // A second pin without an unpin in between must not subscribe again, as StopListening takes
    // off one entry per entity.
    if (std::find(_listenedOn.begin(), _listenedOn.end(), entity) == _listenedOn.end()) {
        _listenedOn.push_back(entity);
        EntityEventListenerDelegateExtensions::SubscribeTo<&DefaultPhysicallyPinnedImplementation::OnGrabbed>(entity, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeTo<&DefaultPhysicallyPinnedImplementation::OnReleased>(entity, this, 0);
    }
    Play(entity, _pinOnAudio.Get(), _pinOnEffect);
}

void DefaultPhysicallyPinnedImplementation::OnUnpinned(PinnedRemoved&, Entity entity) {
    const Entity root = entity.GetRootParent();
    root.WantToRemove<KinematicComponent>(ObjectKey(this));
    root.WantToRemove<IsAttachedComponent>(ObjectKey(this));
    // Without this, letting go of the entity after the unpin would make its root kinematic again.
    StopListening(entity);
    Play(entity, _pinOffAudio.Get(), _pinOffEffect);
}

// The attached request stays, since the entity is still pinned while it is held.
void DefaultPhysicallyPinnedImplementation::OnGrabbed(GrabbedAdded&, Entity entity) {
    entity.GetRootParent().WantToRemove<KinematicComponent>(ObjectKey(this));
}

void DefaultPhysicallyPinnedImplementation::OnReleased(GrabbedRemoved&, Entity entity) {
    entity.GetRootParent().WantToAdd<KinematicComponent>(ObjectKey(this));
}

void DefaultPhysicallyPinnedImplementation::StopListening(Entity entity) {
    const auto found = std::find(_listenedOn.begin(), _listenedOn.end(), entity);
    // An entity pinned while this was disabled never got listeners, so its unpin finds nothing to
    // remove.
    if (found == _listenedOn.end()) return;
    _listenedOn.erase(found);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DefaultPhysicallyPinnedImplementation::OnGrabbed>(entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DefaultPhysicallyPinnedImplementation::OnReleased>(entity, this);
}

// An entity without a transform has no place to play at and gets neither sound nor effect.
// Otherwise a missing sound or an empty prefab leaves out just that part, and the effect is
// destroyed after EffectLifetime.
void DefaultPhysicallyPinnedImplementation::Play(Entity entity, Verrin::Audio::AudioAsset* audio,
                                                 const Verrin::Common::Prefab& effect) const {
    Engine::Transform* transform = nullptr;
    if (!Verrin::Entities::Components::TryGetTransform(entity, transform)) return;
    const Engine::Vector3 position = transform->position();
    if (audio != nullptr) AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(entity);
    if (effect)
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect)
            .WithPosition(position)
            .SpawnedBy(entity)
            .DelayedDestroy(EffectLifetime, true);
}

} // namespace WildWeave
