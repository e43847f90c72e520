#pragma once
// The handle a caller keeps to a started sound: reads and changes the audio source stored on the
// sound entity. Every operation but IsValid and Duration needs a stored source and fails as a missing
// value component without one (not started, destroyed, or spoken and not yet taken); check IsValid
// first. A pooled source that has gone or been taken by another sound is no longer this sound's:
// reads then give a silent, stopped source's values and changes do nothing.
#include "engine/audio/AudioSource.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct AudioEntity {
    Verrin::Entities::Entity Entity;

    AudioEntity() = default;
    explicit AudioEntity(Verrin::Entities::Entity entity) noexcept : Entity(entity) {}
    operator Verrin::Entities::Entity() const noexcept { return Entity; }

    // Not null and not destroyed.
    bool IsValid() const;
    // The time range's length, else the clip's length, else 0.
    float Duration() const;

    float Volume() const;
    void SetVolume(float volume) const;
    float Pitch() const;
    void SetPitch(float pitch) const;
    bool IsPlaying() const;
    bool IsLooping() const;
    void SetLooping(bool looping) const;
    void Pause() const;
    void Unpause() const;
    // Stops the source, then destroys the entity (from itself).
    void Stop() const;

private:
    // The stored source while it is this sound's; MissingComponentException without a stored one.
    Engine::AudioSource* Source() const;
};

} // namespace WildWeave
