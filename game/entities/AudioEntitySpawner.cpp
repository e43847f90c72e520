/*
 * Two event handlers carry a sound from start to end and share one table of which entity holds
 * which pooled source. The spawn handler plays the clip, stores the source's handle on the entity,
 * records the owner, places the source and sets the timer. Timer and manual stop alike just
 * destroy the entity, so the hand-back sits in one place, the destroy handler. That handler
 * consults the table first, because a pooled source may meanwhile be playing for someone else.
 */
#include "game/entities/AudioEntitySpawner.h"

#include <algorithm>

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/scene/PoolManager.h"

namespace WildWeave {

namespace {
// Pooled source (instance id) -> the sound entity playing on it.
struct AudioEntitySpawnerStaticState {
    // Holds at most one entry per source id, as SetOwner overwrites. An entry stays when its
    // source goes back to the pool early, until its owner ends or another sound takes the source.
    std::vector<std::pair<int32_t, Verrin::Entities::Entity>> sourceOwners;
};

AudioEntitySpawnerStaticState& AudioEntitySpawnerStatics() {
    return Engine::EngineState::Get<AudioEntitySpawnerStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

using Verrin::Entities::Entity;
using Verrin::Entities::Components::CenterOfMassComponent;
using Verrin::Entities::Events::EntityDestroyedEvent;
using Verrin::Entities::Events::EntityEventFilters;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Spawning::EntitySpawnedEvent;
using SourceHandle = Engine::Handle<Engine::AudioSource>;

void AudioEntitySpawner::InjectMembers(Engine::DI::Injector& in) { in(_audioSpawner); }

// The audio spawner is not copied: a copy starts with a null one and needs its own injection.
// Subscriptions are bound to `this`, so a copy makes its own in OnEnable.
AudioEntitySpawner::AudioEntitySpawner(const AudioEntitySpawner& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}

// Inside a destructor the call resolves to this class's OnDisable. After a normal disable it runs
// a second time, so unsubscribing has to tolerate that.
AudioEntitySpawner::~AudioEntitySpawner() { OnDisable(); }

void AudioEntitySpawner::OnEnable() {
    // The filters keep entities without a clip out of both handlers. What is subscribed here must
    // be undone in OnDisable by its matching call: UnsubscribeFrom for SubscribeTo, Unimplement
    // for Implement.
    EntityEvents::SubscribeTo<&AudioEntitySpawner::OnEntityEvent>(
        this, 0, EntityEventFilters::ToEntitiesWithComponent<EntitySpawnedEvent, AudioClipComponent>());
    EntityEvents::Implement<&AudioEntitySpawner::OnEntityDestroyed>(
        this, 0, EntityEventFilters::ToEntitiesWithComponent<EntityDestroyedEvent, AudioClipComponent>());
}

void AudioEntitySpawner::OnDisable() {
    EntityEvents::UnsubscribeFrom<&AudioEntitySpawner::OnEntityEvent>(this);
    EntityEvents::Unimplement<&AudioEntitySpawner::OnEntityDestroyed>(this);
}

bool AudioEntitySpawner::IsSourceOf(const Engine::AudioSource& source, Entity entity) {
    const int32_t id = source.sceneObject().GetInstanceID();
    // Example: sound A's source returns to the pool early and sound B gets it. The entry now names
    // B, so A is told false and B true.
    for (const auto& [sourceId, owner] : AudioEntitySpawnerStatics().sourceOwners)
        if (sourceId == id) return owner == entity;
    return true;
}

void AudioEntitySpawner::SetOwner(const Engine::AudioSource& source, Entity entity) {
    const int32_t id = source.sceneObject().GetInstanceID();
    // Overwrites instead of appending: with two entries for one id, IsSourceOf would find the
    // older first and answer for the previous owner.
    for (auto& entry : AudioEntitySpawnerStatics().sourceOwners)
        if (entry.first == id) {
            entry.second = entity;
            return;
        }
    AudioEntitySpawnerStatics().sourceOwners.emplace_back(id, entity);
}

void AudioEntitySpawner::ReleaseOwner(const Engine::AudioSource* source, Entity entity) {
    if (source != nullptr) {
        const int32_t id = source->sceneObject().GetInstanceID();
        // Id and entity must both match. A sound that ends after losing its source must not erase
        // the entry of the sound now playing on it.
        std::erase_if(AudioEntitySpawnerStatics().sourceOwners,
                      [&](const auto& e) { return e.first == id && e.second == entity; });
        return;
    }
    // The source is gone: forget whatever this entity held.
    std::erase_if(AudioEntitySpawnerStatics().sourceOwners, [&](const auto& e) { return e.second == entity; });
}

void AudioEntitySpawner::OnEntityEvent(EntitySpawnedEvent&, Entity entity, Entity) {
    if (entity.Has<SpokenByComponent>()) return;
    if (_audioSpawner == nullptr) {
        Engine::Log::Error("The audio entity spawner has no audio spawner: " + entity.ToString() + " is not played.", this);
        return;
    }
    const AudioClipComponent clip = entity.Get<AudioClipComponent>();
    Engine::AudioClip* audioClip = clip.AudioClip.Get();
    // A null clip is not turned away here; it goes on with length 0, and the check on the returned
    // source ends the entity when nothing plays.
    const float clipLength = audioClip != nullptr ? audioClip->length() : 0.0f;

    const Verrin::Common::Range timeRange =
        entity.GetOrDefault<AudioTimeRangeComponent>(AudioTimeRangeComponent{{0.0f, clipLength}}).Range;
    const Verrin::Common::Range distanceRange =
        entity.GetOrDefault<AudioDistanceRangeComponent>(AudioDistanceRangeComponent{}).Range;
    const float volume = entity.GetOrDefault<AudioVolumeComponent>(AudioVolumeComponent{}).Volume;
    const float pitch = entity.GetOrDefault<AudioPitchComponent>(AudioPitchComponent{}).Pitch;
    const float spatialBlend = entity.GetOrDefault<AudioSpatialBlendComponent>(AudioSpatialBlendComponent{}).SpatialBlend;
    const bool looping = entity.Has<AudioLoopingComponent>();
    const bool ignorePause = entity.Has<AudioIgnorePauseComponent>();

    Engine::AudioSource* source = _audioSpawner->PlayOwnedClipAt(
        audioClip, Engine::Vector3::zero(), volume, clip.AudioGroup, timeRange.min, pitch, spatialBlend, timeRange.max,
        distanceRange.min, distanceRange.max, looping, clip.CustomMixerGroup.Get(), ignorePause);
    if (source == nullptr) {
        // Nothing plays, so nothing would ever end the entity.
        Engine::Log::Warning("The sound " + entity.ToString() + " has no clip: nothing is played.", this);
        // No source is stored yet, so OnEntityDestroyed finds no value and leaves without touching
        // the pool.
        entity.Destroy(Entity());
        return;
    }
    // Written for false as well, since a reused source may still carry the flag of the sound
    // before.
    source->SetIgnoreListenerPause(ignorePause);
    // Handle and owner are both set before the sound is announced below, so a listener can already
    // use AudioEntity on it and destruction finds what to hand back.
    entity.AddOrReplaceValue(SourceHandle(source));
    SetOwner(*source, entity);

    Engine::Transform& transform = source->transform();
    Verrin::Entities::Spawning::TransformParentComponent parent;
    // Parent first, then position: a parent at (10, 0, 0) with local (0, 1, 0) puts the source at
    // (10, 1, 0). The other way round, keeping the world position would leave it at (0, 1, 0).
    if (entity.TryGet(parent)) transform.SetParent(parent.Parent.Get(), true);
    Verrin::Entities::Spawning::SpawnPositionComponent position;
    if (entity.TryGet(position)) {
        if (position.IsLocal)
            transform.SetLocalPosition(position.Position);
        else
            transform.SetPosition(position.Position);
    } else {
        // Neither position component nor parent means the scene's origin; with a parent, the
        // parent's own origin.
        transform.SetLocalPosition(Engine::Vector3::zero());
    }

    // The override captures a handle, not a pointer, because it can outlive the source; once the
    // source is gone the centre of mass passes through unchanged.
    const SourceHandle held(source);
    entity.AddOverride<CenterOfMassComponent>(Engine::Delegate<void(CenterOfMassComponent&)>::FromLambda(
        nullptr, [held](CenterOfMassComponent& c) {
            if (Engine::AudioSource* s = held.Get()) c = CenterOfMassComponent(s->transform().position());
        }));

    entity.Event(Verrin::AI::EntityEmittedSoundEvent(1.0f, distanceRange.max)).From(entity).Invoke();

    if (looping) return;
    // The sound's one timer, at the source's pitch and on the clock the source follows.
    const float time = Verrin::Audio::AudioSpawner::PlayingTime(clipLength, timeRange.min, timeRange.max,
                                                                source->effectivePitch());
    if (ignorePause)
        Verrin::Common::DelayedInvoke::DelayedUnscaledIgnorePause(
            Engine::Action::FromLambda(nullptr, [entity] {
                // The sound may have been stopped by hand before the timer fires.
                if (!entity.IsDestroyed()) entity.Destroy(Entity());
            }),
            time);
    else
        entity.DelayedDestroy(Entity(), time, true);
}

void AudioEntitySpawner::OnEntityDestroyed(EntityDestroyedEvent& entityEvent, Entity entity, Entity) {
    if (entity.Has<SpokenByComponent>()) return;
    SourceHandle stored;
    if (!entity.TryGetValue(stored)) return;
    Engine::AudioSource* source = stored.Get();
    // A source that is gone or plays for another sound is left alone, and the event is then not
    // consumed. Example: stopping a sound whose source was reused ends just its entity.
    const bool ours = source != nullptr && IsSourceOf(*source, entity);
    ReleaseOwner(source, entity);
    if (!ours) return;
    Verrin::Scene::PoolManager::Despawn(&source->sceneObject(), true);
    EntityEvents::Consume(entityEvent);
}

} // namespace WildWeave
