/*
 * Holds one sound's schedule and placement as plain data, filled through the constructor or by the
 * field table that the friend function registers. The base scheduler sees the interval and offset
 * through ITimedEvent, while the asset, spawn point and flag are read when the sound is played.
 */
#pragma once
// A sound that plays at its timed moments: at a spawn point in the scene, or somewhere around the user.
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "game/timed-events/IntervalTime.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave {

class AudioTimedEvent final : public ITimedEvent {
public:
    // Leaves the interval at zero, which the base scheduler never starts, so the event stays
    // silent until its fields are filled.
    AudioTimedEvent() = default;
    // Editor data.
    AudioTimedEvent(Verrin::Audio::AudioAsset* audioAsset, Engine::Transform* audioSpawnPoint, IntervalTime interval,
                    IntervalTime offsetTime, bool spawnAroundUser)
        : _audioAsset(audioAsset), _audioSpawnPoint(audioSpawnPoint), _interval(interval), _offsetTime(offsetTime),
          _spawnAroundUser(spawnAroundUser) {}

    Verrin::Audio::AudioAsset* AudioAsset() const noexcept { return _audioAsset.Get(); }
    IntervalTime Interval() const override { return _interval; }
    IntervalTime Offset() const override { return _offsetTime; }
    Engine::Transform* AudioTransform() const noexcept { return _audioSpawnPoint.Get(); }
    bool SpawnAroundUser() const noexcept { return _spawnAroundUser; }

private:
    friend void RegisterTimedEventsFieldTables();

    Engine::Handle<Verrin::Audio::AudioAsset> _audioAsset;
    // Ignored when _spawnAroundUser is set.
    Engine::Handle<Engine::Transform> _audioSpawnPoint;
    IntervalTime _interval;
    IntervalTime _offsetTime;
    bool _spawnAroundUser = false;
};

} // namespace WildWeave
