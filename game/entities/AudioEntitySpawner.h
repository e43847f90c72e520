#pragma once
// Plays the plain sound entities: on a sound entity's EntitySpawnedEvent (After band, order 0) it
// plays the clip on a pooled source of the audio spawner, places the source, makes the entity's centre
// of mass follow it, tells the creatures' hearing (EntityEmittedSoundEvent) and, unless the sound
// loops, destroys the entity once the sound's part of the clip has played at its pitch. On the
// entity's EntityDestroyedEvent (During band, order 0) it hands the source back to its pool and
// consumes the event. Spoken sounds (SpokenByComponent) are left to their speaker.
//
// The sound entity alone ends its sound: its source has no pool timer of its own, so a source that
// another sound reuses later is never stopped or taken back for the first one. Exactly one spawner
// should be active in a scene; it listens while enabled.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"

namespace WildWeave {

class AudioEntitySpawner : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -999999;

    AudioEntitySpawner() = default;
    AudioEntitySpawner(const AudioEntitySpawner& other);
    // Also freed without its disable callback (an engine reset): it must not stay subscribed.
    ~AudioEntitySpawner() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    void OnEntityEvent(Verrin::Entities::Spawning::EntitySpawnedEvent& entityEvent, Verrin::Entities::Entity targetEntity,
                       Verrin::Entities::Entity sourceEntity);
    void OnEntityDestroyed(Verrin::Entities::Events::EntityDestroyedEvent& entityEvent,
                           Verrin::Entities::Entity targetEntity, Verrin::Entities::Entity sourceEntity);

    // Whether `source` is the one playing the entity's sound now: true for a source no sound entity
    // played (a speaker's own), false once another sound entity took it.
    static bool IsSourceOf(const Engine::AudioSource& source, Verrin::Entities::Entity entity);

    std::shared_ptr<Verrin::Audio::AudioSpawner> _audioSpawner;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetOwner(const Engine::AudioSource& source, Verrin::Entities::Entity entity);
    static void ReleaseOwner(const Engine::AudioSource* source, Verrin::Entities::Entity entity);
};

} // namespace WildWeave
