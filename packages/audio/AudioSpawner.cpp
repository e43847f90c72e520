/*
 * Plays clips at a position or attached to a transform, using audio sources taken from a pool.
 * PlayClipAtTransform goes through PlayClipAt, which goes through PlayOwnedClipAt, where the
 * source is spawned, set up and started. PlayOwnedClipAt leaves the source's return to its caller,
 * while PlayClipAt schedules it for sounds that don't loop. Initialize requests the pool ahead of
 * the first sound, and these calls belong on the main thread.
 */
#include "packages/audio/AudioSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/math/Quaternion.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/scene/PoolManager.h"

namespace Verrin::Audio {

using Scene::PoolManager;

void AudioSpawner::Initialize() {
    WW_ASSERT_MAIN_THREAD("AudioSpawner::Initialize");
    Engine::SceneObject* prefab = _references.AudioSourcePrefab.GameObject();
    if (prefab == nullptr) {
        Engine::Log::Error("The audio spawner has no audio-source template: no sound can be played.");
        return;
    }
    PoolManager::GetOrCreatePool(prefab, PoolSize, -1);
    // By the template, not by `this` or the pool: either may be gone by the next frame.
    const Common::Prefab source = _references.AudioSourcePrefab;
    // The second request runs a frame later, even during a pause, and does nothing if the template
    // has gone by then.
    Common::DelayedInvoke::DelayTillNextFrameIgnorePause(Engine::Action::FromLambda(nullptr, [source] {
        if (Engine::SceneObject* t = source.GameObject()) PoolManager::GetOrCreatePool(t, PoolSize, PoolSize);
    }));
}

Scene::PrefabPool* AudioSpawner::Pool() const {
    WW_ASSERT_MAIN_THREAD("AudioSpawner::Pool");
    return PoolManager::GetOrCreatePool(_references.AudioSourcePrefab.GameObject(), -1, -1);
}

// customGroup counts for Custom alone; the other values take their group from the references. A
// null group is returned as it is, while a value outside the enum falls out of the switch and
// throws.
Engine::AudioMixerGroup* AudioSpawner::GroupFor(AudioGroup audioGroup, Engine::AudioMixerGroup* customGroup) const {
    switch (audioGroup) {
        case AudioGroup::Master: return _references.MasterGroup.Get();
        case AudioGroup::SFX: return _references.SFXGroup.Get();
        case AudioGroup::Music: return _references.MusicGroup.Get();
        case AudioGroup::Dialog: return _references.DialogGroup.Get();
        case AudioGroup::Custom: return customGroup;
    }
    throw Engine::ArgumentOutOfRangeException("audioGroup");
}

// Seconds that the chosen part takes to play. An endTime of 0 or less means the clip's end, and a
// start past the end gives 0. The pitch counts by its size and as at least 0.01, which keeps the
// divisor above zero. A 10 second clip started at 2 with endTime -1 and pitch 2 takes (10 - 2) / 2
// = 4 seconds; with endTime 6 it takes 2.
float AudioSpawner::PlayingTime(float clipLength, float startTime, float endTime, float pitch) {
    WW_ASSERT_MAIN_THREAD("AudioSpawner::PlayingTime");
    const float span = std::max((endTime > 0.0f ? endTime : clipLength) - startTime, 0.0f);
    return span / std::max(std::fabs(pitch), 0.01f);
}

// Starts the clip and leaves it to the caller to despawn the source's object, as nothing here
// schedules that. The result is null for a null or destroyed clip and for a template without an
// audio source.
Engine::AudioSource* AudioSpawner::PlayOwnedClipAt(Engine::AudioClip* clip, Engine::Vector3 pos, float vol,
                                                   AudioGroup audioGroup, float startTime, float pitch,
                                                   float spatialBlend, float endTime, float minDistance,
                                                   float maxDistance, bool looping, Engine::AudioMixerGroup* customGroup,
                                                   bool ignorePause) {
    WW_ASSERT_MAIN_THREAD("AudioSpawner::PlayOwnedClipAt");
    (void)endTime;
    if (clip == nullptr || clip->IsDestroyed()) return nullptr;
    // Checked before a source is taken, so that a bad group leaves no source behind.
    Engine::AudioMixerGroup* output = GroupFor(audioGroup, customGroup);
    Engine::SceneObject* object = PoolManager::Spawn(_references.AudioSourcePrefab.GameObject(), pos,
                                                     Engine::Quaternion::identity(), nullptr, true);
    Engine::AudioSource* source = object->GetComponent<Engine::AudioSource>();
    if (source == nullptr) {
        Engine::Log::Error("The audio-source template '" + object->name() + "' has no audio source.", object);
        // Given back at once, or every failed call would leave a spawned object behind.
        PoolManager::Despawn(object, true);
        return nullptr;
    }
    source->SetEnabled(true);
    // The clip goes in before the time, which is a position within that clip.
    source->SetClip(clip);
    source->SetTime(startTime);
    source->SetVolume(vol);
    source->SetPitch(pitch);
    source->SetMaxDistance(maxDistance);
    source->SetMinDistance(minDistance);
    source->SetSpatialBlend(spatialBlend);
    source->SetLoop(looping);
    source->SetOutputAudioMixerGroup(output);
    // A reused source keeps the last sound's setting otherwise.
    source->SetIgnoreListenerPause(ignorePause);
    source->Play();
    return source;
}

Engine::AudioSource* AudioSpawner::PlayClipAt(Engine::AudioClip* clip, Engine::Vector3 pos, float vol,
                                              AudioGroup audioGroup, float startTime, float pitch, float spatialBlend,
                                              float endTime, float minDistance, float maxDistance, bool looping,
                                              Engine::AudioMixerGroup* customGroup, bool ignorePause) {
    WW_ASSERT_MAIN_THREAD("AudioSpawner::PlayClipAt");
    Engine::AudioSource* source = PlayOwnedClipAt(clip, pos, vol, audioGroup, startTime, pitch, spatialBlend, endTime,
                                                  minDistance, maxDistance, looping, customGroup, ignorePause);
    // A looping sound has no end to wait for, so its source stays in use until the caller returns
    // it.
    if (source == nullptr || looping) return source;
    // The source plays at its pitch (and its groups'), so the part takes longer or shorter than its size.
    const float time = PlayingTime(clip->length(), startTime, endTime, source->effectivePitch());
    // The timer has to follow the sound: one that plays on through a pause needs a delay that does
    // too.
    if (ignorePause)
        PoolManager::DespawnWithDelayUnscaledIgnorePause(&source->sceneObject(), time, true);
    else
        PoolManager::DespawnWithDelayScaled(&source->sceneObject(), time, true);
    return source;
}

// A null transform plays the clip at the origin, unattached. No custom group is passed on, so
// AudioGroup::Custom gives a null output group here.
Engine::AudioSource* AudioSpawner::PlayClipAtTransform(Engine::AudioClip* clip, Engine::Transform* trans, float vol,
                                                       AudioGroup audioGroup, float startTime, float pitch,
                                                       float spatialBlend) {
    WW_ASSERT_MAIN_THREAD("AudioSpawner::PlayClipAtTransform");
    const Engine::Vector3 pos = trans != nullptr ? trans->position() : Engine::Vector3::zero();
    Engine::AudioSource* source = PlayClipAt(clip, pos, vol, audioGroup, startTime, pitch, spatialBlend, -1.0f, 0.0f,
                                             30.0f, false, nullptr, false);
    if (source != nullptr && trans != nullptr) {
        source->transform().SetParent(trans, true);
        // Zero in the parent's space puts the source exactly on the transform, and it moves along
        // from then on.
        source->transform().SetLocalPosition(Engine::Vector3::zero());
    }
    return source;
}

} // namespace Verrin::Audio
